#pragma once
#include "platform/ui/dialogs.h"

#include <QStringList>
#include <deque>

// Dialogs for tests: every text shown is recorded; answers come from queues, and a
// dialog with no answer queued gives No / cancel.
class ScriptedDialogs : public Dialogs {
public:
    struct Shown {
        QString kind;  // "message", "information", "confirm", "error", "openFile", ...
        QString text;
    };

    std::vector<Shown> shown;
    std::deque<bool> confirms;
    std::deque<std::optional<QString>> files;    // openFile, saveFile, folder
    std::deque<std::optional<QStringList>> fileLists;
    std::deque<std::optional<QColor>> colours;

    void message(const QString& text) override { shown.push_back({"message", text}); }
    void information(const QString& text) override { shown.push_back({"information", text}); }
    bool confirm(const QString& text) override;
    void error(const QString& text) override { shown.push_back({"error", text}); }
    std::optional<QString> openFile(const QString& title, const QString&, const QString&) override;
    std::optional<QStringList> openFiles(const QString& title, const QString&, const QString&) override;
    std::optional<QString> saveFile(const QString& title, const QString&, const QString&) override;
    std::optional<QString> folder(const QString& title, const QString&) override;
    std::optional<QColor> colour(const QColor&) override;

    // Texts shown of one kind ("" for all kinds).
    QStringList texts(const QString& kind = QString()) const;
    void clear() { shown.clear(); }
};

// Installs ScriptedDialogs for the scope of a test and gives the old ones back after.
class ScopedDialogs {
public:
    ScopedDialogs();
    ~ScopedDialogs();
    ScriptedDialogs& operator*() { return *d_; }
    ScriptedDialogs* operator->() { return d_; }

private:
    ScriptedDialogs* d_;
    std::unique_ptr<Dialogs> old_;
};
