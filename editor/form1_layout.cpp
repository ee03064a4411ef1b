// The interface lock, the layout moves of panels and controls, and the panel sizes.
#include "editor/form1.h"

#include "platform/ui/auto_size.h"
#include "platform/ui/gradient_panel.h"
#include "platform/ui/resize_frame.h"
#include "platform/ui/window_drag.h"

#include <QMouseEvent>

namespace {

void arme(GradientPanel* p, bool on) { p->runTimeDesign = {on, on, on, on, on}; }

bool est_arme(const QWidget* w) {
    const auto* p = qobject_cast<const GradientPanel*>(w);
    if (!p) return false;
    const RunTimeDesign& d = p->runTimeDesign;
    return d.AllowMove || d.AllowResizeTop || d.AllowResizeLeft || d.AllowResizeRight || d.AllowResizeBottom;
}

// Drags the control like a window, unless the panel's own layout move has the mouse.
void glisse(QObject* sender, QMouseEvent* e) {
    auto* w = qobject_cast<QWidget*>(sender);
    if (!w || est_arme(w)) return;
    QWidget* grabber = w;
    if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) grabber = area->viewport();
    begin_window_drag(w, grabber, e);
}

constexpr int kPetitPanel2 = 170;
const char* const kPanel2Grand = "grand";

}  // namespace

void TForm1::Button20Click(QObject*) {
    interface_deverrouillee = !interface_deverrouillee;
    if (interface_deverrouillee) {
        button20->setText(QStringLiteral("reconfiguration de l'interface"));
        for (int i = 0; i < PageControl1->pageCount() && i < kNombrePages; ++i) {
            onglets_visibles[i] = PageControl1->pageVisible(i);
            PageControl1->setPageVisible(i, true);
        }
        for (QObject* o : components())
            if (auto* p = qobject_cast<GradientPanel*>(o))
                p->onMouseEnter = [this](GradientPanel* s) { cycom_onmouse_enter(s); };
    } else {
        button20->setText(QStringLiteral("interface verrouillée "));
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

void TForm1::Panel1MouseDown(QObject* sender, QMouseEvent* e) { glisse(sender, e); }
void TForm1::Panel2MouseDown(QObject* sender, QMouseEvent* e) { glisse(sender, e); }
void TForm1::images_dataMouseDown(QObject* sender, QMouseEvent* e) { glisse(sender, e); }
void TForm1::Memo1MouseDown(QObject* sender, QMouseEvent* e) { glisse(sender, e); }

void TForm1::Panel19MouseDown(QObject* sender, QMouseEvent* e) {
    if (!interface_deverrouillee) glisse(sender, e);
}

// Panel2 alternates between the large state (the window's width, a third of its height
// plus 60) and the small one (170 x 170); it starts small.
void TForm1::JvSpeedButton2Click(QObject*) {
    const bool grand = !Panel2->property(kPanel2Grand).toBool();
    Panel2->setProperty(kPanel2Grand, grand);
    if (grand) Panel2->resize(width(), height() / 3 + 60);
    else Panel2->resize(kPetitPanel2, kPetitPanel2);
}

void TForm1::Button19Click(QObject*) {
    JvFormAutoSize1->setActive(!JvFormAutoSize1->active());
    Button19->setText(JvFormAutoSize1->active() ? QStringLiteral("Désactiver la mise à l'échelle automatique")
                                                : QStringLiteral("Activer la mise à l'échelle automatique"));
}
