/*
 * Carries a window's geometry, state and registered control values between the screen and an INI
 * file. An event filter on the window drives it: the first Show leads to restore() and then
 * onShow, and each Close leads to save() and then onCloseQuery. Three flags keep the order: shown_
 * limits the first show to one run, restored_ blocks saving before a restore was begun, and saved_
 * tells the quit handler whether a save has already been made.
 */
#include "platform/ui/form_storage.h"

#include "platform/core/errors.h"
#include "platform/core/ini_file.h"
#include "platform/core/numbers.h"
#include "platform/ui/form.h"
#include "platform/ui/guard.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QLineEdit>
#include <QSpinBox>

namespace {
const QStringList kGeometry = {"Left", "Top", "Width", "Height"};

int geometry_part(const QWidget* w, const QString& p) {
    // For a window this is the place and size it has when neither maximised nor minimised, so a
    // maximised window does not report the screen's size. Child controls use their plain geometry.
    const QRect g = w->isWindow() ? w->normalGeometry() : w->geometry();
    if (p == "Left") return g.x();
    if (p == "Top") return g.y();
    if (p == "Width") return g.width();
    return g.height();
}

void set_geometry_part(QWidget* w, const QString& p, int v) {
    QRect g = w->isWindow() ? w->normalGeometry() : w->geometry();
    // moveLeft and moveTop shift the rectangle and keep its size, whereas setLeft would stretch
    // it. Negative sizes are raised to 0.
    if (p == "Left") g.moveLeft(v);
    else if (p == "Top") g.moveTop(v);
    else if (p == "Width") g.setWidth(std::max(0, v));
    else g.setHeight(std::max(0, v));
    w->setGeometry(g);
}

// The window's state as the platform numbers it: 0 normal, 1 minimised, 2 maximised.
int window_state(const QWidget* w) {
    if (w->isMinimized()) return 1;
    if (w->isMaximized()) return 2;
    return 0;
}
}  // namespace

// The window is also the QObject parent, so the storage is destroyed along with it.
FormStorage::FormStorage(Form* window, const QString& ini_path) : QObject(window), window_(window), path_(ini_path) {
    window->installEventFilter(this);
    if (QCoreApplication::instance())
        connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, [this] {
            // Covers an application that quits without a close request reaching the window. The
            // guard keeps a failed save from throwing through Qt's signal.
            if (!saved_) guarded([this] { save(); });
        });
}

QString FormStorage::section() const { return window_->objectName(); }

// What is stored is bound by name: a name that no component carries is an error.
void FormStorage::addGeometry(const QStringList& names) {
    for (const QString& n : names) {
        // Checks the name before queuing its four parts; under strict binding an unknown name
        // throws here and the names after it are not added.
        window_->bound<QWidget>(n);
        for (const QString& p : kGeometry) items_.push_back({n, p});
    }
}

void FormStorage::addProperty(const QString& component, const QString& property) {
    window_->bound(component);
    items_.push_back({component, property});
}

void FormStorage::restore() {
    // Set before reading: a file that cannot be read cannot be written either, and the
    // failed save is then reported.
    restored_ = true;
    const IniFile ini = IniFile::load(path_);
    const QString s = section();
    // The window itself: its place and size, then its state.
    const int state = ini.readInteger(s, "WindowState", -1);
    // A stored 1 (minimised) or a missing key, read as -1, matches neither branch, so the window
    // keeps its present place and size. The maximised flag is added to the state flags already
    // set.
    if (state == 2) {
        window_->setWindowState(window_->windowState() | Qt::WindowMaximized);
    } else if (state == 0 && !window_->isMaximized()) {
        // A maximised window keeps its place; a normal one takes back its place and size.
        const QRect g = window_->geometry();
        // The current geometry is the fallback for each missing key. A width or height of 0 or
        // less discards the stored position too.
        const int w = ini.readInteger(s, "Width", g.width()), h = ini.readInteger(s, "Height", g.height());
        if (w > 0 && h > 0) window_->setGeometry(ini.readInteger(s, "Left", g.x()), ini.readInteger(s, "Top", g.y()), w, h);
    }
    for (const Item& it : items_) {
        // The key for property Text of a component named Edit1 is Edit1_Text. A missing key leaves
        // the control as it is.
        const auto v = ini.value(s, it.component + "_" + it.property);
        if (!v) continue;
        QObject* c = window_->component(it.component);
        // A component may have been freed since it was registered.
        if (!c) continue;
        if (kGeometry.contains(it.property)) {
            if (auto* wid = qobject_cast<QWidget*>(c))
                if (auto n = str_to_int(*v)) set_geometry_part(wid, it.property, *n);
        } else if (it.property == "Text") {
            if (auto* e = qobject_cast<QLineEdit*>(c)) e->setText(*v);
        } else if (it.property == "Value") {
            if (auto* sp = qobject_cast<QSpinBox*>(c)) {
                // Text that str_to_int does not accept is tried as a floating-point number and
                // rounded. The spin box then limits the result to its own range.
                if (auto n = str_to_int(*v)) sp->setValue(*n);
                else if (auto f = str_to_float(*v)) sp->setValue(int(round_half_even(*f)));
            }
        } else if (it.property == "Checked") {
            // The present check state is the fallback for readBool.
            if (auto* b = qobject_cast<QAbstractButton*>(c)) b->setChecked(ini.readBool(s, it.component + "_Checked", b->isChecked()));
        }
    }
}

void FormStorage::save() {
    if (!restored_) return;
    // Starts from what the file holds now, so that entries not written below are still in ini when
    // it is saved.
    IniFile ini = IniFile::load(path_);
    const QString s = section();
    ini.writeInteger(s, "WindowState", window_state(window_));
    // Falls back to the current geometry when Qt has no valid normal geometry for the window.
    const QRect g = window_->normalGeometry().isValid() ? window_->normalGeometry() : window_->geometry();
    ini.writeInteger(s, "Left", g.x());
    ini.writeInteger(s, "Top", g.y());
    ini.writeInteger(s, "Width", g.width());
    ini.writeInteger(s, "Height", g.height());
    for (const Item& it : items_) {
        QObject* c = window_->component(it.component);
        // A freed component is passed over, and nothing is written for its key.
        if (!c) continue;
        const QString key = it.component + "_" + it.property;
        if (kGeometry.contains(it.property)) {
            if (auto* w = qobject_cast<QWidget*>(c)) ini.writeInteger(s, key, geometry_part(w, it.property));
        } else if (it.property == "Text") {
            if (auto* e = qobject_cast<QLineEdit*>(c)) ini.writeString(s, key, e->text());
        } else if (it.property == "Value") {
            if (auto* sp = qobject_cast<QSpinBox*>(c)) ini.writeInteger(s, key, sp->value());
        } else if (it.property == "Checked") {
            if (auto* b = qobject_cast<QAbstractButton*>(c)) ini.writeBool(s, key, b->isChecked());
        }
    }
    // Set before the write, so a save that fails here is reported once and not tried again at
    // quit.
    saved_ = true;
    ini.save(path_);
}

void FormStorage::firstShow() {
    if (shown_) return;
    // Set before anything runs, so a Show event raised during the restore or the handler cannot
    // start them again.
    shown_ = true;
    guarded([this] { restore(); });
    // Guarded apart from the restore, so the handler still runs after a failed restore.
    if (onShow) guarded(onShow);
}

bool FormStorage::eventFilter(QObject* o, QEvent* e) {
    if (o != window_) return false;
    if (e->type() == QEvent::Show) {
        // Show comes again whenever the window is shown anew; firstShow() ignores the repeats.
        if (firstShowOnShowEvent) firstShow();
    } else if (e->type() == QEvent::Close) {
        // The save comes before the query, so values are stored even when the close is then
        // refused. A failed save does not stop the close.
        guarded([this] { save(); });
        bool allow = true;
        // A handler that throws counts as a refusal, so the window stays open after the error box.
        if (onCloseQuery && !guarded([&] { allow = onCloseQuery(); })) allow = false;
        if (!allow) {
            // ignore() tells Qt that the close is refused, and returning true keeps the window's
            // own closeEvent from accepting it after all.
            e->ignore();
            return true;
        }
    }
    return false;
}
