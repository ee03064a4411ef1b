#include "picture_fixture.h"

#include "platform/ui/resize_frame.h"

#include <QDir>

namespace {

class PlanPageTest : public PictureTest {
protected:
    void SetUp() override {
        PictureTest::SetUp();
        QDir().mkpath(work.file("images"));
    }
    // The user picks a w x h plan with "Définir le plan".
    QString choose_plan(const QString& name, int w, int h) {
        const QString path = make(pictures.file(name), w, h);
        // The answer must be waiting before the click, which opens the dialog at once.
        dlg->files.push_back(path);
        f().Button11->click_from_code();
        return path;
    }
    QString in_panorama(const QString& name) const { return work.file("panorama/" + name); }
};

TEST_F(PlanPageTest, AChosenPlanIsShownFittedAndOkResamplesItToItsPlace) {
    choose_plan("plan.jpg", 400, 300);
    EXPECT_EQ(nom_plan, "plan.jpg");
    EXPECT_EQ(f().Label36->text(), pictures.file("plan.jpg"));
    // The frame stays square until "OK", whatever the shape of the picture.
    EXPECT_EQ(f().shape1->geometry(), QRect(10, 10, 200, 200));
    EXPECT_EQ(QSize(largeur_image_plan, hauteur_image_plan), QSize(400, 300));
    EXPECT_EQ(f().RadioGroup6->itemIndex(), 1);
    EXPECT_TRUE(f().CheckBox13->isChecked());

    f().shape1->move(30, 40);
    f().Button12->click_from_code();
    // 400 x 300 in a 200 x 200 frame is held back by its width: 200 / 400 = 0.5, so the height
    // becomes 300 * 0.5 = 150. The position is the frame's, unchanged.
    EXPECT_EQ(QRect(plan_x, plan_y, plan_w, plan_h), QRect(30, 40, 200, 150));
    EXPECT_EQ(f().Label37->text(), "largeur =200");
    EXPECT_EQ(f().Label39->text(), "hauteur =150");
    EXPECT_EQ(picture_size(in_panorama("plan.jpg")), QSize(200, 150));
    // The control now shows the resampled picture, no longer the chosen one.
    EXPECT_EQ(f().shape1->picture().size(), QSize(200, 150));
    EXPECT_FALSE(f().CheckBox13->isChecked());
    EXPECT_TRUE(f().CheckBox13->isHidden());
    EXPECT_TRUE(dlg->texts("information").isEmpty());
}

// A plan fitted into its 200 x 200 place shows the picture and nothing else: below a
// 200 x 150 plan lies the applet's window, as beside it.
TEST_F(PlanPageTest, NothingHangsBelowAFittedPlan) {
    f().show();
    f().PageControl1->setPageVisible(f().tab_plan, true);
    f().PageControl1->setActivePage(f().tab_plan);
    choose_plan("plan.jpg", 400, 300);
    QWidget* scene = f().shape1->parentWidget();
    const QImage seen = scene->grab().toImage();
    const QPoint beside = f().shape1->geometry().bottomLeft() + QPoint(100, 15);
    ASSERT_EQ(scene->childAt(beside), f().panel5);
    const QRgb window = seen.pixel(beside);
    const QRect below(f().shape1->x(), f().shape1->y() + 150, 200, 50);
    int odd = 0;
    for (int y = below.top(); y <= below.bottom(); ++y)
        for (int x = below.left(); x <= below.right(); ++x) odd += seen.pixel(x, y) != window;
    EXPECT_EQ(odd, 0);
}

// The plan of an opened tour is named in "panorama": "OK" resamples it onto itself.
TEST_F(PlanPageTest, APlanIsResampledOntoItself) {
    const QString plan = make(in_panorama("plan.jpg"), 400, 300);
    dlg->files.push_back(plan);
    f().Button11->click_from_code();
    // 100 x 75 keeps the 4:3 shape of 400 x 300, so the fit fills the frame exactly.
    f().shape1->resize(100, 75);
    f().Button12->click_from_code();
    EXPECT_EQ(picture_size(plan), QSize(100, 75));
}

// Unscaled, the picture was never copied where the page names it.
TEST_F(PlanPageTest, AnUnscaledPlanIsCopiedAsItIsAskingBeforeReplacingAnother) {
    const QString chosen = choose_plan("plan.gif", 120, 80);
    // The frame has the picture's own size, so there is nothing to resample and the bytes must
    // match.
    f().shape1->resize(120, 80);
    f().Button12->click_from_code();
    EXPECT_EQ(work.read("panorama/plan.gif"), pictures.read("plan.gif"));
    // No file of that name was there yet, so nothing is asked.
    EXPECT_TRUE(dlg->texts("confirm").isEmpty());

    // With the box off, a scaled plan is copied too; another file of that name is
    // replaced only with the user's yes.
    make(chosen, 60, 40);
    // The same name now holds a 60 x 40 picture, while "panorama" still has the 120 x 80 one: that
    // is the clash the question is about.
    dlg->files.push_back(chosen);
    f().Button11->click_from_code();
    f().CheckBox13->setChecked(false);
    f().shape1->resize(30, 20);
    const QByteArray before = work.read("panorama/plan.gif");
    dlg->confirms.push_back(false);
    f().Button12->click_from_code();
    EXPECT_EQ(dlg->texts("confirm").size(), 1);
    EXPECT_EQ(work.read("panorama/plan.gif"), before);

    // Cleared again so that the second try does not depend on how the refused one left the box.
    f().CheckBox13->setChecked(false);
    dlg->confirms.push_back(true);
    f().Button12->click_from_code();
    EXPECT_EQ(work.read("panorama/plan.gif"), pictures.read("plan.gif"));
}

// The plan at its size goes into "panorama": another file of that name there (another
// tour's plan) is replaced only on Yes, and on No nothing of the plan is taken; the tour's
// own plan is made again at another size without a question.
TEST_F(PlanPageTest, APlanAtItsSizeReplacesAnotherToursPlanOnlyOnYes) {
    make(in_panorama("plan.jpg"), 200, 150);
    const QByteArray other = work.read("panorama/plan.jpg");
    choose_plan("plan.jpg", 400, 300);
    f().shape1->setGeometry(30, 40, 100, 100);
    const QRect before(plan_x, plan_y, plan_w, plan_h);
    dlg->confirms.push_back(false);
    f().Button12->click_from_code();
    EXPECT_EQ(dlg->texts("confirm"), QStringList{"Ce ficher existe déjà . Le remplacer ?"});
    EXPECT_EQ(work.read("panorama/plan.jpg"), other);
    EXPECT_EQ(QRect(plan_x, plan_y, plan_w, plan_h), before);

    dlg->clear();
    dlg->confirms.push_back(true);
    f().Button12->click_from_code();
    EXPECT_EQ(dlg->texts("confirm").size(), 1);
    EXPECT_EQ(picture_size(in_panorama("plan.jpg")), QSize(100, 75));
    EXPECT_EQ(QRect(plan_x, plan_y, plan_w, plan_h), QRect(30, 40, 100, 75));

    dlg->clear();
    choose_plan("plan.jpg", 400, 300);
    f().Button12->click_from_code();
    EXPECT_TRUE(dlg->texts("confirm").isEmpty());
    EXPECT_EQ(picture_size(in_panorama("plan.jpg")), QSize(200, 150));
}

TEST_F(PlanPageTest, OkWithoutAPlanIsRefused) {
    nom_plan.clear();
    largeur_image_plan = hauteur_image_plan = 0;
    // A marker value: a refused "OK" must leave the plan's measures as they were.
    plan_w = 7;
    f().Button12->click_from_code();
    EXPECT_EQ(dlg->texts("information").size(), 1);
    EXPECT_TRUE(dlg->texts("error").isEmpty());
    EXPECT_EQ(plan_w, 7);
    EXPECT_TRUE(QDir(work.file("panorama")).isEmpty());
}

TEST_F(PlanPageTest, TheChosenCompassIsCopiedAndDrawnOverThePlanWithTheFrameKept) {
    choose_plan("plan.jpg", 400, 300);
    // Away from its usual place, so that a compass put back there by the change would be noticed.
    f().JvImage2->move(70, 80);
    f().cyResizer1->setControl(f().shape1);
    f().choix_compass->setItemIndex(2);
    EXPECT_EQ(f().edit_compass->text(), "compass2.gif");
    EXPECT_EQ(work.read("images/compass2.gif"), program.folder().read("compass/compass2.gif"));
    EXPECT_EQ(f().JvImage2->pos(), QPoint(70, 80));
    EXPECT_EQ(f().JvImage2->size(), f().JvImage2->picture().size());
    EXPECT_EQ(f().cyResizer1->control(), f().shape1);
    // Qt draws siblings in the order of children(), so a higher index means further in front.
    const QObjectList order = f().shape1->parent()->children();
    EXPECT_GT(order.indexOf(f().JvImage2), order.indexOf(f().shape1));
    // The applet's window stays behind the plan, and so behind the compass as well.
    EXPECT_LT(order.indexOf(f().panel5), order.indexOf(f().shape1));

    // A missing picture: the error box, the frame left detached.
    QFile::remove(program.path() + "compass/compass1.gif");
    // Item 0 asks for the file just removed.
    f().choix_compass->setItemIndex(0);
    EXPECT_EQ(dlg->texts("error").size(), 1);
    EXPECT_EQ(f().cyResizer1->control(), nullptr);
}

TEST_F(PlanPageTest, FrameCommandsActOnTheAttachedControlOnly) {
    ResizeFrame* frame = f().cyResizer1;
    // With nothing attached, the three commands must do nothing and attach nothing.
    f().changer->click_from_code();
    f().bringtofront->click_from_code();
    f().arriere_plan->click_from_code();
    EXPECT_EQ(frame->control(), nullptr);

    frame->setControl(f().JvImage2);
    // Switches the frame between the compass and the plan, so two clicks lead back to the start.
    f().changer->click_from_code();
    EXPECT_EQ(frame->control(), f().shape1);
    f().changer->click_from_code();
    EXPECT_EQ(frame->control(), f().JvImage2);

    f().bringtofront->click_from_code();
    EXPECT_EQ(frame->control(), nullptr);
    QObjectList order = f().shape1->parent()->children();
    EXPECT_GT(order.indexOf(f().JvImage2), order.indexOf(f().shape1));

    // Attached again, because bringing to front has released the frame.
    frame->setControl(f().JvImage2);
    f().arriere_plan->click_from_code();
    EXPECT_EQ(frame->control(), nullptr);
    order = f().shape1->parent()->children();
    EXPECT_LT(order.indexOf(f().JvImage2), order.indexOf(f().shape1));
    // Sent to the back means just behind the plan, still in front of the applet's window;
    // otherwise the compass could vanish beneath it.
    EXPECT_LT(order.indexOf(f().panel5), order.indexOf(f().JvImage2));
}

}  // namespace
