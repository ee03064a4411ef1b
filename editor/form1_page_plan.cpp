// Page 5 "Ajouter un plan": the applet's window with the plan and the compass, and the tools.
#include "editor/form1.h"
#include "editor/page_builder.h"

using namespace page_builder;

void TForm1::cree_page_plan() {
    QWidget* p = tab_plan->content();
    p->resize(1260, 720);

    // The tool panel sits above the applet's window, which follows the applet size.
    panel19 = at(make<QGroupBox>(QStringLiteral("panel19"), p), 10, 10, 1240, 70);
    caption(panel19, QStringLiteral("Boussole"), 12, 30, 80);
    edit_compass = at(make<Edit>(QStringLiteral("edit_compass"), panel19), 95, 30, 160, 24);
    edit_compass->setText(QStringLiteral("compass.gif"));
    Label38 = at(make<Label>(QStringLiteral("Label38"), panel19), 280, 30, 240, 22);
    Label38->setText(QStringLiteral("Angle d'origine du compas (pan)"));
    Edit16 = at(make<Edit>(QStringLiteral("Edit16"), panel19), 525, 30, 80, 24);
    Edit16->setText(QStringLiteral("0"));

    panel5 = at(make<QGroupBox>(QStringLiteral("panel5"), p), 10, 90, 600, 400);
    static_cast<QGroupBox*>(panel5)->setTitle(QStringLiteral("fenêtre de l'applet"));
    // The plan's bounds are the tour's plan place and size (plan_x ... plan_h).
    shape1 = at(make<PictureView>(QStringLiteral("shape1"), panel5), 746, 174, 263, 181);
    shape1->proportional = true;
    shape1->stretch = true;
    JvImage2 = at(make<PictureView>(QStringLiteral("JvImage2"), panel5), 105, 247, 32, 32);
    JvImage2->setAutoSize(true);
}
