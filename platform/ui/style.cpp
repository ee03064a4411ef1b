/*
 * Walks a window's components and gives each the colours and settings of the rules switched on for
 * its class. Plain controls get a palette colour, while gradient panels get bevels, a gradient and
 * mouse handlers that forward to one shared pair. The rules are tested one after another with no
 * else, so a component that matches several classes gets them all, the later over the earlier.
 */
#include "platform/ui/style.h"

#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/gradient_panel.h"

#include <QAbstractSpinBox>
#include <QLabel>
#include <QLineEdit>

namespace {
void set_background(QWidget* w, QPalette::ColorRole role, unsigned tcolor) {
    QPalette p = w->palette();
    // The low byte is red: 0xFFD7D7 becomes red 0xD7, green 0xD7, blue 0xFF.
    p.setColor(role, QColor(from_tcolor(tcolor)));
    w->setPalette(p);
}

// The platform's ParentBackground toggled off, on and off again: it ends off.
template <class P>
void parent_background_off(P* panel) {
    panel->setParentBackground(false);
    panel->setParentBackground(true);
    panel->setParentBackground(false);
}

void style_gradient_panel(GradientPanel* p) {
    parent_background_off(p);
    // Bevels past the second are kept; the list is padded so that indexes 0 and 1 exist.
    QList<Bevel> bevels = p->bevels();
    while (bevels.size() < 2) bevels.append(Bevel{});
    bevels[0] = Bevel{Qt::white, Qt::blue, 2, Bevel::Lowered};
    bevels[1] = Bevel{Qt::white, QColor(0, 0, 128), 2, Bevel::Raised};
    p->setBevels(bevels);
    p->setGradient(QColor(from_tcolor(look::kGradientFrom)), QColor(from_tcolor(look::kGradientTo)));
    // The shared handler is looked up at each event, so one installed after the styling pass still
    // takes effect, and an empty one is skipped.
    p->onMouseEnter = [](GradientPanel* s) {
        if (panel_mouse_handlers().enter) panel_mouse_handlers().enter(s);
    };
    p->onMouseLeave = [](GradientPanel* s) {
        if (panel_mouse_handlers().leave) panel_mouse_handlers().leave(s);
    };
    p->unsetCursor();
}
}  // namespace

PanelMouseHandlers& panel_mouse_handlers() {
    static PanelMouseHandlers h;
    return h;
}

void applique_style(Form& window, unsigned rules) {
    for (QObject* o : window.components()) {
        if (auto* p = qobject_cast<Panel*>(o); p && (rules & StylePanel)) parent_background_off(p);
        if (auto* l = qobject_cast<Label*>(o); l && (rules & StyleLabel)) {
            // Without auto-fill the label would not paint its Window colour.
            l->setAutoFillBackground(true);
            set_background(l, QPalette::Window, look::kControlBackground);
        }
        if (auto* r = qobject_cast<RadioGroup*>(o); r && (rules & StyleRadioGroup)) {
            r->setAutoFillBackground(false);
            r->setAutoFillBackground(true);
            set_background(r, QPalette::Window, look::kRadioGroupBackground);
        }
        // Entry fields paint their text area in the Base role, not Window.
        if (auto* e = qobject_cast<Edit*>(o); e && (rules & StyleEdit))
            set_background(e, QPalette::Base, look::kControlBackground);
        if (auto* s = qobject_cast<SpinEdit*>(o); s && (rules & StyleSpinEdit))
            set_background(s, QPalette::Base, look::kControlBackground);
        if (auto* g = qobject_cast<GradientPanel*>(o); g && (rules & StyleGradientPanel)) style_gradient_panel(g);
    }
}
