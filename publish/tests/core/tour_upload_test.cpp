// The automatic upload of the editor's upload list into pyftpdlib, compared file by file.
#include "ftp_peer.h"
#include "publish/core/tour_upload.h"
#include "publish/core/upload_list.h"

#include <QDir>
#include <QDirIterator>
#include <gtest/gtest.h>

#include <map>

namespace {

// Every file below a folder, by relative path, with its bytes.
std::map<QString, QByteArray> tree(const QString& root) {
    // The map sorts by relative path, so two trees compare equal whatever order the iterator walks
    // them in. A folder without files leaves no trace here.
    std::map<QString, QByteArray> files;
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        files[QDir(root).relativeFilePath(path)] = f.readAll();
    }
    return files;
}

// Gives each test a server, a client already standing in /www/tour and a local work folder. The
// remote side starts with keep.txt, which an upload must leave alone.
class TourUploadTest : public ::testing::Test {
protected:
    // The order matters: the file creates www/tour before the client enters it, and the server
    // must run before its port can be asked.
    void SetUp() override {
        remote.write("www/tour/keep.txt", "already there");
        server = std::make_unique<PyFtpd>(remote.path());
        client.connect_to("127.0.0.1", server->port(), PyFtpd::kUser, PyFtpd::kPassword);
        client.cwd("/www/tour");
    }
    // A working folder with every file the list names; bytes differ per file.
    void write_all(const QStringList& lines) {
        for (const QString& line : lines) {
            if (line.isEmpty()) continue;
            QDir().mkpath(QFileInfo(line).absolutePath());
            QFile f(line);
            f.open(QIODevice::WriteOnly);
            // The text names the full path and the filler repeats the path's length as a byte, so
            // files sent under each other's names show up in a comparison.
            f.write(("bytes of " + line).toUtf8() + QByteArray(1000, char(line.size())));
        }
    }
    // Computed anew at each call, because the work folder gathers the files of every tour kind
    // tried so far, as the remote one does.
    std::map<QString, QByteArray> expected(const TempFolder& folder) {
        auto files = tree(folder.path());
        files["keep.txt"] = "already there";
        return files;
    }
    QStringList memo_lines;
    std::function<void(const QString&)> memo = [this](const QString& l) { memo_lines << l; };
    // Members are destroyed from the last to the first, so the client goes before the server, and
    // the server before the folder it serves.
    TempFolder remote, work;
    std::unique_ptr<PyFtpd> server;
    FtpClient client;
};

TEST_F(TourUploadTest, EveryTourKindLandsFileByFileAndASecondRunReplacesThem) {
    const QString w = work.path();
    UploadTour t;
    t.dossier_travail = t.dossier_page = w;
    t.nom_tour = "salle";
    t.image_attente = "wait.jpg";
    t.image = "pano.jpg";
    t.chemin_image = w + "/panorama/pano.jpg";
    t.sons = {"s1.wav"};
    t.fichiers_zones = {"zone0.jpg"};
    t.boussole = true;
    t.image_boussole = "compass2.gif";
    for (auto [applet, genre, nb_roi] : {std::tuple{0, 0, 0}, std::tuple{2, 1, 3}, std::tuple{3, 2, 0}}) {
        t.choix_applet = applet;
        t.genre = genre;
        t.nb_roi = nb_roi;
        const QStringList lines = upload_list(t);
        ASSERT_GE(lines.size(), 8);
        write_all(lines);
        for (int run : {0, 1}) {
            memo_lines.clear();
            EXPECT_EQ(upload_tour(client, lines, memo), 0);
            EXPECT_EQ(tree(remote.file("www/tour")), expected(work)) << genre << " " << run;
            EXPECT_EQ(client.pwd(), "/www/tour");
            // The memo follows the sending order, not the list's: first the files beside the page,
            // then images, then panorama. With genre 2 the list has nine lines, the last two being
            // zone0.jpg and compass2.gif; these move up, and mid(5, 9 - 7) leaves pano.jpg and
            // s1.wav.
            EXPECT_EQ(memo_lines, QStringList{"creation des repertoires"} + lines.mid(0, 2) +
                                      // zone pictures lie beside the page
                                      QStringList{w + "/zone0.jpg"} + lines.mid(2, 3) + QStringList{w + "/images/compass2.gif"} +
                                      lines.mid(5, lines.size() - 7) + QStringList{upload_end_line(0)});
        }
    }
}

// A file that is not there, marked so in the shown list or not, is not sent and counts
// as failed; the others all go.
TEST_F(TourUploadTest, FailedFilesAreEachReportedAndCounted) {
    const QString w = work.path();
    const QStringList lines{w + "/ptviewer28.jar", w + "/t.htm", w + "/images/wait.jpg", w + "/images/missing.gif",
                            "", w + "/panorama/missing.jpg", w + "/panorama/pano.jpg"};
    write_all({lines[0], lines[1], lines[2], lines[6]});
    const QStringList shown = mark_missing(lines);
    EXPECT_EQ(shown[3], "Fichier manquant : " + lines[3]);
    EXPECT_EQ(shown.mid(0, 3), lines.mid(0, 3));
    // The marked list and the plain one must give the same count: a mark in front of the path
    // neither hides the failure nor adds a second one.
    EXPECT_EQ(upload_tour(client, shown, memo), 2);
    EXPECT_EQ(upload_tour(client, lines, memo), 2);
    for (int i : {3, 5}) {
        // Two, because the memo is kept across both uploads and each reports the file once.
        EXPECT_EQ(memo_lines.count(missing_file_line(lines[i])), 2);
        EXPECT_FALSE(QFile::exists(remote.file("www/tour/" + QDir(w).relativeFilePath(lines[i]))));
    }
    EXPECT_EQ(remote.read("www/tour/panorama/pano.jpg"), work.read("panorama/pano.jpg"));
    // Line 5 is empty: nothing is sent for it, and it is no failure.
    EXPECT_TRUE(memo_lines.contains(QString()));
    EXPECT_EQ(memo_lines.last(), upload_end_line(2));
    EXPECT_EQ(remote.read("www/tour/images/wait.jpg"), work.read("images/wait.jpg"));
    EXPECT_TRUE(QDir(remote.file("www/tour/panorama")).exists());
    EXPECT_EQ(client.pwd(), "/www/tour");
}

TEST_F(TourUploadTest, ImagesThatIsAFileSendsItsPicturesToTheStart) {
    // With a plain file in its place, the folder images can be neither made nor entered. Its
    // pictures then go to the folder the upload started in, and this counts as no failure.
    remote.write("www/tour/images", "a file");
    const QString w = work.path();
    const QStringList lines{"", w + "/t.htm", w + "/images/wait.jpg", w + "/images/control.gif",
                            w + "/images/compass.gif", w + "/panorama/pano.jpg"};
    write_all(lines);
    EXPECT_EQ(upload_tour(client, lines, memo), 0);
    EXPECT_TRUE(QFile::exists(remote.file("www/tour/wait.jpg")));
    EXPECT_TRUE(QFile::exists(remote.file("www/tour/panorama/pano.jpg")));
    EXPECT_EQ(upload_end_line(2), "Dépôt incomplet : 2 fichiers n'ont pas été déposés.");
}

}  // namespace

namespace {

TEST(TourUploadCancel, ACancelledFileCountsAsFailedAndTheRestIsSent) {
    TempFolder remote, work;
    PyFtpd server(remote.path());
    const QString w = work.path();
    const QStringList lines{w + "/j.jar", w + "/t.htm", w + "/images/wait.jpg", w + "/images/control.gif",
                            w + "/images/compass.gif", w + "/panorama/pano.jpg"};
    for (const QString& l : lines) work.write(QDir(w).relativeFilePath(l), QByteArray(4 * 1024 * 1024, 'x'));
    // The callback needs the client, but the client takes its events at construction, so the
    // pointer is filled in afterwards, before anything connects.
    FtpClient* self = nullptr;
    bool cancelled = false;
    FtpEvents events;
    events.work = [&](qint64) {
        // Without this guard every later file would be cancelled too, and the count would not stay
        // at 1.
        if (!cancelled) {
            cancelled = true;
            self->cancel();  // during the jar, the first file
        }
    };
    FtpClient client(events);
    self = &client;
    client.connect_to("127.0.0.1", server.port(), PyFtpd::kUser, PyFtpd::kPassword);
    QStringList memo;
    EXPECT_EQ(upload_tour(client, lines, [&](const QString& l) { memo << l; }), 1);
    EXPECT_TRUE(memo.contains(upload_failure_line(lines[0], "Transfert annulé.")));
    EXPECT_EQ(memo.last(), upload_end_line(1));
    // Full sizes show that the cancellation ends with its own file and does not cut the transfers
    // after it.
    for (const char* f : {"t.htm", "images/wait.jpg", "images/compass.gif", "panorama/pano.jpg"})
        EXPECT_EQ(remote.read(QString::fromUtf8(f)).size(), 4 * 1024 * 1024) << f;
    EXPECT_EQ(client.pwd(), "/");
}

}  // namespace
