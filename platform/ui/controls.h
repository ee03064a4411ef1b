#pragma once
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QStringList>
#include <QTabWidget>
#include <functional>

class QButtonGroup;

// The standard controls. A value set from code runs the control's change or click
// handler exactly when the value changes, as a user's change does; setting the value the
// control already holds runs nothing. Every handler runs inside the handler guard.
using Handler = std::function<void()>;

class Edit : public QLineEdit {
    Q_OBJECT
public:
    explicit Edit(QWidget* parent = nullptr);
    Handler onChange;
};

class Label : public QLabel {
    Q_OBJECT
public:
    explicit Label(QWidget* parent = nullptr);
    Handler onClick;

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
};

class CheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit CheckBox(QWidget* parent = nullptr);
    Handler onClick;  // runs when the state changes, by the user or by code
};

class Button : public QPushButton {
    Q_OBJECT
public:
    explicit Button(QWidget* parent = nullptr);
    Handler onClick;
    // Runs the click handler as the program does when it calls a button's handler.
    void click_from_code();
};

class SpinEdit : public QSpinBox {
    Q_OBJECT
public:
    explicit SpinEdit(QWidget* parent = nullptr);
    Handler onChange;
};

// A multi-line edit whose text is a list of lines.
class Memo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit Memo(QWidget* parent = nullptr);
    QStringList lines() const;
    void setLines(const QStringList& lines);  // runs onChange only when the text changes
    void addLine(const QString& line);
    void clearLines() { setLines({}); }
    Handler onChange;
};

// A group of radio buttons that can hold no item (index -1).
class RadioGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit RadioGroup(QWidget* parent = nullptr);
    void setItems(const QStringList& items);
    QStringList items() const { return items_; }
    int itemIndex() const { return index_; }
    void setItemIndex(int index);  // -1 for no item; runs onClick when it changes
    // Where the program sets the item and no handler may see it.
    void setItemIndexWithoutHandler(int index);
    void setColumns(int columns);
    Handler onClick;

private:
    void rebuild();
    void select(int index, bool run_handler);

    QStringList items_;
    int index_ = -1;
    int columns_ = 1;
    QButtonGroup* group_;
    QList<class QRadioButton*> buttons_;
};

// One page of a page control: its controls sit on a content widget inside a scroll area,
// so a page larger than the window scrolls instead of being cut off. The content grows to
// hold every shown control that is moved or resized onto it (never shrinks).
class TabSheet : public QScrollArea {
    Q_OBJECT
    Q_PROPERTY(QString caption READ caption WRITE setCaption)
public:
    explicit TabSheet(QWidget* parent = nullptr);
    QWidget* content() const { return content_; }
    QString caption() const { return caption_; }
    // Also the text of the page's tab once the page is in a page control.
    void setCaption(const QString& caption);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void hold(QWidget* child);

    QWidget* content_;
    QString caption_;
};

// An edit with its own caption label, which sits just above it on the same parent.
class LabeledEdit : public Edit {
    Q_OBJECT
public:
    explicit LabeledEdit(QWidget* parent = nullptr);
    Label* EditLabel() const { return label_; }

protected:
    void moveEvent(QMoveEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    void place_label();
    Label* label_;
};

// Pages with tabs that can be hidden. onChange runs only when the user selects another
// page: changing the active page from code runs nothing.
class PageControl : public QTabWidget {
    Q_OBJECT
public:
    explicit PageControl(QWidget* parent = nullptr);
    void addPage(TabSheet* page, const QString& caption);
    TabSheet* page(int index) const;
    int pageCount() const { return count(); }
    int activePageIndex() const { return currentIndex(); }
    void setActivePage(int index);
    void setActivePage(TabSheet* page);
    bool pageVisible(int index) const { return isTabVisible(index); }
    void setPageVisible(int index, bool visible);
    void setPageVisible(TabSheet* page, bool visible);
    Handler onChange;

private:
    bool from_code_ = false;
};
