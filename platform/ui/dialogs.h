#pragma once
#include <QColor>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class QWidget;

// Every message box and file, folder or colour dialog of the programs goes through this
// interface, so that tests answer them without blocking.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    // A message with an OK button (ShowMessage).
    virtual void message(const QString& text) = 0;
    // An information box with an OK button.
    virtual void information(const QString& text) = 0;
    // A Yes/No confirmation; true for Yes.
    virtual bool confirm(const QString& text) = 0;
    // The standard error box that ends a failed handler.
    virtual void error(const QString& text) = 0;

    // File dialogs: the chosen path, or nothing when cancelled. filter as Qt writes it
    // ("Images (*.jpg *.JPG)").
    virtual std::optional<QString> openFile(const QString& title, const QString& folder,
                                            const QString& filter) = 0;
    virtual std::optional<QStringList> openFiles(const QString& title, const QString& folder,
                                                 const QString& filter) = 0;
    virtual std::optional<QString> saveFile(const QString& title, const QString& folder,
                                            const QString& filter) = 0;
    virtual std::optional<QString> folder(const QString& title, const QString& start) = 0;
    virtual std::optional<QColor> colour(const QColor& start) = 0;
};

// The dialogs in use: real Qt dialogs unless a test put others in place.
Dialogs& dialogs();
// Replaces the dialogs in use (tests); returns the previous ones. nullptr goes back to Qt's.
std::unique_ptr<Dialogs> set_dialogs(std::unique_ptr<Dialogs> d);
