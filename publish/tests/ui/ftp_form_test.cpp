// The FTP window against pyftpdlib on 127.0.0.1: the site list and its passwords, the
// connection's folders, the remote list, the automatic upload, the manual commands and
// the drag rules, on the offscreen platform.
#include "platform/core/text_lines.h"
#include "platform/ui/gradient_panel.h"
#include "platform/testsupport/scripted_dialogs.h"
#include "platform/testsupport/test_paths.h"
#include "publish/core/site_book.h"
#include "publish/ftp_form.h"
#include "publish/tests/core/ftp_peer.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QListWidget>
#include <QSet>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

// Googletest finds this by argument-dependent lookup, so it stands in QString's own global
// namespace and not in the anonymous one below. It makes a failed comparison print readable text.
static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// A store in memory that may refuse every write.
class MemoryStore : public CredentialStore {
public:
    // The map is borrowed and must outlive the store. Because it belongs to the caller, a test can
    // read what was saved, and a new store can take over the same content.
    explicit MemoryStore(bool works, std::map<QString, QString>* saved) : works_(works), saved_(saved) {}
    std::optional<QString> read(const QString& server, const QString& user) override {
        auto it = saved_->find(server + "/" + user);
        if (it == saved_->end()) return std::nullopt;
        return it->second;
    }
    // A refusing store leaves the map untouched and says so by returning false. Reading works in
    // either mode.
    bool write(const QString& server, const QString& user, const QString& password) override {
        if (works_) (*saved_)[server + "/" + user] = password;
        return works_;
    }

private:
    bool works_;
    std::map<QString, QString>* saved_;
};

// Serves the window's events until its operations and their results are through.
void settle(Tftp_form& w) {
    // Waits at most 3000 times 10 ms, about 30 seconds, and ends as soon as the window is idle. A
    // stuck operation thus fails the test instead of hanging it.
    for (int i = 0; i < 3000 && w.busy(); ++i) QTest::qWait(10);
    // One more round delivers results that were queued when the window stopped being busy.
    QCoreApplication::processEvents();
    ASSERT_FALSE(w.busy());
}

// One text per row, the name and the second column joined by a space. An empty second column
// therefore leaves a trailing space, which expected values must include.
QStringList rows(const Tftp_form& w) {
    QStringList r;
    for (int i = 0; i < w.ListView1->topLevelItemCount(); ++i)
        r << w.ListView1->topLevelItem(i)->text(0) + " " + w.ListView1->topLevelItem(i)->text(1);
    return r;
}

void select_remote(Tftp_form& w, const QStringList& names) {
    for (int i = 0; i < w.ListView1->topLevelItemCount(); ++i) {
        QTreeWidgetItem* it = w.ListView1->topLevelItem(i);
        // Setting the state of each row also clears rows left selected by an earlier call.
        it->setSelected(names.contains(it->text(0)));
        // The first name also becomes the current row. NoUpdate keeps this from changing the
        // selection just made; value(0) gives an empty string when no name was passed.
        if (it->text(0) == names.value(0)) w.ListView1->setCurrentItem(it, 0, QItemSelectionModel::NoUpdate);
    }
}

// Gives each test a copy of the program folder, recorded dialogs, a password store in memory and a
// running server. The login folder /home/kal differs from the root, so a test can tell which of
// them the window went to.
class FtpFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The store is replaced before a test opens a window, so passwords go to the map and not
        // to the store that was set before. That one is kept and put back by TearDown.
        old_store = set_credential_store(std::make_unique<MemoryStore>(true, &saved));
        // 2047 is the last size that still rounds down to 1 Ko: 2047 / 1024 = 1.
        remote.write("www/tour/a.htm", QByteArray(2047, 'a'));
        remote.write("www/tour/b.txt", QByteArray(12, 'b'));
        remote.write("www/tour/images/x.gif", "x");
        remote.write("home/kal/here.txt", "h");
        server = std::make_unique<PyFtpd>(remote.path(), "/home/kal");
        // A line of sites.txt holds server, user, password and port, separated by bars. It can
        // only be built once the server runs, since the port comes from it.
        line = "127.0.0.1|" + PyFtpd::kUser + "|" + PyFtpd::kPassword + "|" + QString::number(server->port());
    }
    void TearDown() override { set_credential_store(std::move(old_store)); }
    // Call this before creating the window, which reads the list when it is constructed.
    void write_sites(const QStringList& lines) { write_lines(program.path() + "sites.txt", lines); }
    void connect_window(Tftp_form& w) {
        w.Connexion1->trigger();
        settle(w);
        // A failed ASSERT leaves only this helper, not the calling test. The memo's text is added
        // so that the server's replies appear in the failure.
        ASSERT_TRUE(w.connected()) << w.Memo2->lines().join("\n").toStdString();
    }

    ProgramFolderCopy program;
    ScopedDialogs dialogs;
    std::map<QString, QString> saved;
    std::unique_ptr<CredentialStore> old_store;
    TempFolder remote, local;
    // Declared after the remote folder, so it is destroyed first and stops before its files go
    // away.
    std::unique_ptr<PyFtpd> server;
    QString line;
};

TEST_F(FtpFormTest, ClearPasswordOfAnOldListMovesIntoTheStoreAndConnects) {
    write_sites({line});
    Tftp_form w;
    EXPECT_EQ(w.outListBox1->count(), 1);
    EXPECT_EQ(w.Label9->text(), "127.0.0.1");
    EXPECT_EQ(w.ftp_port(), server->port());
    EXPECT_TRUE(w.has_password(PyFtpd::kPassword));
    connect_window(w);
    w.close();
    const QByteArray file = program.folder().read("sites.txt");
    // The password field is written empty but its bars stay, so the port keeps its place as the
    // fourth field.
    EXPECT_EQ(file, "127.0.0.1|kal||" + QByteArray::number(server->port()) + "\r\n");
    EXPECT_EQ(saved["127.0.0.1/kal"], PyFtpd::kPassword);
    EXPECT_TRUE(dialogs->texts().isEmpty());

    // Chosen again after a restart: the password comes from the store.
    w.Dconnexion1->trigger();
    settle(w);
    // The file no longer holds the password at this point, so the second window can only have it
    // from the store.
    Tftp_form again;
    EXPECT_TRUE(again.has_password(PyFtpd::kPassword));
    EXPECT_TRUE(again.passwd->echoMode() == QLineEdit::Password);
}

TEST_F(FtpFormTest, AFailingStoreKeepsThePasswordForTheSessionAndTellsOnce) {
    // Replaces the store set by SetUp. old_store still holds the one from before the test, so
    // TearDown restores the right one.
    set_credential_store(std::make_unique<MemoryStore>(false, &saved));
    Tftp_form w;
    w.sites->trigger();
    w.serveur->setText("127.0.0.1");
    w.user->setText(PyFtpd::kUser);
    w.passwd->setText(PyFtpd::kPassword);
    w.port->setText(QString::number(server->port()));
    w.Button2->click();
    EXPECT_FALSE(w.Panel4->isVisibleTo(&w));
    // The window is closed twice because each closing may try to save again; the user must still
    // be told just once.
    w.close();
    w.close();
    EXPECT_EQ(dialogs->texts("information").size(), 1);
    const QByteArray file = program.folder().read("sites.txt");
    EXPECT_FALSE(file.contains("ss w"));
    EXPECT_EQ(file, "127.0.0.1|kal||" + QByteArray::number(server->port()) + "\r\n");
    // The list in memory keeps the password that the file lacks. Without it the connection below
    // would have none to send.
    EXPECT_EQ(liste_sites, QStringList{line});  // the only copy, in memory
    connect_window(w);
    // The memo shows the exchange with the server, and neither the password command nor the
    // password may appear in it.
    for (const QString& l : w.Memo2->lines()) EXPECT_FALSE(l.contains("PASS") || l.contains(PyFtpd::kPassword));
}

TEST_F(FtpFormTest, SitesWithBarsOrBadPortsAreNotAdded) {
    Tftp_form w;
    w.sites->trigger();
    // A bar inside a field would split the saved line in the wrong places, as "a|b" would turn
    // into a server and a user. The last entry has no bar but a port that is not a number.
    for (auto [srv, usr, prt] : {std::tuple{"a|b", "u", "21"}, std::tuple{"h", "u|v", "21"}, std::tuple{"h", "u", "2|1"},
                                 std::tuple{"h", "u", "x21"}}) {
        w.serveur->setText(QString::fromUtf8(srv));
        w.user->setText(QString::fromUtf8(usr));
        w.port->setText(QString::fromUtf8(prt));
        w.Button2->click();
        // The panel stays open after a refusal, so the entry can be corrected.
        EXPECT_TRUE(w.Panel4->isVisibleTo(&w)) << srv << usr << prt;
    }
    EXPECT_EQ(w.outListBox1->count(), 0);
    // The counts add up over the whole loop: four refusals, three told by a message box and one by
    // an error box.
    EXPECT_EQ(dialogs->texts("message").size(), 3);
    EXPECT_EQ(dialogs->texts("error").size(), 1);
}

TEST_F(FtpFormTest, FoldersOfTheConnectionAndTheRemoteList) {
    write_sites({line});
    Tftp_form w;
    // Disconnected: only these act.
    EXPECT_TRUE(w.Connexion1->isEnabled());
    // Renaming is enabled in a window that has not connected yet, but disabled after a
    // disconnection, as checked further down.
    EXPECT_TRUE(w.renommer->isEnabled());
    for (QAction* a : {w.Dposerlepanorama1, w.mkdir, w.Supprimer1, w.Dconnexion1, w.Annulerloprationencours1})
        EXPECT_FALSE(a->isEnabled());
    EXPECT_FALSE(w.envoyer->isEnabled());
    // The first connection goes to the root, not to the login folder.
    connect_window(w);
    EXPECT_EQ(w.Label1->text(), "Répertoire : Vous êtes à la racine du site.");
    EXPECT_FALSE(w.Connexion1->isEnabled());
    EXPECT_TRUE(w.Dconnexion1->isEnabled() && w.envoyer->isEnabled() && w.Button3->isEnabled());
    select_remote(w, {"www"});
    w.ListView1DblClick(w.ListView1);
    // Each double click starts an operation that refills the list, so the next row can only be
    // selected once it is through.
    settle(w);
    select_remote(w, {"tour"});
    w.ListView1DblClick(w.ListView1);
    settle(w);
    // The folder comes first and has a word in place of a size. 12 bytes are shown as such, while
    // 2047 become 1 Ko.
    EXPECT_EQ(rows(w), (QStringList{"images Répertoire", "b.txt 12 Octets", "a.htm 1 Ko"}));
    EXPECT_EQ(w.Label1->text(), "Répertoire : /www/tour");
    EXPECT_EQ(w.ComboBox1->currentText(), "/www/tour");
    // A file cannot be entered: the folder is listed again.
    select_remote(w, {"a.htm"});
    w.ListView1DblClick(w.ListView1);
    settle(w);
    EXPECT_EQ(dernier_dossier_ftp, "/www/tour");
    // Disconnected and connected again: back to the folder listed last.
    w.Dconnexion1->trigger();
    settle(w);
    EXPECT_FALSE(w.renommer->isEnabled());
    // Disconnecting empties the list but keeps the folder in the label, and the next connection
    // returns there.
    EXPECT_EQ(w.ListView1->topLevelItemCount(), 0);
    EXPECT_EQ(w.Label1->text(), "Répertoire : /www/tour");
    connect_window(w);
    EXPECT_EQ(w.Label1->text(), "Répertoire : /www/tour");
    w.Remonterunniveau1->trigger();
    settle(w);
    EXPECT_EQ(dossier_ftp_courant, "/www");
    // Covers the whole test: even the double click on a file, which the server cannot enter,
    // brought no error box.
    EXPECT_TRUE(dialogs->texts("error").isEmpty());
}

TEST_F(FtpFormTest, WrongPasswordTurnsTheStatusRed) {
    // The password in the list is wrong on purpose, while server, user and port are right, so the
    // login itself is what fails.
    write_sites({"127.0.0.1|kal|wrong|" + QString::number(server->port())});
    Tftp_form w;
    w.Connexion1->trigger();
    settle(w);
    EXPECT_FALSE(w.connected());
    EXPECT_EQ(w.Memo2->palette().color(QPalette::Base), QColor(Qt::red));
    // 530 is the FTP reply for a refused login. It must be the last line, with nothing written
    // after it.
    EXPECT_TRUE(w.Memo2->lines().last().startsWith("530"));
    EXPECT_TRUE(w.Connexion1->isEnabled());
}

TEST_F(FtpFormTest, AutomaticUploadOfTheListAndEveryManualCommand) {
    write_sites({line});
    Tftp_form w;
    connect_window(w);
    const QStringList files{"ptviewer28.jar",     "t.htm", "images/wait.jpg", "images/control.gif",
                            "images/compass.gif", "panorama/pano.jpg"};
    QStringList lines;
    for (const QString& f : files) {
        local.write("w/" + f, "bytes of " + f.toUtf8());
        lines << local.file("w/" + f);
    }
    w.Memo1->setLines(lines);
    w.Button3->click();
    settle(w);
    // The connection stands at the root, so the uploaded paths are relative to it and images and
    // panorama appear beside www and home.
    for (const QString& f : files) EXPECT_EQ(remote.read(f), local.read("w/" + f)) << f.toStdString();
    // Folders are listed before files, so the first four rows are all of them. They are sorted
    // here because their order among themselves is not what is tested.
    QStringList folders = rows(w).mid(0, 4);
    folders.sort();
    EXPECT_EQ(folders, (QStringList{"home Répertoire", "images Répertoire", "panorama Répertoire", "www Répertoire"}));
    EXPECT_TRUE(w.Memo2->lines().contains("Dépôt terminé : tous les fichiers sont en ligne."));

    // Envoyer into the folder of ComboBox1, one "/" between folder and name.
    w.set_dossier_local(local.file("w"));
    // The row must exist, since first() on an empty list is an error; set_dossier_local has just
    // filled Shell1 from the folder.
    w.Shell1->findItems("t.htm", Qt::MatchExactly).first()->setSelected(true);
    w.ComboBox1->setEditText("/www");
    w.envoyer->click();
    settle(w);
    EXPECT_EQ(remote.read("www/t.htm"), QByteArray("bytes of t.htm"));
    // recevoir: a refused fetch leaves the local file; a good one replaces it.
    select_remote(w, {"t.htm"});
    w.ComboBox1->setEditText("/nothing");
    // Different bytes on each side tell the cases apart: "mine" must survive the refused fetch,
    // and "theirs" must arrive with the good one.
    local.write("w/t.htm", "mine");
    w.recevoir->click();
    settle(w);
    EXPECT_EQ(local.read("w/t.htm"), QByteArray("mine"));
    EXPECT_EQ(dialogs->texts("error").size(), 1);
    // For the root, the path must come out as /t.htm, without a second slash between folder and
    // name.
    w.ComboBox1->setEditText("/");
    remote.write("t.htm", "theirs");
    w.recevoir->click();
    settle(w);
    EXPECT_EQ(local.read("w/t.htm"), QByteArray("theirs"));
    // Make a folder, rename, delete at the root.
    w.mkdir->trigger();
    w.Edit1->setText("neuf");
    w.Button4->click();
    settle(w);
    EXPECT_FALSE(w.Panel5->isVisibleTo(&w));
    EXPECT_TRUE(QDir(remote.file("neuf")).exists());
    select_remote(w, {"t.htm"});
    w.renommer->trigger();
    EXPECT_EQ(w.Edit2->text(), "t.htm");
    w.Edit2->setText("u.htm");
    w.Button5->click();
    settle(w);
    EXPECT_TRUE(QFile::exists(remote.file("u.htm")));
    // Finding u.htm in the list relies on the rename having refreshed it; otherwise nothing would
    // be selected and nothing deleted.
    select_remote(w, {"u.htm"});
    w.Supprimer1->trigger();
    settle(w);
    EXPECT_FALSE(QFile::exists(remote.file("u.htm")));
    EXPECT_TRUE(dialogs->texts("message").isEmpty());
    select_remote(w, {"neuf"});
    w.Supprimer1->trigger();
    settle(w);
    // Deleting acts on files only. With a folder selected the user gets this message, and the
    // check before the selection shows that the file's deletion gave none.
    EXPECT_EQ(dialogs->texts("message"), QStringList{"Veuillez sélectionner un fichier"});
    EXPECT_TRUE(w.Memo2->lines().contains("Suppression en cours de u.htm"));
}

TEST_F(FtpFormTest, DropsAndTheirRules) {
    write_sites({line});
    Tftp_form w;
    // Not connected: every drag is accepted, and its drop does nothing.
    for (QObject* source : {static_cast<QObject*>(w.Shell1), static_cast<QObject*>(w.ListView1), static_cast<QObject*>(&w)})
        for (QObject* target : {static_cast<QObject*>(w.Shell1), static_cast<QObject*>(w.ListView1)})
            EXPECT_TRUE(w.accepts_drag(source, target));
    connect_window(w);
    EXPECT_TRUE(w.accepts_drag(w.Shell1, w.ListView1));
    EXPECT_TRUE(w.accepts_drag(w.ListView1, w.Shell1));
    // Once connected, a drag must go from one list to the other. Within one list, or from another
    // widget, it is refused.
    EXPECT_FALSE(w.accepts_drag(w.ListView1, w.ListView1));
    EXPECT_FALSE(w.accepts_drag(w.Shell1, w.Shell1));
    EXPECT_FALSE(w.accepts_drag(&w, w.ListView1));

    local.write("a.bin", "aaa");
    local.write("empty.bin", "");
    local.write("b.bin", "bbb");
    QDir().mkpath(local.file("folder"));
    // The empty file and the folder stand between two good files, so b.bin arrives only if the
    // loop goes on after each of them.
    w.envoie_selection({local.file("a.bin"), local.file("empty.bin"), local.file("folder"), local.file("b.bin")});
    settle(w);
    EXPECT_EQ(remote.read("a.bin"), QByteArray("aaa"));
    EXPECT_EQ(remote.read("b.bin"), QByteArray("bbb"));
    EXPECT_FALSE(QFile::exists(remote.file("empty.bin")));
    const QStringList memo = w.Memo2->lines();
    EXPECT_TRUE(memo.contains("Transfert Complet : a.bin"));
    EXPECT_TRUE(memo.contains("Transfert Complet : b.bin"));
    EXPECT_TRUE(memo.contains("Transfert impossible d'un fichier de 0 octet"));
    EXPECT_TRUE(memo.contains("Echec de l'opération !"));
    EXPECT_TRUE(w.connected());

    // Fetch: stops at a folder row, without the end line.
    TempFolder into;
    // Unlike the upload above, a fetch ends at the first row it cannot take: a.bin arrives, www
    // stops the loop, and b.bin is not reached.
    w.recoit_selection({"a.bin", "www", "b.bin"}, into.path());
    settle(w);
    EXPECT_EQ(into.read("a.bin"), QByteArray("aaa"));
    EXPECT_FALSE(QFile::exists(into.file("b.bin")));
    // This must be checked before the next fetch, because the memo keeps its lines and that fetch
    // adds the end line.
    EXPECT_FALSE(w.Memo2->lines().contains("Opération terminée"));
    w.recoit_selection({"a.bin", "b.bin"}, into.path());
    settle(w);
    EXPECT_EQ(into.read("b.bin"), QByteArray("bbb"));
    EXPECT_TRUE(w.Memo2->lines().contains("Opération terminée"));
}

// Every row of one extension shows the one icon made for it, whatever its case; folders
// share theirs.
TEST_F(FtpFormTest, OneIconPerExtensionSharedByItsRows) {
    for (const char* f : {"a.jpg", "b.jpg", "c.JPG", "d.htm", "e.htm", "noext"}) remote.write(QString::fromUtf8(f), "x");
    write_sites({line});
    Tftp_form w;
    connect_window(w);
    // Copies of one icon share a cache key, so the size of a set is the number of different icons
    // shown for that kind.
    std::map<QString, QSet<qint64>> keys;  // by extension, or "dir"
    for (int i = 0; i < w.ListView1->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* it = w.ListView1->topLevelItem(i);
        const QString name = it->text(0);
        // Without a dot lastIndexOf gives -1, and mid(0) then returns the whole name, so "noext"
        // is a kind of its own. Lower case puts c.JPG with the other two.
        const QString kind = it->text(1) == "Répertoire" ? "dir" : name.mid(name.lastIndexOf('.') + 1).toLower();
        keys[kind] << it->icon(0).cacheKey();
    }
    EXPECT_EQ(keys.size(), 4u);  // dir, jpg, htm, noext
    for (const auto& [kind, k] : keys) EXPECT_EQ(k.size(), 1) << kind.toStdString();
}

// "Renommer" and its "OK" act on the selected row only: the current row alone is none.
TEST_F(FtpFormTest, RenameWithNoSelectedRowDoesNothing) {
    remote.write("a.txt", "a");
    write_sites({line});
    Tftp_form w;
    connect_window(w);
    select_remote(w, {"a.txt"});
    w.renommer->trigger();
    EXPECT_TRUE(w.Panel6->isVisibleTo(&w));
    w.ListView1->clearSelection();
    // Makes sure the test has its case: the row is no longer selected but is still the current
    // one.
    ASSERT_NE(w.ListView1->currentItem(), nullptr);
    w.Edit2->setText("b.txt");
    w.Button5->click();
    settle(w);
    EXPECT_TRUE(QFile::exists(remote.file("a.txt")));
    EXPECT_FALSE(QFile::exists(remote.file("b.txt")));
    EXPECT_TRUE(rows(w).contains("a.txt 1 Octets"));
    // Hidden by hand, since the OK that did nothing left it open. Only then can the next check
    // show that the command does not open it.
    w.Panel6->hide();
    w.renommer->trigger();
    EXPECT_FALSE(w.Panel6->isVisibleTo(&w));
}

// A drop upload whose connection cannot be made again reports each row and goes on
// with the next; the window then shows the connection lost, without an error box.
TEST_F(FtpFormTest, DropUploadGoesOnAfterAFailedReconnection) {
    write_sites({line});
    Tftp_form w;
    connect_window(w);
    for (const char* f : {"a.bin", "b.bin", "c.bin"}) local.write(QString::fromUtf8(f), "bytes");
    // The window is not told and still counts as connected, so the loss is first noticed by the
    // upload.
    server.reset();  // the host goes away
    w.envoie_selection({local.file("a.bin"), local.file("b.bin"), local.file("c.bin")});
    settle(w);
    // One line per file: the first failure must not end the loop, nor may a file be reported
    // twice.
    EXPECT_EQ(w.Memo2->lines().count("Echec de l'opération !"), 3) << w.Memo2->lines().join("\n").toStdString();
    EXPECT_EQ(w.Memo2->palette().color(QPalette::Base), QColor(Qt::red));
    EXPECT_FALSE(w.connected());
    EXPECT_TRUE(w.Connexion1->isEnabled());
    EXPECT_TRUE(dialogs->texts("error").isEmpty()) << dialogs->texts("error").join("\n").toStdString();
}

// "Déconnexion" during an automatic upload: the file in transfer ends, the rest is not
// sent, and nothing of the upload reaches the window afterwards (its listing above all).
TEST_F(FtpFormTest, DisconnectingStopsTheAutomaticUploadAndDropsItsAnswers) {
    // Set before the server starts, because a child process takes its environment at that moment,
    // and removed right after so that later servers run without the limit.
    qputenv("KAL_READ_LIMIT", "100000");
    server = std::make_unique<PyFtpd>(remote.path(), "/home/kal");
    qunsetenv("KAL_READ_LIMIT");
    // The new server has its own port, so the line built by SetUp would lead to the wrong one.
    line = "127.0.0.1|" + PyFtpd::kUser + "|" + PyFtpd::kPassword + "|" + QString::number(server->port());
    write_sites({line});
    Tftp_form w;
    connect_window(w);
    QStringList lines;
    for (const char* f : {"j.jar", "t.htm", "images/w.jpg", "images/c.gif", "images/k.gif", "panorama/p.jpg"}) {
        local.write(QString("w/") + QString::fromUtf8(f), QByteArray(1024 * 1024, 'x'));
        lines << local.file(QString("w/") + QString::fromUtf8(f));
    }
    w.Memo1->setLines(lines);
    w.Button3->click();
    // The first path in the memo shows that the upload has begun. Disconnecting earlier would test
    // a job that had not started.
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.Memo2->lines().contains(lines[0]); }, 10000));
    w.Dconnexion1->trigger();
    // Taken right after the trigger and before further events are served, so that whatever the
    // upload still reports lies beyond this index.
    const int memo_after = w.Memo2->lines().size();
    settle(w);
    EXPECT_EQ(w.ListView1->topLevelItemCount(), 0);
    EXPECT_FALSE(w.connected());
    EXPECT_TRUE(w.Connexion1->isEnabled());
    EXPECT_FALSE(QFile::exists(remote.file("panorama/p.jpg")));
    EXPECT_TRUE(w.Memo3->lines().isEmpty());
    const QStringList later = w.Memo2->lines().mid(memo_after);
    // Neither a failed file nor the closing summary may show up, although the upload was cut
    // short.
    for (const QString& l : later) EXPECT_FALSE(l.startsWith("Echec") || l.startsWith("Dépôt")) << l.toStdString();
    EXPECT_TRUE(dialogs->texts("error").isEmpty()) << dialogs->texts("error").join("\n").toStdString();
    // The connection works again.
    connect_window(w);
    EXPECT_TRUE(rows(w).contains("www Répertoire"));
}

// An error that no operation expects still reaches the user, and the window is not left
// busy.
TEST(FtpFormJobs, AnUnexpectedErrorReachesTheErrorBoxAndFreesTheWindow) {
    ProgramFolderCopy program;
    ScopedDialogs dialogs;
    Tftp_form w;
    // No connection is needed: run hands a job to the window, and this one fails before using the
    // client.
    w.run([](FtpClient&) { throw std::runtime_error("plus de mémoire"); });
    bool after = false;
    // The second job proves that the queue goes on after the failure. It writes to a local
    // variable, so settle must finish before the test ends.
    w.run([&](FtpClient&) { after = true; });
    settle(w);
    EXPECT_EQ(dialogs->texts("error"), QStringList{"plus de mémoire"});
    EXPECT_TRUE(after);
}

// A host whose names are Latin-1, or hold CR or NUL: all are listed; a Latin-1 name is
// shown decoded and its own bytes fetch, delete and rename it; a name that no command
// can carry has no size and cannot be fetched.
TEST(FtpFormNames, OddNamesAreListedAndLatin1NamesServed) {
    ProgramFolderCopy program;
    ScopedDialogs dialogs;
    TempFolder local;
    // A scripted peer takes the place of pyftpdlib here, since names like these have to be sent
    // exactly as the script wants them.
    FtpPeer peer("hostile_server.py", {"odd-names"});
    Tftp_form w;
    w.sites->trigger();
    w.serveur->setText("127.0.0.1");
    w.user->setText("u");
    w.passwd->setText("p");
    w.port->setText(QString::number(peer.port()));
    w.Button2->click();
    w.Connexion1->trigger();
    settle(w);
    ASSERT_TRUE(w.connected()) << dialogs->texts().join("\n").toStdString();
    // U+240D and U+2400 are the visible symbols for CR and NUL, shown in place of the raw
    // characters. The escape takes four digits, so the "b" after 240d belongs to the name. The
    // last two rows have no size, hence the trailing space.
    EXPECT_EQ(rows(w), (QStringList{"café.jpg 5 Octets", "ok.txt 5 Octets", "a\u240db.txt ", "x\u2400y "}));
    EXPECT_TRUE(dialogs->texts("error").isEmpty());

    w.set_dossier_local(local.path());
    select_remote(w, {"café.jpg"});
    w.recevoir->click();
    settle(w);
    EXPECT_EQ(local.read("café.jpg"), QByteArray("hello"));
    select_remote(w, {"a\u240db.txt"});
    w.recevoir->click();
    settle(w);
    EXPECT_EQ(dialogs->texts("error"), QStringList{"Nom refusé : il contient un retour à la ligne ou un caractère nul."});
    // The refused name must not leave an empty or partial file behind; the earlier fetch is all
    // the folder holds.
    EXPECT_EQ(QDir(local.path()).entryList(QDir::Files), QStringList{"café.jpg"});

    select_remote(w, {"café.jpg"});
    w.Supprimer1->trigger();
    settle(w);
    EXPECT_TRUE(dialogs->texts("message").isEmpty());
    select_remote(w, {"café.jpg"});
    w.renommer->trigger();
    w.Edit2->setText("née.jpg");
    w.Button5->click();
    settle(w);
    // Still the one error from the refused fetch, so deleting and renaming the Latin-1 name added
    // none.
    EXPECT_EQ(dialogs->texts("error").size(), 1) << dialogs->texts("error").join("\n").toStdString();
    EXPECT_FALSE(w.Panel6->isVisibleTo(&w));
}

}  // namespace

namespace {

TEST(FtpFormProgress, LinesOfATransferAListingAndACancel) {
    ProgramFolderCopy program;
    Tftp_form w;
    // The progress handlers take the file name from this global, so the test sets it and calls
    // them directly, without a connection.
    fichier_en_cours = "a.jpg";
    w.IdFTP1WorkBegin(2048);
    EXPECT_EQ(w.Memo3->lines(), (QStringList{"a.jpg", "0.00 Kb/s", "0 / 2048 octets"}));
    w.IdFTP1Work(1024);
    EXPECT_EQ(w.Memo3->lines().value(2), "1024/2048 octets");
    w.IdFTP1WorkEnd();
    EXPECT_TRUE(w.Memo3->lines().isEmpty());
    // The end of a transfer moves the result to Memo2, clears the progress lines and empties the
    // name, so that a following listing is not taken for this file.
    EXPECT_EQ(w.Memo2->lines(), QStringList{"Transfert Complet : a.jpg"});
    EXPECT_EQ(fichier_en_cours, "");

    // A listing: an empty name line, and no end line.
    w.IdFTP1WorkBegin(0);
    EXPECT_EQ(w.Memo3->lines().value(0), "");
    w.IdFTP1WorkEnd();
    // Still the line of a.jpg alone: with no file name, the end of the work is not reported.
    EXPECT_EQ(w.Memo2->lines().size(), 1);

    fichier_en_cours = "b.jpg";
    w.IdFTP1WorkBegin(10);
    // The slot is called directly because the action is disabled while the window is disconnected,
    // and triggering it would do nothing. The end that follows must then report a cancelled
    // transfer, not a complete one.
    w.Annulerloprationencours1Click(w.Annulerloprationencours1);
    w.IdFTP1WorkEnd();
    EXPECT_EQ(w.Memo2->lines().last(), "Transfert Annulé : b.jpg");
}

}  // namespace
