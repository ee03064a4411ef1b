// The preview in the user's browser, the code test, the server switch, the upload list
// and the internal browser, over a temporary working folder and a real local srv().
#include "editor/tests/ui/editor_fixture.h"

#include "picture/core/jpeg_stream.h"
#include "platform/web/browser_host.h"

#include "platform/core/text_lines.h"
#include "publish/ftp_form.h"
#include "publish/http_srv.h"

#include <QAction>
#include <QDir>
#include <QTcpServer>
#include <QTest>
#include <QUrl>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

// Drives the editor window the way a user does and checks what each way of showing a tour opens,
// which folder the local server serves, and what the upload list holds. The fixture leaves each
// test with a working folder, a tour named salle, a free port in the port box and the server
// switch untouched. Actions on the form then show up in desk (opened addresses, modal windows),
// dlg (message boxes) and the server's root folder. The editor, the working folder and the picture
// name are globals shared with the program, so a test may change them directly. This printer makes
// GoogleTest show a QString as quoted text in failure messages.
static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

class PreviewTest : public EditorTest {
protected:
    // A member, so it exists before SetUp runs and is destroyed only after TearDown has reset
    // ftp_form: the global never outlives the window it points to.
    Tftp_form ftp;
    QStringList memo_pendant;  // the FTP window's list while it was shown

    void SetUp() override {
        EditorTest::SetUp();
        ftp_form = &ftp;
        // Runs for whatever window desk shows; the cast keeps only the FTP one. Copying the lines
        // at that moment lets a test tell a list filled before the window opened from one filled
        // afterwards.
        desk->while_shown = [this](QWidget* w) {
            if (auto* f = qobject_cast<Tftp_form*>(w)) memo_pendant = f->Memo1->lines();
        };

        // The jar must match the applet chosen two lines below: index 2 goes with ptviewer25.jar,
        // as the upload table further down also expects.
        put_jar("ptviewer25.jar");
        start();
        f().choix_applet->setItemIndex(2);
        dlg->files = {work.path()};
        f().Button5->click();  // the working folder, as the user defines it
        f().Edit6->setText("salle");
        f().Edit7->setText("600");
        f().Edit8->setText("400");
        f().Edit10->setText("-180");
        f().Edit11->setText("180");
        // The picture is only named here, by the label and the globals; no pano.jpg is written. A
        // test that needs the file on disk creates it itself.
        f().Label16->setText("pano.jpg");
        panomode = 1;
        chemin_image = work.file("panorama/pano.jpg");
        f().JvSpinEdit4->setValue(free_port());
        // Drops any message raised while the tour was being set up, so that tests can count boxes
        // from zero.
        dlg->clear();
    }
    void TearDown() override {
        ftp_form = nullptr;
        EditorTest::TearDown();
    }

    TForm1& f() { return *form; }
    Thttp_srv& srv() { return *server; }
    // An ASSERT inside a helper leaves only the helper: if the server does not start, the failure
    // is recorded with the dialog texts, but the calling test goes on.
    void switch_on() {
        f().chk1->setChecked(true);
        ASSERT_TRUE(srv().Active()) << dlg->texts().join("\n").toStdString();
    }
    // The address expected when a page is opened from the disk, percent-encoded like the one
    // handed to the desktop.
    QString page_url(const QString& name) const {
        return QString::fromLatin1(QUrl::fromLocalFile(work.file(name + ".htm")).toEncoded());
    }
    // Comparing the result with an empty string checks that no error was shown and, on failure,
    // prints what was.
    QString errors() { return dlg->texts("error").join("\n"); }
};

TEST_F(PreviewTest, ThroughTheServerTheAddressNamesTheTourEncoded) {
    switch_on();
    const int port = f().JvSpinEdit4->value();
    const struct {
        QString nom;
        QString chemin;
        QString fichier;  // the page the export wrote
    } cases[] = {
        {"salle", "/salle.htm", "salle.htm"},
        {"ma salle", "/ma%20salle.htm", "ma salle.htm"},
        {"a+b", "/a%2Bb.htm", "a+b.htm"},
        {"été", "/%C3%A9t%C3%A9.htm", "été.htm"},
        {"", "/default.htm", "default.htm"},  // an empty name's files are "default"
    };
    // dlg is not cleared between the cases, so the single information box counted after the loop
    // shows that the four named tours raise none.
    for (const auto& c : cases) {
        desk->opened.clear();
        srv().set_dossier_racine("/elsewhere");  // as a test page leaves it
        // Hidden beforehand, so the last check of the loop catches a preview that brings the tab
        // back.
        f().PageControl1->setPageVisible(f().geoloc, false);
        f().Edit6->setText(c.nom);
        f().Visualiser2->trigger();
        EXPECT_EQ(errors(), "");
        EXPECT_EQ(desk->opened, QStringList{QString("http://127.0.0.1:%1%2").arg(port).arg(c.chemin)});
        EXPECT_TRUE(QFileInfo(work.file(c.fichier)).isFile()) << c.nom.toStdString();  // the page was written first
        EXPECT_EQ(srv().dossier_racine(), work.path());
        EXPECT_FALSE(f().PageControl1->pageVisible(6));  // the switch is off
    }
    // The empty name is told the name its files take.
    EXPECT_EQ(dlg->texts("information").size(), 1);
    EXPECT_TRUE(dlg->texts("information").value(0).contains(QString::fromUtf8("« default »")));
}

// The test pages are served from the program's "kalvennainfo" until a preview.
TEST_F(PreviewTest, TestPagesMoveTheServersRootUntilAPreview) {
    switch_on();
    const struct {
        int item;
        const char* path;
    } cases[] = {{8, "/controls1.htm"}, {9, "/controls1_b.htm"}};
    for (const auto& c : cases) {
        f().RadioGroup7->setItemIndex(c.item);
        // The preview at the end of the first round has put the root back on the working folder,
        // so the second round proves the move again for item 9.
        EXPECT_EQ(srv().dossier_racine(), program.path() + "kalvennainfo");
        ASSERT_TRUE(f().WebBrowser3->waitLoaded());
        EXPECT_EQ(f().WebBrowser3->url().toString(), QString("http://127.0.0.1:%1%2").arg(srv().listening_port()).arg(QString::fromUtf8(c.path)));
        EXPECT_TRUE(f().WebBrowser3->lastLoadSucceeded()) << c.path;
        // A finished load says nothing of scripts; finding DoEval shows that the page's own script
        // has run.
        EXPECT_TRUE(f().WebBrowser3->runScript("typeof DoEval == 'function'").toBool()) << c.path;
        f().Visualiser2->trigger();
        EXPECT_EQ(srv().dossier_racine(), work.path());
    }
    EXPECT_EQ(errors(), "");
}

TEST_F(PreviewTest, SwitchOffOpensThePageFile) {
    f().tester->click_from_code();
    EXPECT_EQ(errors(), "");
    EXPECT_EQ(desk->opened, QStringList{page_url("salle")});
    EXPECT_TRUE(QFileInfo(work.file("salle.htm")).isFile());
    EXPECT_FALSE(srv().Active());

    // The geolocation tab follows the switch: it was shown after every preview.
    EXPECT_FALSE(f().PageControl1->pageVisible(6));
    f().geocoder->setChecked(true);
    // Starts from a hidden tab, so that its return can only be the work of the preview that
    // follows.
    f().PageControl1->setPageVisible(6, false);
    f().tester->click_from_code();
    EXPECT_TRUE(f().PageControl1->pageVisible(6));
}

TEST_F(PreviewTest, SwitchOnWithoutAListeningServerSaysSoAndOpensTheFile) {
    // Port 0 lets the system pick a free port. The socket stays open until the end of the test, so
    // the editor's server cannot take that port.
    QTcpServer squatter;  // another program holds the port
    ASSERT_TRUE(squatter.listen(QHostAddress::LocalHost, 0));
    f().JvSpinEdit4->setValue(squatter.serverPort());
    f().chk1->setChecked(true);
    EXPECT_FALSE(srv().Active());
    EXPECT_EQ(dlg->texts("error").size(), 1);  // the failed start
    // The box stays ticked although nothing listens, so the preview has to go by the server's real
    // state and not by the box.
    EXPECT_TRUE(f().chk1->isChecked());
    dlg->clear();

    f().Visualiser2->trigger();
    EXPECT_EQ(errors(), "");
    EXPECT_EQ(dlg->texts("information"),
              QStringList{"Le serveur web local n'est pas actif : la page est ouverte depuis le disque."});
    EXPECT_EQ(desk->opened, QStringList{page_url("salle")});
}

TEST_F(PreviewTest, NoWorkingFolderOpensNothing) {
    // Undoes the folder chosen in SetUp. Both the preview and the code test must then give up
    // without an error box.
    dossier_travail.clear();
    f().Visualiser2->trigger();
    f().Button1->click_from_code();
    EXPECT_TRUE(desk->opened.isEmpty());
    EXPECT_EQ(errors(), "");
}

TEST_F(PreviewTest, CodeTestShowsTheSavedCodeAndWritesAMissingPage) {
    // No page yet: it is written, then opened.
    f().Button1->click_from_code();
    EXPECT_EQ(errors(), "");
    EXPECT_EQ(desk->opened, QStringList{page_url("salle")});
    EXPECT_TRUE(read_lines(work.file("salle.htm")).contains("<HTML>"));

    // Code saved from the "Code Html" page is what the test shows, from the disk.
    switch_on();
    // Stands for code the user edited and saved. Unlike the preview, the code test must not export
    // over an existing page, and it opens the file even with the server running.
    write_lines(work.file("salle.htm"), {"<p>mon code</p>"});
    desk->opened.clear();
    f().Button1->click_from_code();
    EXPECT_EQ(desk->opened, QStringList{page_url("salle")});
    EXPECT_EQ(read_lines(work.file("salle.htm")), QStringList{"<p>mon code</p>"});
    EXPECT_FALSE(f().PageControl1->pageVisible(6));
}

TEST_F(PreviewTest, SwitchOffAndOnPointsTheServerAtTheWorkingFolder) {
    switch_on();
    EXPECT_EQ(srv().dossier_racine(), work.path());
    TempFolder other;
    // The folder changes while the server is still running on the old one; switching on again must
    // pick up both the new folder and the new port.
    dossier_travail = other.path();
    f().chk1->setChecked(false);
    EXPECT_FALSE(srv().Active());
    const int port = free_port();
    f().JvSpinEdit4->setValue(port);
    f().chk1->setChecked(true);
    EXPECT_TRUE(srv().Active());
    EXPECT_EQ(srv().listening_port(), port);
    EXPECT_EQ(srv().dossier_racine(), other.path());
    EXPECT_EQ(errors(), "");
}

TEST_F(PreviewTest, UploadListForEachKindAndAppletVersion) {
    work.write("panorama/pano.ptv", "tiles");
    TempFolder sans_ptv;
    const QString w = work.path();
    // Strips count only for kind 1: with 4 strips the list ends with 1pano.jpg to 4pano.jpg, while
    // the other kinds give one line even with 5. With the box ticked, pano.ptv replaces pano.jpg,
    // but only if that file exists.
    const struct Case {
        int applet;
        int kind;
        bool ptv;
        bool ptv_present;
        int strips;
        QString jar;
        QStringList panorama;  // the lines after the five fixed ones, under "panorama/"
    } cases[] = {
        {0, 0, true, true, 5, "ptviewer28.jar", {"pano.ptv"}},
        {0, 0, true, false, 5, "ptviewer28.jar", {"pano.jpg"}},
        {1, 0, false, true, 5, "ptviewer21.jar", {"pano.jpg"}},
        {2, 1, false, true, 4, "ptviewer25.jar", {"1pano.jpg", "2pano.jpg", "3pano.jpg", "4pano.jpg"}},
        {3, 2, false, true, 5, "ptviewer254.jar", {"pano.jpg"}},
        {4, 2, false, true, 5, "ptviewer31.jar", {"pano.jpg"}},
    };
    for (const Case& c : cases) {
        f().choix_applet->setItemIndex(c.applet);
        f().RadioGroup1->setItemIndex(c.kind);
        f().nb_roi->setValue(c.strips);
        f().CheckBox15->setChecked(c.ptv);
        f().Label16->setText("pano.jpg");
        chemin_image = w + "/panorama/pano.jpg";
        // absent.ptv is never created, which forces the fallback to the plain picture.
        nom_ptv = c.ptv_present ? QStringLiteral("pano.ptv") : QStringLiteral("absent.ptv");
        dlg->clear();
        QStringList expected = {w + "/" + c.jar, w + "/salle.htm", w + "/images/wait.jpg",
                                w + "/images/control.gif", w + "/images/compass.gif"};
        for (const QString& p : c.panorama) expected << w + "/panorama/" + p;
        // A file that is not on disk is listed with a "Fichier manquant" prefix, so every expected
        // one is created first.
        for (const QString& p : expected)
            if (!QFile::exists(p)) work.write(QDir(w).relativeFilePath(p), "bytes");

        for (int fois = 0; fois < 2; ++fois) {  // rebuilt from nothing each time
            desk->modals.clear();
            f().upload_ftp->setEnabled(true);
            f().upload_ftp->trigger();
            EXPECT_EQ(errors(), "");
            EXPECT_EQ(ftp.Memo1->lines(), expected) << c.applet << " " << c.kind;
            EXPECT_EQ(memo_pendant, expected);
            EXPECT_EQ(desk->modals, QList<QWidget*>{&ftp});
        }
    }
}

TEST_F(PreviewTest, UploadListNamesTheFurtherFilesAfterThePlacedOnes) {
    f().choix_applet->setItemIndex(2);
    f().RadioGroup1->setItemIndex(1);
    f().nb_roi->setValue(4);
    liste_sons = QStringList{"vent.wav"};
    table_hotspots[0].type_info = 1;
    table_hotspots[0].texte_info = "porte.jpg";
    table_hotspots[0].type_lien = -1;
    // The last used index, not a count: 0 means that slot 0 is filled. The zone below works the
    // same way.
    dernier_hotspot = 0;
    zones_zoom[0].fichier = "detail.jpg";
    derniere_zone = 0;
    f().CheckBox8->setChecked(true);
    f().edit_compass->setText("rose.gif");
    dlg->clear();

    const QString w = work.path();
    const QStringList further{w + "/panorama/vent.wav", w + "/panorama/porte.jpg", w + "/detail.jpg", w + "/images/rose.gif"};
    // Of the four strips only the last is created, since its line alone is compared; the others
    // are merely counted.
    for (const QString& p : further + QStringList{w + "/panorama/4pano.jpg"}) work.write(QDir(w).relativeFilePath(p), "bytes");

    f().upload_ftp->setEnabled(true);  // as the final validation does
    f().upload_ftp->trigger();
    const QStringList lines = ftp.Memo1->lines();
    // Five fixed lines and four strips fill 0 to 8; the sound, the hotspot's picture, the zoom
    // picture and the compass follow at 9 to 12. The zoom picture lies directly in the working
    // folder, not under "panorama".
    ASSERT_EQ(lines.size(), 13) << lines.join("\n").toStdString();
    EXPECT_EQ(lines[8], w + "/panorama/4pano.jpg");
    EXPECT_EQ(lines.mid(9), further);
}

// After "Nouveau tour" the page of the new name was never written, and the sound kept
// from the tour before lies in another folder: both are shown missing, so the upload
// sends neither and counts them as failed.
TEST_F(PreviewTest, UploadListShowsTheFilesThatAreNotThere) {
    f().choix_applet->setItemIndex(2);
    liste_sons = QStringList{"vent.wav"};
    f().nouvelexercice2Click(f().nouvelexercice2);
    f().RadioGroup1->setItemIndex(2);
    f().Label16->setText("pano.jpg");
    const QString w = work.path();
    work.write("panorama/pano.jpg", "bytes");
    dlg->clear();

    f().upload_ftp->setEnabled(true);  // as the final validation does
    f().upload_ftp->trigger();
    const QStringList lines = ftp.Memo1->lines();
    // Five fixed lines, one picture for kind 2, then the sound, which the new tour has kept.
    ASSERT_EQ(lines.size(), 7) << lines.join("\n").toStdString();
    const QString page = w + "/" + f().Edit6->text() + ".htm";
    EXPECT_NE(f().Edit6->text(), "salle");
    EXPECT_EQ(lines[1], "Fichier manquant : " + page);
    EXPECT_EQ(lines[6], "Fichier manquant : " + w + "/panorama/vent.wav");
    for (int i : {0, 2, 3, 4, 5}) EXPECT_FALSE(lines[i].startsWith("Fichier manquant")) << lines[i].toStdString();
    EXPECT_EQ(lines[5], w + "/panorama/pano.jpg");
}

// The editor's own browser fetches the page, then its picture, from our srv().
TEST_F(PreviewTest, InternalBrowserLoadsThePageAndItsPicture) {
    {
        // The inner block destroys the writer before any page is loaded. The width of 48 is what
        // the browser must report at the end; each row holds 48 x 3 = 144 grey bytes.
        JpegWriter jpeg(work.file("panorama/pano.jpg"), 48, 16, 90);
        const std::vector<std::uint8_t> row(48 * 3, 128);
        for (int y = 0; y < 16; ++y) jpeg.writeRow(row.data());
        jpeg.finish();
    }
    f().Edit6->setText("ma salle+é");
    // The source is relative, so the same page finds its picture both through the server and from
    // the disk.
    f().description->setLines({R"(<img id="vue" src="panorama/pano.jpg">)"});
    f().f1Click(f().f1);
    ASSERT_EQ(errors(), "");

    const QString port = QString::number(f().JvSpinEdit4->value());
    const struct {
        bool serveur;
        QUrl adresse;
    } cases[] = {
        {true, QUrl("http://127.0.0.1:" + port + "/ma%20salle%2B%C3%A9.htm", QUrl::StrictMode)},
        {false, QUrl::fromLocalFile(work.file("ma salle+é.htm"))},
    };
    for (const auto& c : cases) {
        if (c.serveur) switch_on();
        else f().chk1->setChecked(false);
        // A wrong root on purpose: showing the page must restore the working folder, even when the
        // server is switched off.
        srv().set_dossier_racine("/elsewhere");
        f().montre_page_navigateur();
        EXPECT_EQ(srv().dossier_racine(), work.path());
        BrowserHost* b = f().navigateur_interne();
        ASSERT_TRUE(b->waitLoaded());
        EXPECT_TRUE(b->lastLoadSucceeded()) << c.serveur;
        EXPECT_EQ(b->url().toString(QUrl::FullyDecoded).toStdString(), c.adresse.toString(QUrl::FullyDecoded).toStdString());
        if (c.serveur) {
            // The comparison above formats both addresses alike, so the exact escapes are checked
            // here on the path alone.
            EXPECT_EQ(b->url().path(QUrl::FullyEncoded), "/ma%20salle%2B%C3%A9.htm");
        }
        // The picture came through too: the browser knows its size.
        EXPECT_TRUE(QTest::qWaitFor([b] { return b->runScript("document.getElementById('vue').complete").toBool(); }));
        // An image that failed to load also counts as complete; only the width of 48 proves that
        // the picture arrived.
        EXPECT_EQ(b->runScript("document.getElementById('vue').naturalWidth").toInt(), 48) << c.serveur;
    }
    f().navigateur_vide();
    ASSERT_TRUE(f().navigateur_interne()->waitLoaded());
    EXPECT_EQ(f().navigateur_interne()->url().toString(), "about:blank");
    EXPECT_EQ(errors(), "");
}

}  // namespace
