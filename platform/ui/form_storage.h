#pragma once
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class Form;

// Keeps a window's layout and a few values in an INI file, in the section named after the
// window, under keys "component_property". Restores them once, at the window's first show
// and before its own show handler; saves them at each close request, before its own close
// handler, and once more when the application ends without the window having saved.
// Nothing is saved before a restore: a window never shown would write its design values
// over what the user set. Restoring sets the controls' values as a user would, so their
// handlers run.
class FormStorage : public QObject {
    Q_OBJECT
public:
    FormStorage(Form* window, const QString& ini_path);

    // Left, Top, Width and Height of each named component.
    void addGeometry(const QStringList& names);
    // One property of a component: "Text" (edits), "Value" (spin edits), "Checked"
    // (check boxes).
    void addProperty(const QString& component, const QString& property);

    // The window's own handlers, run after the restore and after the save.
    std::function<void()> onShow;
    // Returns false to cancel the close.
    std::function<bool()> onCloseQuery;

    // Off: the window's first Show event runs nothing; its owner calls firstShow() once
    // the window is on screen.
    bool firstShowOnShowEvent = true;
    // The first show: the restore, then the show handler; only once per window.
    void firstShow();

    void restore();
    // Does nothing until restore() has run.
    void save();
    QString iniPath() const { return path_; }
    QString section() const;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    struct Item {
        QString component;
        QString property;
    };
    Form* window_;
    QString path_;
    std::vector<Item> items_;
    bool shown_ = false;
    bool restored_ = false;
    bool saved_ = false;
};
