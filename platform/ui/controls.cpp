/*
 * Wraps Qt's widgets so that their signals end in one optional handler, called through run. Where
 * Qt's own signals would fire too often or for changes made by code, the control filters them:
 * RadioGroup compares with its stored index and blocks its button group, and PageControl raises
 * from_code_ around its own changes. TabSheet and LabeledEdit instead follow the events of their
 * widgets to keep content size and caption in step.
 */
#include "platform/ui/controls.h"

#include "platform/ui/guard.h"

#include <QButtonGroup>
#include <QChildEvent>
#include <QGridLayout>
#include <QMouseEvent>
#include <QRadioButton>

namespace {
// An unset handler is skipped, since calling an empty std::function throws.
void run(const Handler& h) {
    if (h) guarded(h);
}
}  // namespace

Edit::Edit(QWidget* parent) : QLineEdit(parent) {
    connect(this, &QLineEdit::textChanged, this, [this] { run(onChange); });
}

Label::Label(QWidget* parent) : QLabel(parent) {}

void Label::mouseReleaseEvent(QMouseEvent* e) {
    QLabel::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton) run(onClick);
}

CheckBox::CheckBox(QWidget* parent) : QCheckBox(parent) {
    connect(this, &QCheckBox::toggled, this, [this] { run(onClick); });
}

Button::Button(QWidget* parent) : QPushButton(parent) {
    connect(this, &QPushButton::clicked, this, [this] { run(onClick); });
}

// Does not go through clicked, so the handler runs even while the button is disabled, when
// QPushButton::click() would do nothing.
void Button::click_from_code() { run(onClick); }

SpinEdit::SpinEdit(QWidget* parent) : QSpinBox(parent) {
    // QSpinBox starts with the range 0 to 99 and would clamp values outside it.
    setRange(-1000000, 1000000);
    connect(this, &QSpinBox::valueChanged, this, [this] { run(onChange); });
}

Memo::Memo(QWidget* parent) : QPlainTextEdit(parent) {
    connect(this, &QPlainTextEdit::textChanged, this, [this] { run(onChange); });
}

QStringList Memo::lines() const {
    const QString t = toPlainText();
    // Splitting an empty string gives one empty line, not none.
    if (t.isEmpty()) return {};
    return t.split(u'\n');
}

void Memo::setLines(const QStringList& lines) {
    const QString t = lines.join(u'\n');
    // setPlainText signals a change even for equal text, and also drops the cursor position and
    // undo history.
    if (t == toPlainText()) return;
    setPlainText(t);
}

void Memo::addLine(const QString& line) {
    QStringList l = lines();
    l.append(line);
    setLines(l);
}

RadioGroup::RadioGroup(QWidget* parent) : QGroupBox(parent), group_(new QButtonGroup(this)) {
    new QGridLayout(this);
    connect(group_, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        // Choosing another button toggles two of them, the old one off and the new one on; only
        // the second counts as a change.
        if (checked && id != index_) {
            index_ = id;
            run(onClick);
        }
    });
}

void RadioGroup::setItems(const QStringList& items) {
    items_ = items;
    // Three items with index 2 cut to two items leave no selection, and onClick does not run for
    // it.
    if (index_ >= items_.size()) index_ = -1;
    rebuild();
}

void RadioGroup::setColumns(int columns) {
    columns_ = std::max(1, columns);
    rebuild();
}

void RadioGroup::rebuild() {
    for (QRadioButton* b : buttons_) {
        group_->removeButton(b);
        delete b;
    }
    buttons_.clear();
    auto* grid = static_cast<QGridLayout*>(layout());
    // Rounds up and fills column by column: 5 items in 2 columns give (5 + 2 - 1) / 2 = 3 rows, so
    // items 0 to 2 go in the first column and 3 and 4 in the second.
    const int rows = (items_.size() + columns_ - 1) / columns_;
    for (int i = 0; i < items_.size(); ++i) {
        auto* b = new QRadioButton(items_[i], this);
        // The button's id is its item index, which the idToggled handler stores as index_.
        group_->addButton(b, i);
        grid->addWidget(b, rows ? i % rows : 0, rows ? i / rows : 0);
        buttons_.append(b);
    }
    // The new buttons start unchecked, so the kept index is applied again without running the
    // handler.
    select(index_, false);
}

void RadioGroup::select(int index, bool run_handler) {
    if (index < -1 || index >= items_.size()) index = -1;
    const bool changed = index != index_;
    index_ = index;
    // Keeps the idToggled handler from seeing these changes; otherwise it could run onClick even
    // when run_handler is false.
    const QSignalBlocker block(group_);
    // An exclusive group refuses to uncheck its checked button, so index -1 could not be shown
    // without lifting this for a moment.
    group_->setExclusive(false);
    for (int i = 0; i < buttons_.size(); ++i) buttons_[i]->setChecked(i == index);
    group_->setExclusive(true);
    // Runs last, so the handler finds index_ and the buttons already in agreement.
    if (changed && run_handler) run(onClick);
}

void RadioGroup::setItemIndex(int index) { select(index, true); }

void RadioGroup::setItemIndexWithoutHandler(int index) { select(index, false); }

TabSheet::TabSheet(QWidget* parent) : QScrollArea(parent), content_(new QWidget) {
    setWidget(content_);
    // The content keeps the size that hold gives it instead of following the viewport, which is
    // what makes scrolling possible.
    setWidgetResizable(false);
    setFrameShape(QFrame::NoFrame);
    content_->installEventFilter(this);
}

// Controls are placed by hand, so only their own moves and resizes tell the page its size.
bool TabSheet::eventFilter(QObject* o, QEvent* e) {
    if (o == content_) {
        // Watching starts when a child arrives, so its later move, resize or show reaches hold.
        if (e->type() == QEvent::ChildAdded) static_cast<QChildEvent*>(e)->child()->installEventFilter(this);
        if (e->type() == QEvent::ChildRemoved) static_cast<QChildEvent*>(e)->child()->removeEventFilter(this);
    } else if (e->type() == QEvent::Move || e->type() == QEvent::Resize || e->type() == QEvent::Show) {
        if (auto* child = qobject_cast<QWidget*>(o); child && child->parentWidget() == content_) hold(child);
    }
    return QScrollArea::eventFilter(o, e);
}

void TabSheet::hold(QWidget* child) {
    // A control hidden on purpose takes no room; one not shown yet does.
    if (child->isWindow() || (child->isHidden() && child->testAttribute(Qt::WA_WState_ExplicitShowHide))) return;
    const QRect g = child->geometry();
    // QRect::right() is x + width - 1, hence the + 1: a child at x 10 with width 100 needs a width
    // of 110. expandedTo keeps the larger value on each axis.
    const QSize need = content_->size().expandedTo(QSize(g.right() + 1, g.bottom() + 1));
    if (need != content_->size()) content_->resize(need);
}

void TabSheet::setCaption(const QString& caption) {
    caption_ = caption;
    // QTabWidget keeps its pages in an inner stacked widget, so it is not the direct parent and
    // has to be searched for upwards.
    for (QObject* p = parent(); p; p = p->parent())
        if (auto* tabs = qobject_cast<QTabWidget*>(p)) {
            const int i = tabs->indexOf(this);
            if (i >= 0) tabs->setTabText(i, caption);
            return;
        }
}

// The label is a sibling of the edit, not its child, so it must be moved, shown and hidden along
// with it by the event handlers below.
LabeledEdit::LabeledEdit(QWidget* parent) : Edit(parent), label_(new Label(parent)) { place_label(); }

void LabeledEdit::place_label() {
    label_->adjustSize();
    // Needs the height adjustSize has just set: an edit at y 40 with a label 15 high puts the
    // label at 40 - 15 - 2 = 23.
    label_->move(x(), y() - label_->height() - 2);
}

void LabeledEdit::moveEvent(QMoveEvent* e) {
    Edit::moveEvent(e);
    place_label();
}

void LabeledEdit::showEvent(QShowEvent* e) {
    Edit::showEvent(e);
    label_->show();
}

void LabeledEdit::hideEvent(QHideEvent* e) {
    Edit::hideEvent(e);
    label_->hide();
}

PageControl::PageControl(QWidget* parent) : QTabWidget(parent) {
    connect(this, &QTabWidget::currentChanged, this, [this] {
        // Qt emits currentChanged while the changing call is still running, so from_code_ is still
        // set for changes made by the methods below.
        if (!from_code_) run(onChange);
    });
}

void PageControl::addPage(TabSheet* page, const QString& caption) {
    // The first page added becomes the current one, which would otherwise run onChange.
    from_code_ = true;
    addTab(page, caption);
    page->setCaption(caption);
    from_code_ = false;
}

// Null when the index is out of range or the widget there is not a TabSheet.
TabSheet* PageControl::page(int index) const { return qobject_cast<TabSheet*>(widget(index)); }

void PageControl::setActivePage(int index) {
    from_code_ = true;
    setCurrentIndex(index);
    from_code_ = false;
}

void PageControl::setActivePage(TabSheet* page) { setActivePage(indexOf(page)); }

void PageControl::setPageVisible(int index, bool visible) {
    // Hiding the current page makes Qt select another one, which is not a choice of the user.
    from_code_ = true;
    setTabVisible(index, visible);
    from_code_ = false;
}

void PageControl::setPageVisible(TabSheet* page, bool visible) { setPageVisible(indexOf(page), visible); }
