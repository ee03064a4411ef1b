// The interface lock, the layout moves of panels and controls, and the saved layout.
#include "editor/form1.h"

#include "lang/run_text.h"
#include "platform/ui/auto_size.h"
#include "platform/ui/form_storage.h"
#include "platform/ui/gradient_panel.h"
#include "platform/ui/resize_frame.h"
#include "platform/ui/window_drag.h"

#include <QAbstractScrollArea>
#include <QMouseEvent>

namespace {

// Lets the user rearrange panels and controls at run time and declares what is saved between runs.
// Button20Click flips interface_deverrouillee, the state the other handlers consult: while it is
// true, panels are armed for moving and resizing as the mouse enters them, and composantEnter puts
// the cyResizer2 frame on a control. build_layout needs the plan and global pages first, since the
// two frames are made inside their contents. drag_like_window moves a control the way a window is
// dragged, unless it is an armed panel.
void arme(GradientPanel* p, bool on) { p->runTimeDesign = {on, on, on, on, on}; }

// One flag out of the five is enough to count as armed; a widget that is not a GradientPanel never
// does.
bool est_arme(const QWidget* w) {
    const auto* p = qobject_cast<const GradientPanel*>(w);
    if (!p) return false;
    const RunTimeDesign& d = p->runTimeDesign;
    return d.AllowMove || d.AllowResizeTop || d.AllowResizeLeft || d.AllowResizeRight || d.AllowResizeBottom;
}

}  // namespace

void TForm1::drag_like_window(QObject* sender, QMouseEvent* e) {
    auto* w = qobject_cast<QWidget*>(sender);
    // An armed panel is left to its own move and resize, so the window drag does not compete for
    // the same mouse press.
    if (!w || est_arme(w)) return;
    QWidget* grabber = w;
    // A scroll area receives its mouse events through its viewport, so the viewport has to be the
    // grabber while the area itself is what moves.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) grabber = area->viewport();
    begin_window_drag(w, grabber, e);
}

void TForm1::build_layout() {
    cyResizer1 = make<ResizeFrame>(QStringLiteral("cyResizer1"), tab_plan->content());
    cyResizer2 = make<ResizeFrame>(QStringLiteral("cyResizer2"), TabSheet1->content());
    JvFormAutoSize1 = new FormAutoSize(this);
    JvFormAutoSize1->setObjectName(QStringLiteral("JvFormAutoSize1"));

    // The saved layout: the controls' bounds, then the five values, in this order. The
    // layout's table names eight more, Panel7, Panel12, Panel14 to Panel18 and Panel20, and
    // the interface lock a GroupBox2 (with Panel20, on their clicks): no page of this editor
    // makes a control of those names, so none of them is stored or bound.
    JvFormStorage1 = new FormStorage(this, dossier_programme + QStringLiteral("panorama.ini"));
    JvFormStorage1->setObjectName(QStringLiteral("JvFormStorage1"));
    // Names are plain strings here, so the compiler does not notice when a control is renamed.
    JvFormStorage1->addGeometry({"Panel1", "Panel2", "Panel3", "Panel6", "Panel8", "Panel9", "Panel10", "Panel11",
                                 "Panel13", "panel19", "Panel21", "PanelHeader", "panel_i", "panel_n", "panel_u",
                                 "RadioGroup1", "RadioGroup2", "RadioGroup3", "RadioGroup4", "RadioGroup5",
                                 "RadioGroup6", "RadioGroup7", "SynEdit1", "button20", "btn1"});
    // Edit4 carries the working folder over to the next run: FormShow reads the restored text and
    // checks that the folder still exists.
    JvFormStorage1->addProperty("Edit4", "Text");
    JvFormStorage1->addProperty("Edit7", "Text");
    JvFormStorage1->addProperty("Edit8", "Text");
    JvFormStorage1->addProperty("JvSpinEdit4", "Value");
    JvFormStorage1->addProperty("chk1", "Checked");
    JvFormStorage1->onShow = [this] { FormShow(this); };
    JvFormStorage1->firstShowOnShowEvent = false;  // run by cree_et_montre
    // FormClose returns false when the user declines to quit, and that answer is passed on to the
    // close query.
    JvFormStorage1->onCloseQuery = [this] { return FormClose(this); };
}

void TForm1::Button20Click(QObject*) {
    interface_deverrouillee = !interface_deverrouillee;
    if (interface_deverrouillee) {
        show_run_text(button20, {QStringLiteral("deverrouillee"), QStringLiteral("reconfiguration de l'interface")});
        for (int i = 0; i < PageControl1->pageCount() && i < kNombrePages; ++i) {
            onglets_visibles[i] = PageControl1->pageVisible(i);
            PageControl1->setPageVisible(i, true);
        }
        for (QObject* o : components())
            if (auto* p = qobject_cast<GradientPanel*>(o))
                p->onMouseEnter = [this](GradientPanel* s) { cycom_onmouse_enter(s); };
    } else {
        show_run_text(button20, {QStringLiteral("verrouillee"), QStringLiteral("interface verrouillée ")});
        cyResizer2->detach();
        for (int i = 0; i < PageControl1->pageCount() && i < kNombrePages; ++i)
            PageControl1->setPageVisible(i, onglets_visibles[i]);
        for (QObject* o : components())
            if (auto* p = qobject_cast<GradientPanel*>(o)) p->onMouseEnter = nullptr;
    }
}

void TForm1::composantEnter(QObject* sender) {
    if (!interface_deverrouillee) return;
    if (auto* w = qobject_cast<QWidget*>(sender)) cyResizer2->setControl(w);
}

void TForm1::cycom_onmouse_enter(QObject* sender) {
    if (auto* p = qobject_cast<GradientPanel*>(sender); p && interface_deverrouillee) arme(p, true);
}

// A panel armed while unlocked stays armed until the mouse leaves it after the lock.
void TForm1::cycom_onmouseleave(QObject* sender) {
    if (auto* p = qobject_cast<GradientPanel*>(sender); p && !interface_deverrouillee) arme(p, false);
}

