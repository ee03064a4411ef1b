// What the FTP window makes of replies, listings, sizes, site lines and folders.
#include "publish/core/ftp_listing.h"
#include "publish/core/ftp_reply.h"
#include "publish/core/site_list.h"
#include "platform/core/text_lines.h"

#include <gtest/gtest.h>

namespace {

// A multi-line reply opens with "220-" and closes at the first line starting with "220 ". Here
// "220-still" has the dash and " 220 not last" begins with a space, so neither closes it. The last
// line ends in a bare LF, which is accepted too.
TEST(FtpReplies, WholeRepliesOnlyWhateverThePacketBoundaries) {
    const QByteArray stream =
        "220-Welcome\r\n220-still\r\n 220 not last\r\n220 ready\r\n331 Password\r\n230 in\n";
    // Fed one byte at a time, as one packet, and cut after every line.
    for (int step : {1, 7, int(stream.size())}) {
        QByteArray inbox;
        std::vector<FtpReply> got;
        // With a step of 7 the first piece is "220-Wel": take_replies must leave such an
        // unfinished rest in inbox, where the next piece is added to it.
        for (int i = 0; i < stream.size(); i += step) {
            inbox += stream.mid(i, step);
            // Starts as true so that the check below proves the function itself clears it.
            bool malformed = true;
            for (auto& r : take_replies(inbox, malformed)) got.push_back(r);
            EXPECT_FALSE(malformed);
        }
        ASSERT_EQ(got.size(), 3u) << step;
        EXPECT_EQ(got[0].code, 220);
        // The code and its separator are removed from the first and last lines only; the lines
        // between stay as received, even one that begins with the code.
        EXPECT_EQ(got[0].text, QByteArray("Welcome\n220-still\n 220 not last\nready"));
        EXPECT_EQ(got[1].code, 331);
        EXPECT_EQ(got[2].code, 230);
        EXPECT_TRUE(inbox.isEmpty());
    }
}

TEST(FtpReplies, GarbageAndEndlessRepliesAreMalformed) {
    // Four ways to be malformed: no code, a code of two digits, more than the limit without a line
    // end, and a multi-line reply that passes the limit before its closing line. Without the
    // limit, the last two would make the inbox grow as long as the server keeps sending.
    for (QByteArray bad : {QByteArray("hello\r\n"), QByteArray("22 short\r\n"), QByteArray(kMaxReplyBytes + 1, 'x'),
                           "220-" + QByteArray(kMaxReplyBytes, 'y') + "\r\n"}) {
        bool malformed = false;
        EXPECT_TRUE(take_replies(bad, malformed).empty());
        EXPECT_TRUE(malformed);
    }
}

TEST(FtpReplies, PassivePortsPwdAndSize) {
    // The last two numbers are the port's high and low bytes, here 50000. The four before them are
    // the address, which is not returned.
    EXPECT_EQ(pasv_port("Entering Passive Mode (10,255,255,1,195,80)."), 195 * 256 + 80);
    EXPECT_EQ(pasv_port("=127,0,0,1,4,1"), 1025);
    // 300 does not fit in one byte, so the reply is refused instead of giving port 76801.
    EXPECT_EQ(pasv_port("(127,0,0,1,300,1)"), std::nullopt);
    EXPECT_EQ(pasv_port("no numbers"), std::nullopt);
    EXPECT_EQ(epsv_port("Entering Extended Passive Mode (|||6446|)"), 6446);
    // The delimiter is whatever character the server picked; what counts is three of them before
    // the number and one after it.
    EXPECT_EQ(epsv_port("(!!!21!)"), 21);
    EXPECT_EQ(epsv_port("(|||99999|)"), std::nullopt);
    EXPECT_EQ(epsv_port("(||6446|)"), std::nullopt);

    EXPECT_EQ(quoted_path("\"/site/a\" is current"), QByteArray("/site/a"));
    // Inside the quotes a doubled quote stands for one quote character. The third of the three in
    // a row is therefore the closing one.
    EXPECT_EQ(quoted_path("\"/say \"\"hi\"\"\" ok"), QByteArray("/say \"hi\""));
    EXPECT_EQ(quoted_path("\"/unterminated"), std::nullopt);
    EXPECT_EQ(quoted_path("no quote"), std::nullopt);

    // Sizes are 32-bit signed: 2147483647 is the largest accepted, and one more gives no size
    // instead of wrapping to a negative number. Text after the digits and an empty reply are
    // refused as well.
    const struct {
        QByteArray text;
        std::optional<qint32> size;
    } sizes[] = {{"0", 0}, {"1023", 1023}, {"2147483647", 2147483647}, {"2147483648", std::nullopt},
                 {"99999999999", std::nullopt}, {"-1", std::nullopt}, {"12 bytes", std::nullopt}, {"", std::nullopt}};
    for (const auto& c : sizes) EXPECT_EQ(size_value(c.text), c.size) << c.text.constData();
}

TEST(FtpReplies, ArgumentsWithLineBreaksOrNulAreUnsafe) {
    EXPECT_TRUE(argument_is_safe("pano d'été.jpg"));
    // Each control character is tried alone as well as in the CR LF pair, since a check for the
    // pair only would let a single one through.
    for (QString bad : {QString("a\r\nDELE x"), QString("a\nb"), QString("a\rb"), QString("a") + QChar(0) + "b"})
        EXPECT_FALSE(argument_is_safe(bad));
}

TEST(FtpListing, NamesKeepOnlyTheirLastPartAndNeverClimb) {
    EXPECT_EQ(nlst_names("b.jpg\r\nimages\r\nsub/c.htm\n../evil\r\n/etc/x\r\n.\r\n..\r\na\\b\r\n\r\n"),
              (QList<QByteArray>{"b.jpg", "images", "c.htm", "evil", "x"}));
    // A name no command can carry is kept, to be shown without a size.
    EXPECT_EQ(nlst_names(QByteArray("a\0b\r\nc\rd\r\nok", 12)),
              (QList<QByteArray>{QByteArray("a\0b", 3), "c\rd", "ok"}));
    // These are refused outright, not shortened as listed names are: a name with a slash or a
    // backslash could point outside the chosen folder.
    for (QString bad : {QString(), QString("."), QString(".."), QString("a/b"), QString("a\\b"), QString("a") + QChar(0)})
        EXPECT_FALSE(is_safe_local_name(bad)) << bad.toStdString();
    // Only the exact names "." and ".." are special; leading dots alone do no harm.
    EXPECT_TRUE(is_safe_local_name("..a"));
}

// Names are the server's bytes: shown as UTF-8 when they are UTF-8, else as Latin-1;
// a new name goes back in its old name's encoding.
TEST(FtpListing, NamesShownAsUtf8OrLatin1AndRenamedInTheirOwn) {
    // Control characters are shown as their visible Unicode symbols: CR (0D) becomes U+240D, NUL
    // U+2400 and DEL U+2421. The byte 80 has no such symbol and stays U+0080.
    const struct {
        QByteArray bytes;
        QString shown;
    } names[] = {{"caf\xc3\xa9.jpg", "café.jpg"},
                 {"caf\xe9.jpg", "café.jpg"},
                 {"\xff\xfe\x80", "ÿþ\u0080"},
                 {"a\rb", "a\u240db"},
                 {QByteArray("a\0b\x7f", 4), "a\u2400b\u2421"},
                 {"plain", "plain"}};
    // The failure message prints the bytes in hex, because some of these names hold a NUL or are
    // not valid UTF-8.
    for (const auto& n : names) EXPECT_EQ(shown_name(n.bytes), n.shown) << n.bytes.toHex().constData();
    EXPECT_EQ(remote_text("/caf\xe9"), "/café");

    // The old name is not valid UTF-8, so é goes out as the single byte E9. The literal is split
    // because a hex escape would otherwise take the following "e" as another digit.
    EXPECT_EQ(encode_like("née.jpg", "caf\xe9.jpg"), QByteArray("n\xe9""e.jpg"));
    EXPECT_EQ(encode_like("née.jpg", "caf\xc3\xa9.jpg"), QByteArray("n\xc3\xa9""e.jpg"));
    // An old name in plain ASCII says nothing about the encoding, so UTF-8 is used.
    EXPECT_EQ(encode_like("née.jpg", "plain"), QByteArray("n\xc3\xa9""e.jpg"));
    EXPECT_EQ(encode_like("5€.jpg", "caf\xe9.jpg"), QByteArray("5\xe2\x82\xac.jpg"));  // beyond Latin-1
}

TEST(FtpListing, SizeTextsAndTheirOrder) {
    const struct {
        std::optional<qint32> size;
        QString text;
    } cases[] = {{std::nullopt, "Répertoire"}, {0, "0 Octets"},  {1023, "1023 Octets"},
                 {1024, "1 Ko"},              {2047, "1 Ko"},      {10 * 1024, "10 Ko"}};
    // No size means a folder. From 1024 on, the size is divided and rounded down, so 2047 still
    // reads "1 Ko".
    for (const auto& c : cases) EXPECT_EQ(size_text(c.size), c.text);

    QList<RemoteRow> rows{{"a", 10 * 1024}, {"b", 512}, {"c", std::nullopt}, {"d", 9 * 1024}, {"e", 2}, {"f", 1024}};
    // Rows are put in descending order of the displayed text. "10 Ko" comes before "1 Ko" because
    // their second characters are "0" and a space, and the space is the smaller.
    sort_rows(rows);
    QStringList order;
    for (const auto& r : rows) order << r.taille();
    // Text order, not numeric: 9 Ko before 512 Octets before 10 Ko; 2 Octets before 1 Ko.
    EXPECT_EQ(order, (QStringList{"Répertoire", "9 Ko", "512 Octets", "2 Octets", "10 Ko", "1 Ko"}));
    EXPECT_TRUE(taille_before("b", "A"));
    // Case is ignored, so the two are equal and neither comes before the other, as a strict
    // ordering requires.
    EXPECT_FALSE(taille_before("a", "A"));
}

TEST(FtpListing, ProgressLinesLabelAndPaths) {
    // No time has passed yet, so the speed is given as zero instead of dividing by it.
    EXPECT_EQ(speed_line(5000, 0), "0.00 Kb/s");
    EXPECT_EQ(speed_line(2048, 1000), "2.00 Kb/s");
    // Bytes and milliseconds: 3072 bytes are 3 Kb, over 2 seconds that is 1.50.
    EXPECT_EQ(speed_line(1024 * 3, 2000), "1.50 Kb/s");
    EXPECT_EQ(count_line(300, 1000), "300/1000 octets");
    EXPECT_EQ(first_count_line(1000), "0 / 1000 octets");

    for (const auto& [folder, label] :
         {std::pair{"/", "Répertoire : Vous êtes à la racine du site."}, std::pair{"/www", "Répertoire : /www"},
          std::pair{"/100%1", "Répertoire : /100%1"}}) {
        const RunText t = folder_label(QString::fromUtf8(folder));
        // The folder "/100%1" contains the placeholder itself; it must come through unchanged, so
        // the inserted value is not searched for placeholders again.
        EXPECT_EQ(with_value(t.french, t.value), QString::fromUtf8(label));
    }

    // The root already ends in a slash, so no second one is added.
    EXPECT_EQ(remote_file_path("/", "a.htm"), "/a.htm");
    EXPECT_EQ(remote_file_path("/www", "a.htm"), "/www/a.htm");

    const struct {
        QString dernier, courant;
        std::optional<QString> cwd;
    } rules[] = {{"\\", "/home/kal", QString("/")}, {"\\", "/", std::nullopt},
                 {"/www/t", "/home/kal", QString("/www/t")}, {"/www/t", "/www/t", std::nullopt}};
    // A stored "\" stands for the root. No value means the login has already landed in the wanted
    // folder and no cwd is needed.
    for (const auto& r : rules) EXPECT_EQ(folder_after_login(r.dernier, r.courant), r.cwd);
}

TEST(SiteList, LinesReadAndWritten) {
    const struct {
        QString line;
        SiteLine site;
        QString written;
    } cases[] = {
        {"ftp.example.org|kal|secret|21", {"ftp.example.org", "kal", "secret", "21"}, "ftp.example.org|kal||21"},
        {"h|u||2121", {"h", "u", "", "2121"}, "h|u||2121"},
        // An earlier version's password with "|": no part of it is taken for the port.
        {"h|u|a|b|21", {"h", "u", "a|b", "21"}, "h|u||21"},
        {"h|u|p", {"h", "u", "", ""}, "h|u||"},
        {"no bars", {"", "", "", ""}, "|||"},
    };
    for (const auto& c : cases) {
        // The first two fields and the last are fixed, and all between them is the password:
        // "h|u|a|b|21" gives "a|b" and port 21. With fewer than four fields, neither password nor
        // port is taken.
        const SiteLine s = parse_site_line(c.line);
        EXPECT_EQ(s.serveur, c.site.serveur) << c.line.toStdString();
        EXPECT_EQ(s.user, c.site.user);
        EXPECT_EQ(s.passwd, c.site.passwd);
        EXPECT_EQ(s.port, c.site.port);
        // The password field is written empty even when one was read, but its bar stays, so the
        // port remains the fourth field.
        EXPECT_EQ(site_line(s), c.written);
    }
    // A password with "|" never reaches the line, so no field shifts.
    const SiteLine with_bar{"h", "u", "a|b|c", "21"};
    EXPECT_EQ(join_lines_cp1252({site_line(with_bar), site_line({"é.org", "u", "", "21"})}),
              QByteArray("h|u||21\r\n\xe9.org|u||21\r\n"));
    EXPECT_FALSE(site_field_is_safe("a|b"));
    EXPECT_TRUE(site_field_is_safe("ftp.example.org"));
    // The whole text must be a number: "21a" is refused, not read as 21.
    EXPECT_EQ(site_port("2121"), 2121);
    EXPECT_EQ(site_port("21a"), std::nullopt);
    EXPECT_EQ(site_port(""), std::nullopt);
}

}  // namespace

#include "publish/core/site_book.h"

#include <map>

namespace {

// A store in memory that may refuse every write.
class MemoryStore : public CredentialStore {
public:
    // With works false, write() stores nothing and returns false, as a locked or absent keyring
    // might. The map is public so that a test can fill it beforehand and look into it afterwards.
    explicit MemoryStore(bool works) : works_(works) {}
    std::optional<QString> read(const QString& server, const QString& user) override {
        auto it = saved.find({server, user});
        if (it == saved.end()) return std::nullopt;
        return it->second;
    }
    bool write(const QString& server, const QString& user, const QString& password) override {
        if (works_) saved[{server, user}] = password;
        return works_;
    }
    std::map<std::pair<QString, QString>, QString> saved;

private:
    bool works_;
};

TEST(SiteBook, PasswordsGoToTheStoreAndNeverIntoTheFile) {
    const QStringList lines{"old.org|kal|clear|pass|21", "new.org|kal||2121", "one field", ""};
    MemoryStore store(true);
    // This site's line has an empty password. Writing the list must not replace the stored one
    // with that empty text, which the "from store" check below confirms.
    store.saved[{"new.org", "kal"}] = "from store";
    const SitesWritten w = write_sites(lines, &store);
    // Lines that are not full site lines pass through unchanged, the empty one as a bare CR LF, so
    // no entry is lost or moved.
    EXPECT_EQ(w.file, QByteArray("old.org|kal||21\r\nnew.org|kal||2121\r\none field\r\n\r\n"));
    EXPECT_FALSE(w.store_failed);
    EXPECT_EQ(store.saved[std::make_pair(QString("old.org"), QString("kal"))], "clear|pass");
    EXPECT_EQ(w.lines[0], "old.org|kal||21");
    EXPECT_EQ(site_password(parse_site_line(w.lines[0]), &store), "clear|pass");
    EXPECT_EQ(site_password(parse_site_line(w.lines[1]), &store), "from store");
    // A site unknown to the store gives an empty password, not an error.
    EXPECT_EQ(site_password(parse_site_line("x|y||21"), &store), "");
}

TEST(SiteBook, AStoreThatFailsKeepsThePasswordInMemoryOnly) {
    MemoryStore store(false);
    // A store that refuses and no store at all must behave alike. The casts give both list
    // elements the same pointer type, which the loop needs to deduce one.
    for (CredentialStore* s : {static_cast<CredentialStore*>(&store), static_cast<CredentialStore*>(nullptr)}) {
        const SitesWritten w = write_sites({"h|u|a|b|c|21", "g|v||21"}, s);
        EXPECT_TRUE(w.store_failed);
        EXPECT_FALSE(w.file.contains("a|b|c"));
        EXPECT_EQ(w.file, QByteArray("h|u||21\r\ng|v||21\r\n"));
        // The returned lines still hold the password, so it can be used until the program ends,
        // while the bytes for the file do not.
        EXPECT_EQ(w.lines, (QStringList{"h|u|a|b|c|21", "g|v||21"}));
    }
}

}  // namespace
