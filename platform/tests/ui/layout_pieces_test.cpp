/*
 * Tests the pieces that let a user rearrange, scale, style and store a window, by building small
 * forms and comparing exact geometries, colours and file contents. Mouse work goes through drag(),
 * which sends press, move and release to a widget, and the widget's own handlers or a ResizeFrame
 * turn that into new bounds. The storage tests follow one cycle: bindings are added first, showing
 * the form restores the values, and closing it or ending the application saves them. Order matters
 * there, since a form that was not shown has restored nothing and must not write.
 */
#include "platform/core/ini_file.h"
#include "platform/testsupport/scripted_dialogs.h"
#include "platform/testsupport/test_paths.h"
#include "platform/ui/auto_size.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/form_storage.h"
#include "platform/ui/gradient_panel.h"
#include "platform/ui/resize_frame.h"
#include "platform/ui/style.h"
#include "platform/ui/window_drag.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {
// Drags with the left button from a point of w to another, in w's coordinates.
void drag(QWidget* w, QPoint from, QPoint to) {
    // The whole distance arrives in one move event. If w itself moves, the release at the same
    // local point lies further on in the window, so the expected positions also show that a
    // release adds no movement.
    QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(w, to);
    QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, to);
}

// A form of 600 by 400 that is already visible. A child made after that stays hidden until its own
// show(), which is why the tests call it.
struct Window {
    Form form{"Form1"};
    Window() {
        form.resize(600, 400);
        form.show();
    }
};
}  // namespace

TEST(GradientPanel, MovesAndResizesOnlyWithItsFlags) {
    Window w;
    auto* p = w.form.make<GradientPanel>("Panel3", &w.form);
    p->setGeometry(100, 100, 200, 100);
    p->show();

    drag(p, {100, 50}, {130, 70});  // flags off: nothing moves
    EXPECT_EQ(p->geometry(), QRect(100, 100, 200, 100));

    // The first flag allows moving and the other four allow resizing by the edges, as the last
    // part of this test shows by setting the first alone.
    p->runTimeDesign = {true, true, true, true, true};
    // The drag is (30, 20), so the corner goes from (100, 100) to (130, 120) and the size stays.
    drag(p, {100, 50}, {130, 70});  // the face moves the panel
    EXPECT_EQ(p->geometry(), QRect(130, 120, 200, 100));

    // The cases run in order on one panel, so each starts from the bounds the previous one left.
    // The left and top edges change position and size together: with the left edge moved by 10, x
    // goes from 130 to 140 and the width from 220 to 210, which keeps the right side at 350.
    struct Case { QPoint grip; QPoint by; QRect after; };
    const Case cases[] = {
        {{199, 50}, {20, 0}, QRect(130, 120, 220, 100)},   // right edge
        {{110, 99}, {0, -30}, QRect(130, 120, 220, 70)},   // bottom edge
        {{0, 30}, {10, 0}, QRect(140, 120, 210, 70)},      // left edge
        {{100, 0}, {0, 10}, QRect(140, 130, 210, 60)},     // top edge
    };
    for (const Case& c : cases) {
        // In the table 199 stands for the right edge and 99 for the bottom edge. They are replaced
        // by the last pixel of the panel's present size, since the size changes from case to case.
        const QPoint grip = c.grip.x() == 199 ? QPoint(p->width() - 1, c.grip.y())
                          : c.grip.y() == 99  ? QPoint(c.grip.x(), p->height() - 1)
                                              : c.grip;
        drag(p, grip, grip + c.by);
        EXPECT_EQ(p->geometry(), c.after);
    }

    // Only moving allowed: an edge moves the panel instead of resizing it.
    p->runTimeDesign = {true, false, false, false, false};
    const QRect before = p->geometry();
    drag(p, {p->width() - 1, 20}, {p->width() + 9, 20});
    EXPECT_EQ(p->geometry(), before.translated(10, 0));
}

TEST(GradientPanel, EnterAndLeaveHandlersAreReplaceable) {
    Window w;
    auto* p = w.form.make<GradientPanel>("Panel3", &w.form);
    QStringList seen;
    p->onMouseEnter = [&](GradientPanel* s) { seen << "enter " + s->objectName(); };
    p->onMouseLeave = [&](GradientPanel* s) { seen << "leave " + s->objectName(); };
    // The events are built and sent by hand, so the result does not depend on where the real
    // pointer is.
    QEnterEvent enter({1, 1}, {1, 1}, {1, 1});
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(p, &enter);
    QCoreApplication::sendEvent(p, &leave);
    // An empty handler is allowed: the second enter event adds nothing to the list and does not
    // fail.
    p->onMouseEnter = nullptr;
    QCoreApplication::sendEvent(p, &enter);
    EXPECT_EQ(seen, (QStringList{"enter Panel3", "leave Panel3"}));
}

TEST(ResizeFrame, MovesOntoTheParentAndGivesBothNotices) {
    Window w;
    auto* page = new QWidget(&w.form);
    page->setGeometry(0, 0, 600, 400);
    auto* frame = w.form.make<ResizeFrame>("cyResizer1", &w.form);
    auto* e = w.form.make<Edit>("Edit4", page);
    e->setGeometry(50, 50, 100, 24);
    page->show();

    // The frame was made on the form, but the control sits on a page. Taking the control moves the
    // frame to that page, so both geometries use the same coordinates and can be compared
    // directly.
    frame->setControl(e);
    EXPECT_EQ(frame->parentWidget(), page);
    // The frame stands 6 pixels outside the control on each side, which leaves room for its
    // handles: a control of 100 by 24 gives a frame of 112 by 36.
    EXPECT_EQ(frame->geometry(), e->geometry().adjusted(-6, -6, 6, 6));

    QStringList log;
    // The handler gets the proposed bounds by reference before they are applied. It may change
    // them, as it does with the top, or return false to refuse them altogether.
    frame->beforeBoundsChange = [&](QWidget* c, QRect& b) {
        log << QString("before %1 %2,%3").arg(c->objectName()).arg(b.x()).arg(b.y());
        if (b.x() > 300) return false;      // refused
        b.moveTop(std::max(b.top(), 40));   // kept at 40 or lower
        return true;
    };
    frame->onBoundsChange = [&](QWidget* c) { log << QString("after %1 %2,%3").arg(c->objectName()).arg(c->x()).arg(c->y()); };

    drag(frame, {60, 18}, {80, 8});  // inside: moves the control by (20, -10), top held at 40
    EXPECT_EQ(e->geometry(), QRect(70, 40, 100, 24));
    EXPECT_EQ(frame->geometry(), e->geometry().adjusted(-6, -6, 6, 6));
    // One drag gives one pair of notices, and the first already names the new position, so it
    // comes before the control moves.
    EXPECT_EQ(log, (QStringList{"before Edit4 70,40", "after Edit4 70,40"}));

    // The bottom-right handle resizes.
    const QPoint corner(frame->width() - 3, frame->height() - 3);
    // The grip lies 3 pixels inside the frame's corner, within the 6 pixel border. The control's
    // corner stays at (70, 40) while 100 by 24 grows to 130 by 34.
    drag(frame, corner, corner + QPoint(30, 10));
    EXPECT_EQ(e->geometry(), QRect(70, 40, 130, 34));

    log.clear();
    // The x of 400 is above the handler's limit of 300. The proposal is logged, then refused, so
    // no second notice follows and the bounds stay.
    frame->changeBounds(QRect(400, 40, 10, 10));
    EXPECT_EQ(log, QStringList{"before Edit4 400,40"});
    EXPECT_EQ(e->geometry(), QRect(70, 40, 130, 34));

    frame->detach();
    EXPECT_FALSE(frame->isVisible());
    EXPECT_EQ(frame->control(), nullptr);

    // A control freed under the frame takes the frame away with it.
    frame->setControl(e);
    EXPECT_TRUE(frame->isVisible());
    // The frame must drop its pointer at this moment, or the next use of control() would reach a
    // freed widget.
    delete e;
    EXPECT_FALSE(frame->isVisible());
    EXPECT_EQ(frame->control(), nullptr);
}

TEST(WindowDrag, MovesTheControlInsideItsParentUntilRelease) {
    Window w;
    auto* p = w.form.make<GradientPanel>("Panel2", &w.form);
    p->setGeometry(10, 10, 100, 100);
    p->show();
    // The first argument is the widget to move and the second the one that receives the mouse.
    // They are the same here and differ for the memo below.
    p->onMouseDown = [&](QMouseEvent* e) { begin_window_drag(p, p, e); };
    drag(p, {50, 50}, {90, 70});
    // The pointer went (40, 20) from the press, so (10, 10) becomes (50, 30).
    EXPECT_EQ(p->pos(), QPoint(50, 30));
    // Unchecked, this would take the panel from (50, 30) to (-100, 380). It stops at x 0 and at y
    // 300, the form's height less the panel's 100.
    drag(p, {50, 50}, {-100, 400});  // held inside the window
    const QPoint corner(0, w.form.height() - 100);
    EXPECT_EQ(p->pos(), corner);
    QTest::mouseMove(p, {10, 10});  // released: no longer follows
    EXPECT_EQ(p->pos(), corner);

    // A scrolling control is grabbed through its viewport.
    auto* m = w.form.make<Memo>("Memo1", &w.form);
    m->setGeometry(200, 200, 100, 60);
    m->show();
    // The press lands on the viewport, a child that covers the text area, but the memo as a whole
    // has to move: it goes from (200, 200) to (220, 210).
    on_mouse_down(m, [&](QMouseEvent* e) { begin_window_drag(m, m->viewport(), e); });
    drag(m->viewport(), {10, 10}, {30, 20});
    EXPECT_EQ(m->pos(), QPoint(220, 210));
}

// Controls moved or resized by the layout tools must not be cut off by a fixed page.
TEST(TabSheet, ContentGrowsToHoldWhatIsMovedOrResizedOntoIt) {
    Window w;
    auto* pc = w.form.make<PageControl>("PageControl1", &w.form);
    pc->setGeometry(0, 0, 600, 400);
    auto* sheet = w.form.make<TabSheet>("TabSheet1", pc);
    auto* other = w.form.make<TabSheet>("TabSheet2", pc);
    pc->addPage(sheet, "Global");
    pc->addPage(other, "Autre");
    QWidget* page = sheet->content();
    page->resize(500, 300);
    auto* panel = w.form.make<GradientPanel>("Panel11", page);
    panel->setGeometry(300, 100, 150, 100);
    auto* edit = w.form.make<Edit>("Edit6", page);
    edit->setGeometry(10, 10, 100, 24);
    auto* hidden = w.form.make<Edit>("Edit5", page);
    hidden->hide();
    auto* elsewhere = w.form.make<Edit>("Edit1", other->content());
    auto* frame = w.form.make<ResizeFrame>("cyResizer2", page);
    pc->show();
    QApplication::processEvents();
    // Showing the sheet has not stretched the page, so later growth comes from the controls alone.
    ASSERT_EQ(page->size(), QSize(500, 300));

    panel->runTimeDesign = {true, true, true, true, true};
    // The right side of the panel goes from 450 to 650, beyond the page's 500, so the width
    // becomes 650. The height of 300 still holds the panel and stays.
    drag(panel, {75, 50}, {275, 50});  // its own move, 200 to the right
    EXPECT_EQ(panel->geometry(), QRect(500, 100, 150, 100));
    EXPECT_EQ(page->size(), QSize(650, 300));
    EXPECT_GT(sheet->horizontalScrollBar()->maximum(), 0);  // the page scrolls to it

    frame->setControl(edit);
    // The control's bottom is at 250 + 120 = 370, and the frame adds 6, which gives the page its
    // height of 376.
    frame->changeBounds(QRect(10, 250, 100, 120));  // the frame's handles stand 6 beyond
    EXPECT_EQ(page->size(), QSize(650, 376));

    hidden->setGeometry(900, 900, 10, 10);  // takes no room while hidden
    EXPECT_EQ(page->size(), QSize(650, 376));

    // The frame now gets the other page's content as its parent. The first page keeps 376 even
    // though the frame that needed the last 6 pixels is gone.
    frame->setControl(elsewhere);  // the frame leaves for the other page
    frame->changeBounds(QRect(1000, 10, 50, 20));
    EXPECT_EQ(page->size(), QSize(650, 376));
    pc->setActivePage(1);  // a page not shown yet learns of its controls when it is shown
    QApplication::processEvents();
    // The control ends at 1000 + 50 = 1050 and the frame around it at 1056.
    EXPECT_EQ(other->content()->width(), 1056);
}

// Every control of the window follows, whether the window registered it or not, so that
// captions and frames never end up over the controls they go with.
TEST(FormAutoSize, ScalesEveryControlButNotButtonSizes) {
    Form form("Form1");
    form.resize(400, 200);
    auto* label = new QLabel("Nom du tour", &form);  // a page caption, not a registered control
    label->setGeometry(10, 20, 60, 20);
    auto* box = new QGroupBox("Tour", &form);
    box->setGeometry(100, 100, 200, 80);
    auto* inside = form.make<Edit>("Edit4", box);
    inside->setGeometry(10, 30, 100, 20);
    auto* e = form.make<Edit>("Edit6", &form);
    e->setGeometry(100, 50, 80, 20);
    auto* b = form.make<Button>("Button5", &form);
    b->setGeometry(200, 10, 60, 30);
    auto* spin = form.make<SpinEdit>("JvSpinEdit4", &form);  // its edit is its own business
    spin->setGeometry(300, 10, 80, 26);
    form.show();
    FormAutoSize auto_size(&form);
    struct Placed { QWidget* w; QRect designed; QRect scaled; };
    // The form goes from 400 by 200 to 800 by 300, a factor of 2 across and 1.5 down. The label's
    // (10, 20, 60, 20) thus becomes (20, 30, 120, 30). The button has its position scaled but
    // keeps 60 by 30. The edit in the box is placed relative to the box, so the factors apply to
    // it once and not twice.
    const Placed placed[] = {
        {label, QRect(10, 20, 60, 20), QRect(20, 30, 120, 30)},
        {box, QRect(100, 100, 200, 80), QRect(200, 150, 400, 120)},
        {inside, QRect(10, 30, 100, 20), QRect(20, 45, 200, 30)},
        {e, QRect(100, 50, 80, 20), QRect(200, 75, 160, 30)},
        {b, QRect(200, 10, 60, 30), QRect(400, 15, 60, 30)},
        {spin, QRect(300, 10, 80, 26), QRect(600, 15, 160, 39)},
    };

    form.resize(800, 300);  // off: nothing moves
    for (const Placed& p : placed) EXPECT_EQ(p.w->geometry(), p.designed) << p.w->metaObject()->className();

    // The form returns to its designed size before scaling is switched on, so that the next resize
    // gives exactly the factors of the table.
    form.resize(400, 200);
    auto_size.setActive(true);
    form.resize(800, 300);
    for (const Placed& p : placed) EXPECT_EQ(p.w->geometry(), p.scaled) << p.w->metaObject()->className();
    // The text field inside the spin edit was not scaled by itself, which could push it out of its
    // parent; it has to fit the rectangle its owner gives it.
    const QLineEdit* spin_text = spin->findChild<QLineEdit*>();
    ASSERT_NE(spin_text, nullptr);
    EXPECT_TRUE(spin->rect().contains(spin_text->geometry()));
    // The exact designed numbers must come back, so rounding on the way up may not add up in later
    // sizes.
    form.resize(400, 200);  // and back, without drift
    for (const Placed& p : placed) EXPECT_EQ(p.w->geometry(), p.designed) << p.w->metaObject()->className();
}

TEST(Style, EachWindowGetsOnlyItsRules) {
    Form form("ftp_form");
    auto* plain = form.make<Panel>("Panel7", &form);
    auto* label = form.make<Label>("Label1", &form);
    auto* radio = form.make<RadioGroup>("RadioGroup1", &form);
    auto* spin = form.make<SpinEdit>("JvSpinEdit1", &form);
    auto* one = form.make<GradientPanel>("Panel1", &form);
    auto* two = form.make<GradientPanel>("Panel2", &form);
    // This panel starts with two bevels and the other with its default, so the checks below cover
    // both adding the missing one and restyling those already there.
    two->setBevels({Bevel{}, Bevel{}});
    const QColor spin_before = spin->palette().color(QPalette::Base);
    GradientPanel* entered = nullptr;
    // The handlers are set before the style is applied, and the event sent to the second panel
    // later shows that styled panels call them.
    panel_mouse_handlers().enter = [&](GradientPanel* p) { entered = p; };

    // The FTP window's set: no plain panels, no spin edits.
    applique_style(form, StyleLabel | StyleRadioGroup | StyleEdit | StyleGradientPanel);

    EXPECT_TRUE(plain->parentBackground());  // rule 1 is the editor's only
    EXPECT_EQ(label->palette().color(QPalette::Window), QColor(215, 215, 255));
    EXPECT_EQ(radio->palette().color(QPalette::Window), QColor(145, 145, 255));
    EXPECT_EQ(spin->palette().color(QPalette::Base), spin_before);
    for (GradientPanel* p : {one, two}) {
        ASSERT_EQ(p->bevels().size(), 2);  // one added to the first, none to the second
        EXPECT_EQ(p->bevels()[0].highlight, QColor(Qt::blue));
        EXPECT_EQ(p->bevels()[0].style, Bevel::Lowered);
        EXPECT_EQ(p->bevels()[1].highlight, QColor(0, 0, 128));
        EXPECT_EQ(p->bevels()[1].style, Bevel::Raised);
        EXPECT_EQ(p->fromColor(), QColor(145, 145, 255));
        EXPECT_EQ(p->toColor(), QColor(185, 185, 255));
        EXPECT_FALSE(p->parentBackground());
    }
    QEnterEvent enter({1, 1}, {1, 1}, {1, 1});
    QCoreApplication::sendEvent(two, &enter);
    EXPECT_EQ(entered, two);
    // The handlers outlive this form and the lambda refers to a local variable, so they are
    // emptied before that variable goes away.
    panel_mouse_handlers() = {};

    Form editor("Form1");
    auto* p = editor.make<Panel>("Panel5", &editor);
    auto* s = editor.make<SpinEdit>("JvSpinEdit4", &editor);
    // With the two missing flags added, the plain panel gets a background of its own and the spin
    // edit the colour of the labels.
    applique_style(editor, StylePanel | StyleLabel | StyleRadioGroup | StyleEdit | StyleSpinEdit | StyleGradientPanel);
    EXPECT_FALSE(p->parentBackground());
    EXPECT_EQ(s->palette().color(QPalette::Base), QColor(215, 215, 255));
}

TEST(FormStorage, RoundTripRunsHandlersAndKeepsOtherSections) {
    TempFolder tmp;
    const QString ini = tmp.file("panorama.ini");
    // A section of another window is there first, to show that saving Form1 keeps it.
    tmp.write("panorama.ini", "[Form4]\r\nLeft=5\r\n");
    QString restored_in_show;
    {
        Form form("Form1");
        auto* p = form.make<GradientPanel>("Panel1", &form);
        auto* e = form.make<Edit>("Edit4", &form);
        auto* s = form.make<SpinEdit>("JvSpinEdit4", &form);
        auto* c = form.make<CheckBox>("chk1", &form);
        FormStorage st(&form, ini);
        st.addGeometry({"Panel1"});
        // Binding to a name that no component carries is an error, not a silent no-op.
        EXPECT_THROW(st.addGeometry({"Missing"}), std::logic_error);
        EXPECT_THROW(st.addProperty("Missing", "Text"), std::logic_error);
        st.addProperty("Edit4", "Text");
        st.addProperty("JvSpinEdit4", "Value");
        st.addProperty("chk1", "Checked");
        int asks = 0;
        // The first request to close is refused and the second accepted.
        st.onCloseQuery = [&] { return ++asks > 1; };
        form.show();
        // The values are set after show(), as showing is when restoring takes place.
        p->setGeometry(11, 22, 333, 44);
        e->setText("/tmp/x y");
        s->setValue(8081);
        c->setChecked(true);
        EXPECT_FALSE(form.close());  // refused, but saved all the same
        EXPECT_TRUE(form.isVisible());
        const IniFile f = IniFile::load(ini);
        // Keys join the component's name and the property with an underscore, in a section named
        // after the form. A checked box is written as True.
        EXPECT_EQ(f.readString("Form1", "Panel1_Width"), "333");
        EXPECT_EQ(f.readString("Form1", "chk1_Checked"), "True");
        EXPECT_EQ(f.readString("Form4", "Left"), "5");
        EXPECT_FALSE(f.value("Form1", "Missing_Left"));
        EXPECT_TRUE(form.close());
    }
    // A second form of the same name stands for the next start of the program: it reads the
    // section the first one left.
    Form form("Form1");
    auto* p = form.make<GradientPanel>("Panel1", &form);
    auto* e = form.make<Edit>("Edit4", &form);
    auto* s = form.make<SpinEdit>("JvSpinEdit4", &form);
    auto* c = form.make<CheckBox>("chk1", &form);
    QStringList handlers;
    e->onChange = [&] { handlers << "Edit4Change"; };
    c->onClick = [&] { handlers << "chk1Click"; };
    FormStorage st(&form, ini);
    st.addGeometry({"Panel1"});
    st.addProperty("Edit4", "Text");
    st.addProperty("JvSpinEdit4", "Value");
    st.addProperty("chk1", "Checked");
    // This runs after restoring, so it already sees the saved text.
    st.onShow = [&] { restored_in_show = e->text(); };
    form.show();
    EXPECT_EQ(p->geometry(), QRect(11, 22, 333, 44));
    EXPECT_EQ(s->value(), 8081);
    EXPECT_TRUE(c->isChecked());
    // Restoring goes through the ordinary setters, so handlers run, here in the order in which the
    // properties were bound.
    EXPECT_EQ(handlers, (QStringList{"Edit4Change", "chk1Click"}));
    EXPECT_EQ(restored_in_show, "/tmp/x y");
    form.hide();
    form.show();  // restored once only
    EXPECT_EQ(handlers.size(), 2);
}

TEST(FormStorage, MissingFileOrValuesLeaveTheDesign) {
    TempFolder tmp;
    // Neither abc as a number nor maybe as a yes or no can be read, and the other three geometry
    // values are absent.
    tmp.write("panorama.ini", "[Form1]\r\nPanel1_Left=abc\r\nchk1_Checked=maybe\r\n");
    // The first name has no file at all and the second has the unusable values; both must leave
    // the designed state.
    for (const QString& name : {QString("absent.ini"), QString("panorama.ini")}) {
        Form form("Form1");
        auto* p = form.make<GradientPanel>("Panel1", &form);
        p->setGeometry(1, 2, 3, 4);
        auto* c = form.make<CheckBox>("chk1", &form);
        FormStorage st(&form, tmp.file(name));
        st.addGeometry({"Panel1"});
        st.addProperty("chk1", "Checked");
        form.show();
        EXPECT_EQ(p->geometry(), QRect(1, 2, 3, 4)) << name.toStdString();
        EXPECT_FALSE(c->isChecked());
    }
}

TEST(FormStorage, AWindowNeverShownSavesNothing) {
    TempFolder tmp;
    // The file holds 4 and the form's design 2, so a save without a restore would overwrite the
    // user's value and show up in the comparison.
    const QByteArray users = "[Create_ptv]\r\nlignes_Value=4\r\n";
    // aboutToQuit is a private signal of Qt and is raised by name through the meta-object. The
    // direct connection runs its receivers before the call returns.
    const struct {
        const char* name;
        std::function<void(Form&)> end;
    } ends[] = {
        {"application ends", [](Form&) { QMetaObject::invokeMethod(qApp, "aboutToQuit", Qt::DirectConnection); }},
        {"close request", [](Form& f) { f.close(); }},
    };
    for (const auto& e : ends) {
        SCOPED_TRACE(e.name);
        tmp.write("create_ptv.ini", users);
        Form form("Create_ptv");
        auto* s = form.make<SpinEdit>("lignes", &form);
        s->setValue(2);
        FormStorage st(&form, tmp.file("create_ptv.ini"));
        st.addProperty("lignes", "Value");
        e.end(form);
        EXPECT_EQ(tmp.read("create_ptv.ini"), users);
    }
    // Once restored, the window's values are saved again.
    Form form("Create_ptv");
    auto* s = form.make<SpinEdit>("lignes", &form);
    FormStorage st(&form, tmp.file("create_ptv.ini"));
    st.addProperty("lignes", "Value");
    // Showing restores the 4, and from then on the end of the application may save, as the 5 below
    // proves.
    form.show();
    EXPECT_EQ(s->value(), 4);
    s->setValue(5);
    QMetaObject::invokeMethod(qApp, "aboutToQuit", Qt::DirectConnection);
    EXPECT_EQ(IniFile::load(tmp.file("create_ptv.ini")).readInteger("Create_ptv", "lignes_Value", 0), 5);
}

TEST(FormStorage, AnUnreadableFileIsReportedAndTheShowGoesOn) {
    ScopedDialogs d;
    TempFolder tmp;
    tmp.write("panorama.ini/x", "");  // a folder where the file should be
    Form form("Form1");
    FormStorage st(&form, tmp.file("panorama.ini"));
    bool shown = false;
    st.onShow = [&] { shown = true; };
    // The read error goes to the error box and not to the caller, and onShow still runs.
    form.show();
    EXPECT_TRUE(shown);
    EXPECT_EQ(d->texts("error").size(), 1);
    // Closing tries to save and fails on the same folder. That gives the second message but does
    // not keep the window open.
    EXPECT_TRUE(form.close());
    EXPECT_EQ(d->texts("error").size(), 2);
}
