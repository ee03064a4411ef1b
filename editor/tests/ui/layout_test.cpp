/*
 * Exercises the layout mode, in which an unlocked interface lets the mouse move and resize panels
 * and controls, and the ini file that carries positions over to the next start. Synthetic mouse
 * events go to a widget through drag(), while enter() and leave() send the events that arm and
 * disarm a panel. The mode lives in the global interface_deverrouillee and Button20Click only
 * toggles it, so a test that loops over both modes compares before it clicks. Tests of a restart
 * close and delete the form, then call start() again.
 */
#include "editor_fixture.h"

#include "platform/testsupport/real_clicks.h"
#include "platform/ui/auto_size.h"
#include "platform/ui/gradient_panel.h"
#include "platform/ui/resize_frame.h"
#include "platform/ui/style.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>

namespace {

// Points are in w's own coordinates. The whole distance is covered by a single move event, so a
// handler sees no positions in between.
void drag(QWidget* w, QPoint from, QPoint to) {
    QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(w, to);
    QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, to);
}

// Sent straight to the widget, so that arming a panel does not depend on where the real pointer
// happens to be.
void enter(QWidget* w) {
    QEnterEvent e({5, 5}, {5, 5}, {5, 5});
    QCoreApplication::sendEvent(w, &e);
}

void leave(QWidget* w) {
    QEvent e(QEvent::Leave);
    QCoreApplication::sendEvent(w, &e);
}

TEST_F(EditorTest, UnlockThenLockGivesEveryPageItsFormerVisibility) {
    start();
    form->montre_cache_tab(true);
    form->PageControl1->setPageVisible(5, false);
    form->PageControl1->setPageVisible(8, false);
    const QString before = visible_pages();
    // One digit for each page, counted from 0: the zeros at 5 and 8 are the two pages hidden
    // above.
    ASSERT_EQ(before, "11111011011");

    form->button20->click();
    EXPECT_TRUE(interface_deverrouillee);
    EXPECT_EQ(form->button20->text(), "reconfiguration de l'interface");
    EXPECT_EQ(visible_pages(), "11111111111");
    form->PageControl1->setPageVisible(3, false);  // changed while unlocked: overwritten by the lock

    form->Edit4Click(form->Edit4);
    EXPECT_EQ(form->cyResizer2->control(), form->Edit4);

    form->button20->click();
    EXPECT_FALSE(interface_deverrouillee);
    EXPECT_EQ(form->button20->text(), "interface verrouillée ");
    EXPECT_EQ(visible_pages(), before);
    EXPECT_EQ(form->cyResizer2->control(), nullptr);
}

TEST_F(EditorTest, ArmedPanelMovesWhileUnlockedAndNotAfterALockAndALeave) {
    start();
    // This panel is made after start(), so the style rules have to be applied once more to reach
    // it.
    auto* panel = form->make<GradientPanel>("Panel20", form->TabSheet1->content());
    panel->setGeometry(700, 200, 200, 100);
    applique_style(*form, TForm1::kStyleRules);
    form->PageControl1->setActivePage(0);
    panel->show();

    enter(panel);  // locked: entering arms nothing
    drag(panel, {100, 50}, {120, 60});
    EXPECT_EQ(panel->pos(), QPoint(700, 200));

    form->Button20Click(form);
    enter(panel);
    drag(panel, {100, 50}, {120, 60});
    // Pressed in the panel's inside, the drag is a move: 700 + 20 and 200 + 10. Pressed on the
    // last column, the next one is a resize: from x 199 to 229 is 30 pixels, so the width goes
    // from 200 to 230 and the position stays.
    EXPECT_EQ(panel->pos(), QPoint(720, 210));
    drag(panel, {panel->width() - 1, 50}, {panel->width() + 29, 50});  // its right edge
    EXPECT_EQ(panel->size(), QSize(230, 100));
    leave(panel);  // unlocked: stays armed

    form->Button20Click(form);
    // Locking removes the enter handler, so the panel cannot be armed again, but it does not
    // disarm a panel under the mouse. The next drag therefore still moves it, 720 + 10 = 730, and
    // only the leave after it ends the moves.
    EXPECT_FALSE(panel->onMouseEnter);
    drag(panel, {100, 50}, {110, 50});  // the mouse has not left it since the lock
    EXPECT_EQ(panel->pos(), QPoint(730, 210));
    leave(panel);
    drag(panel, {100, 50}, {140, 70});
    EXPECT_EQ(panel->pos(), QPoint(730, 210));
    EXPECT_EQ(panel->size(), QSize(230, 100));
}

TEST_F(EditorTest, EditorPanelsAreStyledGradientPanels) {
    start();
    for (const char* name : {"Panel1", "Panel2", "Panel11", "Panel13", "panel19", "Panel21", "modif_image"}) {
        auto* p = form->component_as<GradientPanel>(QString::fromUtf8(name));
        ASSERT_NE(p, nullptr) << name;
        EXPECT_EQ(p->fromColor(), QColor(145, 145, 255)) << name;
        EXPECT_EQ(p->toColor(), QColor(185, 185, 255)) << name;
        ASSERT_EQ(p->bevels().size(), 2) << name;
        EXPECT_EQ(p->bevels()[0].style, Bevel::Lowered) << name;
        EXPECT_EQ(p->bevels()[1].highlight, QColor(0, 0, 128)) << name;
        // Both handlers are in place right after the start, while the interface is still locked.
        // That they are set does not mean that entering arms the panel: the Panel20 test enters a
        // locked panel and cannot move it.
        EXPECT_TRUE(p->onMouseEnter && p->onMouseLeave) << name;
        EXPECT_FALSE(p->parentBackground()) << name;
    }
}

// Panel13 has no window-like drag: only the layout mode moves it.
TEST_F(EditorTest, RealPanelArmsAndMovesUnderTheMouseOnlyWhileUnlocked) {
    start();
    GradientPanel* panel = form->Panel13;
    // The page is hidden after a first start, so it is made visible before it is activated.
    form->PageControl1->setPageVisible(form->tab_image, true);
    form->PageControl1->setActivePage(form->tab_image);
    const QRect start_geometry = panel->geometry();

    drag(panel, {100, 20}, {130, 40});
    EXPECT_EQ(panel->geometry(), start_geometry);

    form->Button20Click(form);
    enter(panel);
    drag(panel, {100, 20}, {130, 40});
    EXPECT_EQ(panel->pos(), start_geometry.topLeft() + QPoint(30, 20));
    // From height - 1 to height + 19 is 20 pixels, all of which go to the height.
    drag(panel, {100, panel->height() - 1}, {100, panel->height() + 19});  // its bottom edge
    EXPECT_EQ(panel->height(), start_geometry.height() + 20);

    form->Button20Click(form);
    // Needed after the lock: a panel that is still armed would follow the next drag.
    leave(panel);
    const QRect locked = panel->geometry();
    drag(panel, {100, 20}, {160, 60});
    EXPECT_EQ(panel->geometry(), locked);
}

TEST_F(EditorTest, WindowLikeDragOfPanel19OnlyWhileLocked) {
    start();
    QWidget* p = form->panel19;
    form->PageControl1->setPageVisible(form->tab_plan, true);
    form->PageControl1->setActivePage(form->tab_plan);
    const QPoint start_pos = p->pos();
    form->Button20Click(form);
    // There is no enter() before this drag, so the layout mode has not armed the panel, and the
    // window-like drag is off while unlocked. Nothing is left that could move it.
    drag(p, {5, 5}, {25, 35});
    EXPECT_EQ(p->pos(), start_pos);
    form->Button20Click(form);
    drag(p, {5, 5}, {5, 35});
    EXPECT_EQ(p->pos(), start_pos + QPoint(0, 30));
}

// The pages have fixed sizes; what the layout mode moves past them must stay reachable.
TEST_F(EditorTest, LayoutMovesGrowThePageWhichThenScrolls) {
    start();
    form->Button20Click(form);
    form->PageControl1->setActivePage(form->TabSheet1);
    QWidget* global = form->TabSheet1->content();
    ASSERT_EQ(global->size(), QSize(1260, 520));
    form->composantEnter(form->button20);
    QWidget* frame = form->cyResizer2;
    drag(frame, {100, 15}, {500, 815});  // inside the frame: moves button20 by (400, 800)
    // The button started at (650, 10) with a size of 300 by 30. Its right edge is now at 1050 +
    // 300 = 1350 and its lower edge at 810 + 30 = 840, both past the page's 1260 by 520, so the
    // content has to grow to at least those values and the scroll bars get a range.
    EXPECT_EQ(form->button20->geometry(), QRect(1050, 810, 300, 30));
    EXPECT_GE(global->width(), 1350);
    EXPECT_GE(global->height(), 840);
    EXPECT_GT(form->TabSheet1->horizontalScrollBar()->maximum(), 0);
    EXPECT_GT(form->TabSheet1->verticalScrollBar()->maximum(), 0);

    // A panel's own resize by its bottom edge, on another page.
    GradientPanel* panel = form->Panel1;
    // Panel1 is hidden as long as no working folder is set.
    panel->setVisible(true);
    form->PageControl1->setActivePage(form->tab_pano);
    // Lets pending show and layout events run first, so that the bottom read next is the settled
    // one.
    QApplication::processEvents();
    const int bottom = panel->geometry().bottom();
    enter(panel);
    drag(panel, {600, panel->height() - 1}, {600, panel->height() + 99});
    EXPECT_EQ(panel->geometry().bottom(), bottom + 100);
    // QRect::bottom() is the last row inside the rectangle, top + height - 1. A content that just
    // holds row bottom + 100 is therefore bottom + 101 high.
    EXPECT_EQ(form->tab_pano->content()->height(), bottom + 101);
}

// Panel1 and Panel2 go with the mouse like small windows whether the interface is locked
// or not (panel19 only while locked, above).
TEST_F(EditorTest, WindowLikeDragOfPanel1AndPanel2InBothModes) {
    start();
    form->Panel1->setVisible(true);
    struct Case {
        GradientPanel* panel;
        TabSheet* page;
    };
    for (const Case& c : {Case{form->Panel1, form->tab_pano}, Case{form->Panel2, form->tab_hotspot}}) {
        for (const bool unlocked : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.panel->objectName().toStdString() << (unlocked ? " unlocked" : " locked"));
            // The second panel's round begins with the interface still unlocked by the first, so
            // this click locks it there.
            if (interface_deverrouillee != unlocked) form->Button20Click(form);
            // Comes after the toggle, because locking gives the pages their former visibility back
            // and could hide this one again.
            form->PageControl1->setPageVisible(c.page, true);
            form->PageControl1->setActivePage(c.page);
            // Set anew in each pass, so that the drag by (30, 20) ends at (80, 70) every time.
            c.panel->setGeometry(50, 50, 300, 200);  // smaller than its page, so that it has room to move
            const QPoint face(5, 150);  // on the panel, beside its controls
            // Guards the choice of the point: were a control there, this would no longer be a
            // press on the panel's bare face.
            ASSERT_EQ(c.panel->childAt(face), nullptr);
            drag(c.panel, face, face + QPoint(30, 20));
            EXPECT_EQ(c.panel->pos(), QPoint(80, 70));
            EXPECT_FALSE(c.panel->runTimeDesign.AllowMove);  // moved by the drag, not by the layout mode
        }
    }
}

// btn1 goes with the mouse as Panel1 does, yet a press and release in place is its click,
// in both modes; what the click then does is its handler's.
TEST_F(EditorTest, Btn1ClicksInPlaceAndGoesWithTheMouseWhenMoved) {
    start();
    form->RadioGroup7->setItemIndex(9);
    bring_into_view(form->btn1);
    int clicks = 0;
    // Replaces the button's own handler, so the test counts clicks without running what the click
    // does.
    form->btn1->onClick = [&] { ++clicks; };
    for (const bool unlocked : {false, true}) {
        SCOPED_TRACE(unlocked ? "unlocked" : "locked");
        if (interface_deverrouillee != unlocked) form->Button20Click(form);
        // Repeated after the toggle, which may have changed the visible pages. The start position
        // is also read afresh in each pass, since the drag of the locked pass leaves the button 40
        // to the left and 25 higher.
        bring_into_view(form->btn1);
        const QPoint start_pos = form->btn1->pos();
        const QPoint centre = form->btn1->rect().center();
        clicks = 0;
        real_click(form->btn1);
        EXPECT_EQ(clicks, 1);
        EXPECT_EQ(form->btn1->pos(), start_pos);

        real_drag(form->btn1, centre, centre + QPoint(-40, -25));
        EXPECT_EQ(form->btn1->pos(), start_pos + QPoint(-40, -25));
        // Still 1: the release that ends a drag must not count as a click, nor leave the button
        // drawn as pressed.
        EXPECT_EQ(clicks, 1);
        EXPECT_FALSE(form->btn1->isDown());
        real_click(form->btn1);  // the next press starts afresh
        EXPECT_EQ(clicks, 2);
    }
}

TEST_F(EditorTest, ResizeFrameOnAControlGivesBothNotices) {
    start();
    QStringList notices;
    // Called with the proposed rectangle before the control takes it, so it already reports the
    // new width. The handler returns true and the change goes through.
    form->cyResizer2->beforeBoundsChange = [&](QWidget* c, QRect& r) {
        notices << "before " + c->objectName() + QString(" %1").arg(r.width());
        return true;
    };
    form->cyResizer2->onBoundsChange = [&](QWidget* c) { notices << "after " + c->objectName() + QString(" %1").arg(c->width()); };
    form->Button20Click(form);
    form->composantEnter(form->Button5);
    ASSERT_EQ(form->cyResizer2->control(), form->Button5);
    EXPECT_EQ(form->cyResizer2->parentWidget(), form->Button5->parentWidget());
    const int w = form->Button5->width();
    QWidget* frame = form->cyResizer2;
    // Three pixels inside the frame's right edge at half its height, which takes hold of the right
    // side only, so the width alone changes.
    const QPoint right(frame->width() - 3, frame->height() / 2);
    drag(frame, right, right + QPoint(40, 0));
    EXPECT_EQ(form->Button5->width(), w + 40);
    EXPECT_EQ(notices, (QStringList{QString("before Button5 %1").arg(w + 40), QString("after Button5 %1").arg(w + 40)}));
    form->Button20Click(form);
    form->composantEnter(form->Edit6);  // locked: nothing
    EXPECT_EQ(form->cyResizer2->control(), nullptr);
}

TEST_F(EditorTest, LayoutRoundTripThroughPanoramaIni) {
    start();
    form->Panel2->setGeometry(12, 34, 560, 178);
    form->button20->setGeometry(640, 12, 280, 32);
    form->Edit7->setText("720");
    form->JvSpinEdit4->setValue(8181);
    // The single answer for the quit question that close() asks.
    dlg->confirms = {true};
    EXPECT_TRUE(form->close());
    const IniFile ini = IniFile::load(ini_path());
    EXPECT_EQ(ini.readString("Form1", "Panel2_Left"), "12");
    EXPECT_EQ(ini.readString("Form1", "Panel2_Height"), "178");
    EXPECT_EQ(ini.readString("Form1", "button20_Width"), "280");
    EXPECT_EQ(ini.readString("Form1", "Edit4_Text"), "");
    EXPECT_EQ(ini.readString("Form1", "JvSpinEdit4_Value"), "8181");
    EXPECT_EQ(ini.readString("Form1", "chk1_Checked"), "False");
    // 2 goes with the maximized window, which the restart below must bring back.
    EXPECT_EQ(ini.readString("Form1", "WindowState"), "2");
    delete form;
    // Cleared so that no pointer to the deleted window is left before start() makes the next one.
    form = nullptr;

    start();
    EXPECT_EQ(form->Panel2->geometry(), QRect(12, 34, 560, 178));
    EXPECT_EQ(form->button20->geometry(), QRect(640, 12, 280, 32));
    EXPECT_EQ(form->Edit7->text(), "720");
    EXPECT_EQ(form->JvSpinEdit4->value(), 8181);
    EXPECT_TRUE(form->isMaximized());
}

// The saved layout holds the place and size of each control of its table that the editor
// has, and gives them back at the next start. (Panel7, Panel12, Panel14 to Panel18 and
// Panel20 belong to pages that this editor does not make.)
TEST_F(EditorTest, TheSavedLayoutKeepsEveryControlOfItsTable) {
    QStringList table{"Panel1", "Panel2", "Panel3"};
    for (int i = 6; i <= 18; ++i) table << QString("Panel%1").arg(i);
    table << "panel19" << "Panel20" << "Panel21" << "PanelHeader" << "panel_i" << "panel_n" << "panel_u";
    for (int i = 1; i <= 7; ++i) table << QString("RadioGroup%1").arg(i);
    table << "SynEdit1" << "button20" << "btn1";
    // 3 + 13 + 7 + 7 + 3 names. Leaving out the eight whose pages are not made gives the 25 kept
    // below.
    ASSERT_EQ(table.size(), 33);
    // A different rectangle for each index, in all four values: 2 gives (5, 9, 142, 62). A value
    // saved under another control's name or side would therefore show up.
    const auto place = [](int i) { return QRect(3 + i, 5 + 2 * i, 140 + i, 60 + i); };

    start();
    QStringList kept;
    for (const QString& name : table)
        if (qobject_cast<QWidget*>(form->component(name))) kept << name;
    ASSERT_EQ(kept.size(), 25);
    for (int i = 0; i < kept.size(); ++i) form->bound<QWidget>(kept[i])->setGeometry(place(i));
    dlg->confirms = {true};
    ASSERT_TRUE(form->close());
    const IniFile ini = IniFile::load(ini_path());
    for (int i = 0; i < kept.size(); ++i) {
        const std::string name = kept[i].toStdString();
        const QRect r = place(i);
        EXPECT_EQ(ini.readString("Form1", kept[i] + "_Left"), QString::number(r.left())) << name;
        EXPECT_EQ(ini.readString("Form1", kept[i] + "_Top"), QString::number(r.top())) << name;
        EXPECT_EQ(ini.readString("Form1", kept[i] + "_Width"), QString::number(r.width())) << name;
        EXPECT_EQ(ini.readString("Form1", kept[i] + "_Height"), QString::number(r.height())) << name;
    }
    delete form;
    form = nullptr;

    start();
    for (int i = 0; i < kept.size(); ++i)
        EXPECT_EQ(form->bound<QWidget>(kept[i])->geometry(), place(i)) << kept[i].toStdString();
}

TEST_F(EditorTest, PanelSizeToggleAndAutomaticScaling) {
    start();
    form->JvSpeedButton2->click();
    EXPECT_EQ(form->Panel2->size(), QSize(170, 170));
    form->JvSpeedButton2->click();
    // The second click gives the large size: the window's width, and a third of its height in
    // whole pixels plus 60.
    EXPECT_EQ(form->Panel2->size(), QSize(form->width(), form->height() / 3 + 60));

    // Each caption of the switch fits its button, the designed one on four lines included.
    Button* b = form->Button19;
    // Compares the button with its own size hint, which follows the current caption, so the check
    // is repeated after each change of text.
    const auto caption_fits = [b] {
        return b->width() >= b->sizeHint().width() && b->height() >= b->sizeHint().height();
    };
    EXPECT_TRUE(caption_fits()) << b->text().toStdString();
    b->click();
    EXPECT_TRUE(form->JvFormAutoSize1->active());
    EXPECT_EQ(b->text(), "Désactiver la mise à l'échelle automatique");
    EXPECT_TRUE(caption_fits());
    b->click();
    EXPECT_FALSE(form->JvFormAutoSize1->active());
    EXPECT_EQ(b->text(), "Activer la mise à l'échelle automatique");
    EXPECT_TRUE(caption_fits());
}

TEST_F(EditorTest, StylingPassGivesTheEditorItsColours) {
    start();
    EXPECT_EQ(form->Label40->palette().color(QPalette::Window), QColor(215, 215, 255));
    // Entry fields paint their background with the palette's Base role, labels and groups with
    // Window, hence the two roles asked for here.
    EXPECT_EQ(form->Edit6->palette().color(QPalette::Base), QColor(215, 215, 255));
    EXPECT_EQ(form->JvSpinEdit4->palette().color(QPalette::Base), QColor(215, 215, 255));
    EXPECT_EQ(form->choix_applet->palette().color(QPalette::Window), QColor(145, 145, 255));
}

}  // namespace
