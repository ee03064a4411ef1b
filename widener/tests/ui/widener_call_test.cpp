/*
 * Checks call_widener, which starts the widener as a separate process, waits for it and judges the
 * outcome by its exit and by the result file. Most tests put a shell script named tavimor in a
 * temporary program folder, so that each ending can be produced at will; the last runs the built
 * program. Two tests hold the script back until a file named go appears, which shows what happens
 * to the application's events while the call waits.
 */
#include "platform/core/paths.h"
#include "platform/testsupport/test_paths.h"
#include "widener/core/widener_call.h"
#include "widener/tests/fixture_pictures.h"

#include <QApplication>
#include <QFile>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using Status = WidenerOutcome::Status;

// Stand-in widener programs: small shell scripts in a temporary program folder.
class WidenerCall : public testing::Test {
protected:
    QString script(const QString& name, const QByteArray& body) { return program.folder().write_script(name, body); }

    // Waits for the file `go`, which only the caller's events make, then writes `result`;
    // gives up (and fails) if it never comes.
    QString waiting_widener(const QString& go, const QByteArray& result) {
        // Polls every 0.05 s and gives up with status 3 after about 2000 rounds, some 100 s, so a
        // test that never makes the file fails instead of hanging. The result goes beside the
        // picture, under the 360_ name the caller looks for.
        return script("tavimor",
                      "i=0; while [ ! -e \"" + go.toUtf8() + "\" ]; do i=$((i+1)); "
                      "[ $i -gt 2000 ] && exit 3; sleep 0.05; done\n"
                      "printf " + result + " > \"$(dirname \"$1\")/360_$(basename \"$1\")\"\n");
    }

    ProgramFolderCopy program;
    TempFolder pictures;
};

TEST_F(WidenerCall, ResultWrittenByTheWidenerIsTaken) {
    // Records its arguments and working folder, then writes the result.
    const QString widener = script("tavimor",
                                   "printf '%s\\n' \"$#\" \"$1\" \"$2\" \"$PWD/\" > \"$0.args\"\n"
                                   "d=$(dirname \"$1\"); b=$(basename \"$1\")\n"
                                   "printf new > \"$d/360_$b\"\n");
    // The program is looked up in the temporary program folder, where the script has just been
    // written.
    EXPECT_EQ(widener_program(), widener);
    const QString picture = pictures.file("pano \"sud\".jpg");
    const WidenerOutcome out = call_widener(widener_program(), picture, 200);
    EXPECT_EQ(out.status, Status::Done);
    EXPECT_EQ(out.message, "fin de création de l'image");
    EXPECT_EQ(out.result, pictures.file("360_pano \"sud\".jpg"));
    EXPECT_EQ(pictures.read("360_pano \"sud\".jpg"), "new");
    QFile args(widener + ".args");
    ASSERT_TRUE(args.open(QIODevice::ReadOnly));
    // The script prints one line per value: argument count, picture, extent, working folder. The
    // last newline leaves the empty string at the end; the quotes in the picture's name must
    // arrive unchanged.
    EXPECT_EQ(QString::fromUtf8(args.readAll()).split('\n'),
              (QStringList{"2", picture, "200", program.path(), ""}));
}

TEST_F(WidenerCall, NoNewResultIsAFailure) {
    struct Case {
        const char* name;
        QByteArray body;
        bool older_result;
        const char* in_message;
    };
    // Success takes both exit code 0 and a newly written result. A file written before exit 1 does
    // not count, nor does an older one left as it was after exit 0.
    const Case cases[] = {
        {"writes nothing", "exit 0\n", false, "absent"},
        {"leaves the older result", "exit 0\n", true, "renouvelé"},
        {"writes but fails", "d=$(dirname \"$1\"); printf x > \"$d/360_$(basename \"$1\")\"; exit 1\n", false, "code 1"},
        {"fails with an older result", "exit 2\n", true, "code 2"},
        {"is killed", "kill -9 $$\n", false, "anormalement"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const QString picture = folder.file("p.jpg");
        if (c.older_result) folder.write("360_p.jpg", "older");
        const WidenerOutcome out = call_widener(script("tavimor", c.body), picture, 180);
        EXPECT_EQ(out.status, Status::Failed);
        EXPECT_TRUE(out.message.startsWith("L'image à 360° n'a pas été créée")) << out.message.toStdString();
        EXPECT_TRUE(out.message.contains(QString::fromUtf8(c.in_message))) << out.message.toStdString();
        if (c.older_result) {
            // A failed call must not cost the user the result of an earlier run.
            EXPECT_EQ(folder.read("360_p.jpg"), "older");
        }
    }
}

TEST_F(WidenerCall, MissingProgramIsNotStarted) {
    const WidenerOutcome out = call_widener(program.path() + "absent", pictures.file("p.jpg"), 180);
    EXPECT_EQ(out.status, Status::NotStarted);
    EXPECT_EQ(out.message, "erreur au lancement de l'application externe");
}

TEST_F(WidenerCall, EventsAreServedDuringTheWait) {
    const QString widener = waiting_widener(pictures.file("go"), "new");
    // Fires only if events are processed during the wait. Were they blocked, go would never appear
    // and the script would end with 3.
    QTimer::singleShot(0, qApp, [&] { pictures.write("go", ""); });
    const WidenerOutcome out = call_widener(widener, pictures.file("p.jpg"), 180);
    EXPECT_EQ(out.status, Status::Done) << out.message.toStdString();
}

TEST_F(WidenerCall, EndingTheApplicationStopsTheWaitAndLetsTheWidenerRun) {
    const QString widener = waiting_widener(pictures.file("go"), "late");
    WidenerOutcome out;
    // The call has to start inside exec(), so that the inner timer's quit arrives while it is
    // waiting. It must then return by itself, or exec() could not end.
    QTimer::singleShot(0, qApp, [&] {
        QTimer::singleShot(0, qApp, [] { QCoreApplication::quit(); });
        out = call_widener(widener, pictures.file("p.jpg"), 180);
    });
    QApplication::exec();
    EXPECT_EQ(out.status, Status::Failed);
    EXPECT_TRUE(out.message.contains("toujours en cours"));
    // Still running: released, it writes its result once let go on.
    pictures.write("go", "");
    // The script outlives the call, so its result is awaited here by polling, for at most about
    // 100 s.
    for (int i = 0; i < 2000 && pictures.read("360_p.jpg").isEmpty(); ++i) QThread::msleep(50);
    EXPECT_EQ(pictures.read("360_p.jpg"), "late");
}

TEST_F(WidenerCall, RealWidenerProducesTheResult) {
    const QString picture = pictures.file("vue.jpg");
    write_fixture_jpeg(picture, 64, 16);
    TempFolder runtime;
    // The started program inherits this variable, so its lock lies in a folder of its own and a
    // copy already running cannot make it end early.
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    const WidenerOutcome out = call_widener(build_bin_dir() + "/tavimor", picture, 240);
    qunsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(out.status, Status::Done) << out.message.toStdString();
    // 64 px over 240 degrees: 64 * 360 / 240 = 96 columns.
    EXPECT_EQ(decode_jpeg(out.result).width, 96);
}

}  // namespace
