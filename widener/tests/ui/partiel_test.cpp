/*
 * Drives the widener's window in its two uses, batch and interactive, and then the whole run
 * through run_tavimor. A ScopedDialogs object stands before each window is created, because a
 * batch window does its work, and may report an error, inside its constructor; it records the
 * texts shown and supplies the files chosen. The folder and name of the picture are globals that
 * outlive a window, so the tests check them beside the window's own state. Results are judged by
 * decoding the file written or listing the folder.
 */
#include "platform/core/paths.h"
#include "platform/testsupport/real_clicks.h"
#include "platform/testsupport/scripted_dialogs.h"
#include "platform/testsupport/test_paths.h"
#include "widener/partiel.h"
#include "widener/tests/fixture_pictures.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Hidden files are listed too, so a leftover .360_ temporary would make the comparisons fail.
QStringList files_in(const TempFolder& folder) {
    return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

TEST(Tpartiel, BatchUseWidensAtCreationWithoutShowing) {
    ScopedDialogs dialogs;
    TempFolder folder;
    write_fixture_jpeg(folder.file("part sud.jpg"), 100, 16);
    // Two arguments select batch use, and everything checked below has happened by the time the
    // constructor returns.
    Tpartiel w({folder.file("part sud.jpg"), "250"});
    EXPECT_TRUE(w.batchUse());
    EXPECT_TRUE(w.batchDone());
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.exitStatus(), 0);
    EXPECT_EQ(w.Label3->text(), folder.file("part sud.jpg"));
    EXPECT_EQ(w.Label4->text(), "250");
    // 100 px over 250 degrees give 144 columns, the same number that the decoded result must have.
    EXPECT_EQ(w.Label2->text(), "144");
    EXPECT_EQ(w.ProgressBar1->value(), 3);
    EXPECT_EQ(dossier_partiel, folder.path() + "/");
    EXPECT_EQ(nom_partiel, "part sud.jpg");
    EXPECT_EQ(decode_jpeg(folder.file("360_part sud.jpg")).width, 144);
    EXPECT_TRUE(dialogs->shown.empty());
}

TEST(Tpartiel, BatchFailureShowsTheErrorAndWritesNothing) {
    // The window's own reading of the extent, and one refusal of the widening: the
    // widening's failures and their messages are in widening_test.cpp.
    struct Case {
        const char* extent;
        const char* in_message;
    };
    const Case cases[] = {
        {"abc", "'abc' n'est pas une valeur entière correcte"},
        {"0", "supérieur à 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.extent);
        // Made anew for each case, so that exactly one error can be expected below.
        ScopedDialogs dialogs;
        TempFolder folder;
        write_fixture_jpeg(folder.file("p.jpg"), 200, 16);
        Tpartiel w({folder.file("p.jpg"), QString::fromUtf8(c.extent)});
        EXPECT_TRUE(w.batchUse());
        EXPECT_FALSE(w.batchDone());
        EXPECT_EQ(w.exitStatus(), 1);
        // The error must appear once, not once from the window and again from the widening. "abc"
        // is refused while the extent is read; "0" is a whole number and is refused later.
        const QStringList errors = dialogs->texts("error");
        ASSERT_EQ(errors.size(), 1);
        EXPECT_TRUE(errors[0].contains(QString::fromUtf8(c.in_message))) << errors[0].toStdString();
        EXPECT_EQ(files_in(folder), QStringList{"p.jpg"});
    }
}

// Tries zero, one and three arguments. The last set begins with a valid picture and extent, so
// only the count keeps it from being widened.
TEST(Tpartiel, OtherArgumentCountsOpenTheWindowIdle) {
    ProgramFolderCopy program;
    TempFolder folder;
    write_fixture_jpeg(folder.file("p.jpg"), 32, 16);
    const QStringList cases[] = {{}, {folder.file("p.jpg")}, {folder.file("p.jpg"), "180", "x"}};
    for (const auto& args : cases) {
        ScopedDialogs dialogs;
        Tpartiel w(args);
        EXPECT_FALSE(w.batchUse());
        EXPECT_EQ(dossier_partiel, program.path());
        EXPECT_EQ(w.jvspinEdit1->text(), "180");
        EXPECT_EQ(w.windowTitle(), "partiel");
        EXPECT_EQ(w.size(), QSize(812, 500));
        EXPECT_TRUE(dialogs->shown.empty());
    }
    // Checked after all the windows: neither the lone picture nor the set of three has produced a
    // result.
    EXPECT_EQ(files_in(folder), QStringList{"p.jpg"});
}

// The window's buttons under a real press and release of the mouse.
TEST(Tpartiel, EveryButtonClicksUnderTheMouse) {
    ProgramFolderCopy program;
    ScopedDialogs dialogs;
    Tpartiel w({});
    // The window has to be on screen to receive real mouse events; click() in the other tests
    // needs no such thing.
    w.show();
    const QList<QAbstractButton*> buttons = w.findChildren<QAbstractButton*>();
    // Button1 and pano. The fixed count keeps the test from passing on an empty list, and has to
    // be changed when a button is added.
    ASSERT_EQ(buttons.size(), 2);
    const QStringList missed = buttons_missing_a_real_click(buttons);
    EXPECT_TRUE(missed.isEmpty()) << missed.join(u'\n').toStdString();
}

TEST(Tpartiel, InteractiveOpenAndWidenTwice) {
    ScopedDialogs dialogs;
    TempFolder folder;
    write_fixture_jpeg(folder.file("a.jpg"), 32, 16);
    Tpartiel w({});

    // Cancelled: nothing changes; widening before any picture only says so.
    w.Button1->click();
    // No file was queued for the dialog, so no picture is open. The name global may still hold an
    // earlier test's picture, which must not count as opened here.
    w.pano->click();
    EXPECT_EQ(dialogs->texts("message"), QStringList{"Ouvrez d'abord une image."});
    EXPECT_EQ(files_in(folder), QStringList{"a.jpg"});

    // Queued before the click, because click() runs the handler, and with it the file dialog,
    // before it returns.
    dialogs->files.push_back(folder.file("a.jpg"));
    w.Button1->click();
    EXPECT_EQ(nom_partiel, "a.jpg");
    EXPECT_EQ(dossier_partiel, folder.path() + "/");
    EXPECT_EQ(w.jvimage1->size(), QSize(32, 16));
    EXPECT_FALSE(w.jvimage1->isVisible());

    w.jvspinEdit1->setText("120");
    w.pano->click();
    // 32 px over 120 degrees: 96 columns, with the picture's black half at 32 to 47.
    EXPECT_EQ(w.Label2->text(), "96");
    EXPECT_EQ(decode_jpeg(folder.file("360_a.jpg")).width, 96);

    // A second widening starts from a fresh white canvas: no trace of the first.
    w.jvspinEdit1->setText("240");
    w.pano->click();
    const DecodedPicture d = decode_jpeg(folder.file("360_a.jpg"));
    ASSERT_EQ(d.width, 48);
    // Over 240 degrees the canvas has 48 columns and the picture covers 8 to 39. Column 47 was
    // black in the first result, so a canvas carried over would show there.
    EXPECT_GE(d.grey(0, 8), 252);
    EXPECT_GE(d.grey(47, 8), 252);
    EXPECT_EQ(w.exitStatus(), 0);
    EXPECT_TRUE(dialogs->texts("error").isEmpty());

    // A picture that cannot be read keeps the one already open.
    folder.write("bad.jpg", "not a jpeg");
    dialogs->files.push_back(folder.file("bad.jpg"));
    w.Button1->click();
    EXPECT_EQ(dialogs->texts("error").size(), 1);
    // The name changes only for a picture that could be read, so pano would still widen a.jpg.
    EXPECT_EQ(nom_partiel, "a.jpg");
}

TEST(RunTavimor, ExitStatusTellsWhetherAResultWasWritten) {
    ScopedDialogs dialogs;
    TempFolder folder;
    write_fixture_jpeg(folder.file("p.jpg"), 32, 16);

    // No timer is needed here: a successful batch ends without showing the window, so nobody has
    // to close it.
    EXPECT_EQ(run_tavimor({folder.file("p.jpg"), "180"}), 0);
    EXPECT_TRUE(QFile::exists(folder.file("360_p.jpg")));

    // A failed batch leaves the window to the user; closing it ends with status 1.
    QTimer::singleShot(0, qApp, [] { QApplication::closeAllWindows(); });
    EXPECT_EQ(run_tavimor({folder.file("p.gif"), "180"}), 1);
    // The dialogs are shared by both runs, so this also shows that the successful one reported no
    // error.
    EXPECT_EQ(dialogs->texts("error").size(), 1);

    // A single-shot timer fires once, so each run that waits for the user needs its own, set
    // beforehand because run_tavimor returns only after the window is closed. Closing without
    // widening anything counts as status 1.
    QTimer::singleShot(0, qApp, [] { QApplication::closeAllWindows(); });
    EXPECT_EQ(run_tavimor({}), 1);
}

}  // namespace
