// The built program, run as the editor runs it.
#include "platform/testsupport/test_paths.h"
#include "widener/core/single_instance.h"
#include "widener/tests/fixture_pictures.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

// A deadline against a hung program, not a measure of speed.
constexpr int kDeadlineMs = 120000;

// Gives each test its own runtime folder, shared by the test process and the program it starts.
// Both therefore use the same lock file, apart from that of any copy running on the machine.
class TavimorProcess : public testing::Test {
protected:
    void SetUp() override { qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit()); }
    void TearDown() override { qunsetenv("XDG_RUNTIME_DIR"); }

    // Runs the program to its end and returns its exit code, which means something only after a
    // normal exit, hence the check before it. Arguments go as a list with no shell between, and
    // the offscreen platform needs no display.
    int run(const QStringList& args) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_RUNTIME_DIR", runtime.path());
        env.insert("QT_QPA_PLATFORM", "offscreen");
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::ForwardedChannels);
        p.start(build_bin_dir() + "/tavimor", args);
        EXPECT_TRUE(p.waitForFinished(kDeadlineMs));
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        return p.exitCode();
    }

    TempFolder runtime;
    TempFolder folder;
};

TEST_F(TavimorProcess, BatchWritesTheResultAndEndsWithStatus0) {
    // Blanks and quotes reach the program untouched as one argument.
    const QString picture = folder.file("pano \"sud\" l'été.jpg");
    write_fixture_jpeg(picture, 64, 16);
    EXPECT_EQ(run({picture, "180"}), 0);
    const DecodedPicture d = decode_jpeg(folder.file("360_pano \"sud\" l'été.jpg"));
    EXPECT_EQ(d.width, 128);
    EXPECT_EQ(d.height, 16);
}

TEST_F(TavimorProcess, SecondCopyEndsAtOnceWithoutResult) {
    const QString picture = folder.file("p.jpg");
    write_fixture_jpeg(picture, 64, 16);
    // The lock is held by this process, so the program finds it taken and ends with 2, distinct
    // from the 0 of a written result and the 1 of a failure.
    SingleInstanceLock running("tavimor");  // the first copy
    ASSERT_TRUE(running.acquired());
    EXPECT_EQ(run({picture, "180"}), 2);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"p.jpg"});
}

}  // namespace
