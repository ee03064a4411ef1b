/*
 * Answers the program's dialog requests with Qt's static modal dialogs, each blocking until the
 * user replies. Each dialog is parented to the window active at the time of the call, and a
 * cancelled choice comes back as std::nullopt instead of Qt's empty value. dialogs() returns the
 * object held by current(), and set_dialogs() replaces it and hands the old one to the caller.
 */
#include "platform/ui/dialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QMessageBox>

namespace {
// Gives nullptr when no window of the application is active; the dialog then opens without a
// parent.
QWidget* active_parent() { return QApplication::activeWindow(); }

class QtDialogs : public Dialogs {
public:
    void message(const QString& text) override {
        QMessageBox::information(active_parent(), QApplication::applicationName(), text);
    }
    void information(const QString& text) override {
        QMessageBox::information(active_parent(), QStringLiteral("Information"), text);
    }
    bool confirm(const QString& text) override {
        // Escape or closing the box counts as No, so true needs an explicit Yes.
        return QMessageBox::question(active_parent(), QStringLiteral("Confirmation"), text,
                                     QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    }
    void error(const QString& text) override {
        QMessageBox::critical(active_parent(), QApplication::applicationName(), text);
    }
    std::optional<QString> openFile(const QString& title, const QString& folder, const QString& filter) override {
        const QString f = QFileDialog::getOpenFileName(active_parent(), title, folder, filter);
        // Qt reports a cancelled file dialog as an empty string, which could otherwise pass for a
        // path.
        if (f.isEmpty()) return std::nullopt;
        return f;
    }
    std::optional<QStringList> openFiles(const QString& title, const QString& folder,
                                         const QString& filter) override {
        const QStringList f = QFileDialog::getOpenFileNames(active_parent(), title, folder, filter);
        // Cancelling gives an empty list, so a returned list holds at least one path.
        if (f.isEmpty()) return std::nullopt;
        return f;
    }
    std::optional<QString> saveFile(const QString& title, const QString& folder, const QString& filter) override {
        const QString f = QFileDialog::getSaveFileName(active_parent(), title, folder, filter);
        if (f.isEmpty()) return std::nullopt;
        return f;
    }
    std::optional<QString> folder(const QString& title, const QString& start) override {
        const QString f = QFileDialog::getExistingDirectory(active_parent(), title, start);
        if (f.isEmpty()) return std::nullopt;
        return f;
    }
    std::optional<QColor> colour(const QColor& start) override {
        const QColor c = QColorDialog::getColor(start, active_parent());
        // A cancelled colour dialog returns an invalid QColor; a valid start colour does not come
        // back as if chosen.
        if (!c.isValid()) return std::nullopt;
        return c;
    }
};

// Built at the first call, and returned by reference so that set_dialogs() can move the owner out
// and refill it.
std::unique_ptr<Dialogs>& current() {
    static std::unique_ptr<Dialogs> d = std::make_unique<QtDialogs>();
    return d;
}
}  // namespace

Dialogs& dialogs() { return *current(); }

std::unique_ptr<Dialogs> set_dialogs(std::unique_ptr<Dialogs> d) {
    std::unique_ptr<Dialogs> old = std::move(current());
    current() = d ? std::move(d) : std::make_unique<QtDialogs>();
    return old;
}
