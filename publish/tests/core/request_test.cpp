// The pure parts of request handling: path decoding, the Host check, the walk below the
// root and the answer to raw bytes.
#include "platform/testsupport/test_paths.h"
#include "publish/core/http_request.h"
#include "publish/core/raw_request.h"

#include <QFile>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include <unistd.h>

TEST(DecodeRequestPath, Table) {
    struct Case {
        const char* target;
        std::string path;
    } cases[] = {
        {"/salle.htm", "/salle.htm"},
        {"/a%20b.jpg", "/a b.jpg"},
        {"/a+b.jpg", "/a b.jpg"},
        {"/c%2Bd.txt", "/c+d.txt"},
        {"/page.htm?x=1&y=/../", "/page.htm"},
        {"/page.htm#top", "/page.htm"},
        {"/%2e%2e/x", "/../x"},
        {"/..%2fx", "/../x"},
        {"/..%5cx", "/..\\x"},
        {"/%252e%252e/x", "/%2e%2e/x"},     // decoded once only
        {"/%C3%A9t%C3%A9.htm", "/\xC3\xA9t\xC3\xA9.htm"},
        {"/a%00b", "/ab"},                  // code 0 is dropped
        {"/pa%ge.htm", "/page.htm"},        // malformed: the "%" goes
        {"/page.htm%", "/page.htm"},
        {"/page.htm%4", "/page.htm4"},
        {"http://127.0.0.1:8080/x.htm?q", "/x.htm"},
        {"HTTP://localhost", "/"},
    };
    for (const Case& c : cases) EXPECT_EQ(decode_request_path(c.target), c.path) << c.target;
}

TEST(HostIsLoopback, Table) {
    struct Case {
        const char* host;
        bool ok;
    } cases[] = {
        {"127.0.0.1", true},       {"127.0.0.1:8080", true}, {"localhost", true},
        {"LocalHost:80", true},    {"[::1]", true},          {"[::1]:8080", true},
        {" 127.0.0.1 ", true},     {"", false},              {"evil.example", false},
        {"evil.example:8080", false}, {"127.0.0.1.evil.example", false},
        {"localhost.evil.example", false}, {"127.0.0.1:80x", false}, {"127.0.0.1:", false},
        {"[::1", false},           {"[::2]:80", false},      {"127.0.0.2", false},
    };
    for (const Case& c : cases) EXPECT_EQ(host_is_loopback(c.host), c.ok) << c.host;
}

namespace {

std::string enc(const QString& path) { return QFile::encodeName(path).toStdString(); }

std::string contents(int fd) {
    std::string all;
    char buf[4096];
    for (off_t at = 0;;) {
        const ssize_t n = ::pread(fd, buf, sizeof buf, at);
        if (n <= 0) return all;
        all.append(buf, std::size_t(n));
        at += n;
    }
}

}  // namespace

// Links are walked by the server itself, one component at a time from the root: those that
// stay inside are followed, any that leaves (even to come back) is refused.
TEST(OpenDocument, LinksTable) {
    TempFolder tmp;
    tmp.write("secret.txt", "secret");
    tmp.write("site/salle.htm", "salle");
    tmp.write("site/panorama/x.jpg", "jpeg");
    tmp.write("site/deep/er/file.txt", "deep");
    const struct {
        const char* link;
        std::string target;
    } links[] = {
        {"site/in", "salle.htm"},
        {"site/dirlink", "panorama"},
        {"site/up", "panorama/../salle.htm"},
        {"site/deep/back", "../salle.htm"},
        {"site/deep/er/chain", "../back"},
        {"site/deep/escape", "../../secret.txt"},
        {"site/out", "../secret.txt"},
        {"site/outandin", "../site/salle.htm"},
        {"site/abs", enc(tmp.file("site/salle.htm"))},
        {"site/loop", "loop"},
        {"site/dangling", "nothing"},
        {"site/tofolder", "deep/"},
    };
    for (const auto& l : links) ASSERT_EQ(::symlink(l.target.c_str(), enc(tmp.file(QString::fromUtf8(l.link))).c_str()), 0) << l.link;

    const struct {
        const char* path;
        const char* name;  // below the root, "" for no document
        const char* body;
    } cases[] = {
        {"/in", "salle.htm", "salle"},
        {"/dirlink/x.jpg", "panorama/x.jpg", "jpeg"},
        {"/up", "salle.htm", "salle"},
        {"/deep/back", "salle.htm", "salle"},
        {"/deep/er/chain", "salle.htm", "salle"},
        {"/deep/er/../back", "salle.htm", "salle"},
        {"/dirlink/../deep/er/file.txt", "deep/er/file.txt", "deep"},
        {"/deep/escape", "", ""},
        {"/out", "", ""},
        {"/outandin", "", ""},
        {"/abs", "", ""},
        {"/loop", "", ""},
        {"/dangling", "", ""},
        {"/tofolder", "", ""},
        {"/dirlink", "", ""},
        {"/salle.htm/x", "", ""},
    };
    const std::string root = enc(tmp.file("site"));
    for (const auto& c : cases) {
        OpenedDocument d = open_document(root, c.path);
        EXPECT_EQ(d.error, 0) << c.path;
        EXPECT_EQ(d.name, c.name) << c.path;
        EXPECT_EQ(d.fd >= 0 ? contents(d.fd) : std::string(), c.body) << c.path;
        if (d.fd >= 0) ::close(d.fd);
    }

    // The root's own path may pass through a link.
    ASSERT_EQ(::symlink("site", enc(tmp.file("via")).c_str()), 0);
    OpenedDocument d = open_document(enc(tmp.file("via")), "/deep/er/file.txt");
    EXPECT_EQ(d.name, "deep/er/file.txt");
    EXPECT_EQ(d.fd >= 0 ? contents(d.fd) : std::string(), "deep");
    if (d.fd >= 0) ::close(d.fd);
}

// A folder inside the root swapped for a link out, while requests run: the path was
// checked, then opened again by name, and the link was followed in between.
TEST(OpenDocument, FolderSwappedForALinkOutNeverServesOutside) {
    TempFolder tmp;
    tmp.write("outside/s.txt", "outside");
    tmp.write("site/real/s.txt", "inside");
    const std::string sub = enc(tmp.file("site/sub"));
    const std::string dir = enc(tmp.file("site/real"));
    const std::string link = enc(tmp.file("site/link"));
    ASSERT_EQ(::symlink("../outside", link.c_str()), 0);
    ASSERT_EQ(::rename(dir.c_str(), sub.c_str()), 0);

    std::atomic<bool> done{false};
    std::thread swapper([&] {
        // "sub" is the folder, then the link, then the folder again, each by one rename.
        while (!done) {
            ::rename(sub.c_str(), dir.c_str());
            ::rename(link.c_str(), sub.c_str());
            ::rename(sub.c_str(), link.c_str());
            ::rename(dir.c_str(), sub.c_str());
        }
    });
    const std::string root = enc(tmp.file("site"));
    int inside = 0, outside = 0;
    for (int i = 0; i < 20000; ++i) {
        Answer a = answer_request(root, "/sub/s.txt", "127.0.0.1");
        if (a.fd < 0) continue;
        const std::string body = contents(a.fd);
        ::close(a.fd);
        (body == "inside" ? inside : outside) += 1;
    }
    done = true;
    swapper.join();
    EXPECT_EQ(outside, 0);
    EXPECT_GT(inside, 0);
}

// The entry point over raw bytes parses as the server does and answers as it does.
TEST(AnswerRawRequest, Table) {
    TempFolder tmp;
    tmp.write("site/salle.htm", "<html>salle</html>");
    const std::string root = enc(tmp.file("site"));
    const std::string big_post = "POST /salle.htm HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 2000000\r\n\r\nabc";
    const struct {
        std::string bytes;
        bool answered;
        bool with_body;
        int status;
        const char* name;
    } cases[] = {
        {"GET /salle.htm HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n", true, true, 200, "salle.htm"},
        {"HEAD /salle.htm HTTP/1.0\r\nHost: localhost\r\n\r\n", true, false, 200, "salle.htm"},
        {big_post, true, true, 200, "salle.htm"},
        {"POST /x HTTP/1.1\r\nHost: 127.0.0.1\r\nTransfer-Encoding: chunked\r\n\r\n5\r\n", true, true, 404, ""},
        {"GET /../secret HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n", true, true, 404, ""},
        // A name longer than the system allows is a file that is not there (a fuzzer's find).
        {"GET /" + std::string(300, 'n') + ".htm HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n", true, true, 404, ""},
        {"GET /salle.htm HTTP/1.1\r\nHost: evil.example\r\n\r\n", true, true, 404, ""},
        {"PUT /salle.htm HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n", false, false, 404, ""},
        {"GET /salle.htm HTTP/1.1\r\nHost: 127.0.0.1\r\n", false, false, 404, ""},
        {"NOT HTTP AT ALL\r\n\r\n", false, false, 404, ""},
        {"GET /salle.htm HTTP/1.1\r\nX: " + std::string(20000, 'a') + "\r\n\r\n", false, false, 404, ""},
    };
    for (const auto& c : cases) {
        const std::string label = c.bytes.substr(0, 40);
        const RawAnswer r = answer_raw_request(c.bytes, root);
        EXPECT_EQ(r.answered, c.answered) << label;
        EXPECT_EQ(r.with_body, c.with_body) << label;
        EXPECT_EQ(r.answer.status, c.status) << label;
        EXPECT_EQ(r.answer.name, c.name) << label;
        EXPECT_EQ(r.answer.fd >= 0, c.status == 200) << label;
    }
}
