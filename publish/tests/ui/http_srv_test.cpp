// The server window: its settings, the switch, and failures in the error box.
#include "platform/core/paths.h"
#include "platform/testsupport/scripted_dialogs.h"
#include "platform/testsupport/test_paths.h"
#include "publish/http_srv.h"

#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

// Body and status of a GET through curl.
QString curl_get(int port, const QString& path) {
    // Returns the body, a space and the status, such as "from a 200". The wait blocks the test's
    // thread without running its event loop, so the server has to answer without help from that
    // thread. The -g option makes curl take brackets and braces in the path literally.
    QProcess curl;
    curl.start("curl", {"-s", "-g", "-w", " %{http_code}", QStringLiteral("http://127.0.0.1:%1%2").arg(port).arg(path)});
    curl.waitForFinished(60000);
    return QString::fromUtf8(curl.readAllStandardOutput());
}

TEST(HttpSrv, CreatedHiddenAndStoppedWithoutARoot) {
    ProgramFolderCopy program;
    Thttp_srv w;
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(w.isWindow());
    EXPECT_EQ(w.windowTitle(), "serveur web");
    EXPECT_EQ(w.dossier_racine(), "");
    EXPECT_EQ(w.default_port(), 8080);
    EXPECT_FALSE(w.Active());
    // The global points to the window as soon as it is constructed.
    EXPECT_EQ(http_srv, &w);

    // Started before any working folder is known, it serves nothing of the program's folder.
    ScopedDialogs d;
    // The file has to exist, or the 404 below would prove nothing.
    ASSERT_TRUE(QFileInfo::exists(program.path() + "haut.txt"));
    // Port 0 lets the system pick a free one; listening_port then tells which.
    w.set_default_port(0);
    w.set_active(true);
    ASSERT_TRUE(w.Active());
    EXPECT_EQ(curl_get(w.listening_port(), "/haut.txt"), "The document requested is not availabe. 404");
    EXPECT_EQ(curl_get(w.listening_port(), "/"), "The document requested is not availabe. 404");
    w.set_active(false);
}

TEST(HttpSrv, SwitchServesTheCurrentRoot) {
    ScopedDialogs d;
    TempFolder a, b;
    a.write("salle.htm", "from a");
    b.write("salle.htm", "from b");
    Thttp_srv w;
    w.set_default_port(0);
    w.set_dossier_racine(a.path());
    w.set_active(true);
    ASSERT_TRUE(w.Active());
    const int port = w.listening_port();
    w.set_active(true);  // already listening: nothing happens
    EXPECT_EQ(w.listening_port(), port);
    EXPECT_EQ(curl_get(port, "/salle.htm"), "from a 200");

    // The root is changed while the server runs: the next request reads from b on the same port,
    // with no restart.
    w.set_dossier_racine(b.path());
    EXPECT_EQ(curl_get(port, "/salle.htm"), "from b 200");

    w.set_active(false);
    EXPECT_FALSE(w.Active());
    EXPECT_TRUE(d->texts().isEmpty());
}

TEST(HttpSrv, PortInUseShowsTheReasonAndStaysStopped) {
    ScopedDialogs d;
    Thttp_srv first;
    first.set_default_port(0);
    first.set_active(true);
    ASSERT_TRUE(first.Active());

    Thttp_srv second;
    // Takes the port the first window holds, so binding fails. The window stays inactive and the
    // reason goes to the error box.
    second.set_default_port(first.listening_port());
    second.set_active(true);
    EXPECT_FALSE(second.Active());
    EXPECT_EQ(d->texts("error"), QStringList{QStringLiteral("Could not bind socket 127.0.0.1:%1: Address already in use")
                                                  .arg(first.listening_port())});
}

}  // namespace
