// Page 5 "Ajouter un plan": the applet's window with the plan and the compass, and the
// plan tools.
#include "editor/form1.h"

#include "platform/core/paths.h"
#include "platform/ui/page_builder.h"
#include "platform/ui/window_drag.h"

using namespace page_builder;

void TForm1::build_plan_page() {
    QWidget* p = tab_plan->content();
    p->resize(1250, 700);

    // The applet's window sits at the scene's origin, so that the plan's and the compass's
    // places on the scene are their places in the applet's window. The plan starts beside
    // the window, where the user finds it before placing it.
    auto* scene = at(new QWidget(p), 10, 100, 1230, 590);
    panel5 = at(make<Panel>(QStringLiteral("panel5"), scene), 0, 0, 600, 400);
    panel5->setCaption(QStringLiteral("fenêtre de l'applet"));
    shape1 = at(make<PictureView>(QStringLiteral("shape1"), scene), 746, 174, 263, 181);
    shape1->proportional = true;
    shape1->stretch = true;
    shape1->setFrameStyle(QFrame::Box | QFrame::Plain);  // seen before a plan is chosen
    JvImage2 = at(make<PictureView>(QStringLiteral("JvImage2"), scene), 105, 247, 32, 32);
    JvImage2->setAutoSize(true);

    // The tool panel is made last: dragged over the scene, it stays in front.
    panel19 = at(make<GradientPanel>(QStringLiteral("panel19"), p), 10, 10, 1230, 80);
    heading(panel19, QStringLiteral("Outils du plan"));
    caption(panel19, QStringLiteral("Boussole"), 12, 40, 80);
    edit_compass = at(make<Edit>(QStringLiteral("edit_compass"), panel19), 95, 40, 160, 24);
    edit_compass->setText(QStringLiteral("compass.gif"));
    Label38 = at(make<Label>(QStringLiteral("Label38"), panel19), 280, 40, 240, 24);
    Label38->setText(QStringLiteral("Angle d'origine du compas (pan)"));
    Edit16 = at(make<Edit>(QStringLiteral("Edit16"), panel19), 525, 40, 80, 24);
    Edit16->setText(QStringLiteral("0"));

    on_mouse_down(panel19, [this](QMouseEvent* e) { Panel19MouseDown(panel19, e); });
}

void TForm1::enter_plan_page() {
    JvImage2->loadPicture(join_path(dossier_programme, QStringLiteral("compass"), edit_compass->text()));
    JvImage2->raise();
}

// While unlocked the panel's own layout move has the mouse.
void TForm1::Panel19MouseDown(QObject* sender, QMouseEvent* e) {
    if (!interface_deverrouillee) drag_like_window(sender, e);
}
