// The local web server against a raw socket client and curl, on 127.0.0.1.
#include "platform/core/errors.h"
#include "platform/testsupport/test_paths.h"
#include "publish/core/http_request.h"
#include "publish/core/http_server.h"
#include "raw_client.h"

#include <QFile>
#include <QProcess>
#include <boost/beast/version.hpp>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <regex>
#include <set>
#include <thread>
#include <vector>

#include <sys/fsuid.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The copy goes by the array's size rather than up to a NUL, so binary content such as the JPEG
// keeps its full length when compared with a reply body.
std::string bytes_of(const QByteArray& b) { return b.toStdString(); }

// Binary content shaped like a JPEG: markers, NULs and CR LF inside, larger than the
// socket buffers.
QByteArray jpeg_like(int size) {
    // The size must hold the 13 head bytes and the 2 end bytes; the fixture asks for 300000.
    QByteArray b(size, '\0');
    unsigned x = 12345;
    for (int i = 0; i < size; ++i) {
        // A fixed seed gives the same bytes on each run. The unsigned product wraps by definition,
        // and bits 16 to 23 are taken because the lowest bits of such a generator repeat after a
        // short cycle.
        x = x * 1103515245u + 12345u;
        b[i] = char(x >> 16);
    }
    // The array has NULs inside, so its length comes from sizeof less the closing NUL: 14 - 1 = 13
    // bytes. A strlen would stop after the first four.
    const char head[] = "\xFF\xD8\xFF\xE0\x00\x10JFIF\x00\r\n";
    for (int i = 0; i < int(sizeof head) - 1; ++i) b[i] = head[i];
    b[size - 2] = char(0xFF);
    b[size - 1] = char(0xD9);
    return b;
}

// A waiting loop for something the server does on its own threads; bounded.
template <class F>
bool eventually(F condition) {
    // The sleeps add up to at least 10 seconds (5000 times 2 ms) before the wait is given up.
    for (int i = 0; i < 5000; ++i) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // One more look, for a condition that came true during the last sleep.
    return condition();
}

// The descriptors this process may open, its soft limit raised to the hard one.
int raise_descriptor_limit() {
    rlimit l{};
    if (::getrlimit(RLIMIT_NOFILE, &l) != 0) return 1024;
    if (l.rlim_cur < l.rlim_max) {
        l.rlim_cur = l.rlim_max;
        if (::setrlimit(RLIMIT_NOFILE, &l) != 0) ::getrlimit(RLIMIT_NOFILE, &l);
    }
    return int(std::min<rlim_t>(l.rlim_cur, 1 << 20));
}

// tmp/site is the served root; beside it a secret, a file named like one of the root's, a
// sibling folder whose name starts with the root's name, and two roots with other index files.
class ServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        tmp.write("secret.txt", "secret");
        tmp.write("salle.htm", "<html>salle above the root</html>");
        tmp.write("site2/secret.txt", "sibling secret");
        tmp.write("site/index.htm", "index-htm");
        tmp.write("site/index.html", "index-html");
        tmp.write("site/salle.htm", "<html>salle</html>");
        tmp.write("site/c+d.txt", "plus");
        tmp.write("site/panorama/a b.jpg", "blank name");
        tmp.write("site/panorama/x.jpg", jpeg);
        tmp.write("html_only/index.html", "only-html");
        tmp.write("no_index/salle.htm", "no index here");
        ASSERT_EQ(::symlink("../secret.txt", site("out").c_str()), 0);
        ASSERT_EQ(::symlink("salle.htm", site("inlink").c_str()), 0);
        ASSERT_EQ(::mkfifo(site("pipe").c_str(), 0644), 0);
        root->set(tmp.file("site"));
    }

    std::string site(const char* rel) const { return QFile::encodeName(tmp.file("site/") + QString::fromUtf8(rel)).toStdString(); }
    std::string host() const { return "127.0.0.1:" + std::to_string(server->port()); }
    void start(HttpServerOptions o = {}) {
        server = std::make_unique<HttpServer>(root, o);
        server->start(0);
    }
    Reply get(const std::string& target, const std::string& more = "") {
        return parse_reply(exchange(server->port(), request("GET", target, host(), more)));
    }
    // A Cookie header line presenting the session that a first request started.
    std::string live_session() {
        const std::string set = get("/salle.htm").headers["Set-Cookie"];
        return "Cookie: " + set.substr(0, set.find(';')) + "\r\n";
    }

    // Members are destroyed in reverse order, so the server goes before the root it shares and
    // before the folder it serves from. Keep the server last.
    TempFolder tmp;
    QByteArray jpeg = jpeg_like(300000);
    // Shared with the server, so a test can call set() on it while requests are being answered.
    std::shared_ptr<DocumentRoot> root = std::make_shared<DocumentRoot>();
    std::unique_ptr<HttpServer> server;
};

const std::string kNotFound = std::string(kNotFoundBody);

TEST_F(ServerTest, RequestTable) {
    start();
    struct Case {
        const char* root;    // folder under tmp, "" for an empty root
        std::string target;
        std::string host;    // "" for 127.0.0.1 with the port
        int status;
        std::string body;
    } cases[] = {
        {"site", "/", "", 200, "index-htm"},
        {"html_only", "/", "", 200, "only-html"},
        {"no_index", "/", "", 404, kNotFound},
        {"site", "/index.html", "", 200, "index-html"},
        {"site", "/panorama/", "", 404, kNotFound},
        {"site", "/panorama", "", 404, kNotFound},
        {"site", "/panorama/a%20b.jpg", "", 200, "blank name"},
        {"site", "/panorama/a+b.jpg", "", 200, "blank name"},
        {"site", "/c%2Bd.txt", "", 200, "plus"},
        {"site", "/c+d.txt", "", 404, kNotFound},
        {"site", "/salle.htm?pano=1&x=/../secret.txt", "", 200, "<html>salle</html>"},
        {"site", "/panorama/../salle.htm", "", 200, "<html>salle</html>"},
        {"site", "/panorama\\a%20b.jpg", "", 200, "blank name"},
        {"site", "//salle.htm", "", 200, "<html>salle</html>"},
        {"site", "/salle.htm/", "", 404, kNotFound},
        {"site", "/../secret.txt", "", 404, kNotFound},
        {"site", "/../salle.htm", "", 404, kNotFound},
        {"site", "/panorama/../../salle.htm", "", 404, kNotFound},
        {"site", "/panorama/../../secret.txt", "", 404, kNotFound},
        {"site", "/%2e%2e/secret.txt", "", 404, kNotFound},
        {"site", "/..%2fsecret.txt", "", 404, kNotFound},
        {"site", "/..%5csecret.txt", "", 404, kNotFound},
        {"site", "/..\\secret.txt", "", 404, kNotFound},
        {"site", "/%252e%252e/secret.txt", "", 404, kNotFound},
        {"site", "/../site2/secret.txt", "", 404, kNotFound},
        {"site", "/out", "", 404, kNotFound},
        {"site", "/inlink", "", 200, "<html>salle</html>"},
        {"site", "/pipe", "", 404, kNotFound},
        {"site", "/nothing.htm", "", 404, kNotFound},
        {"", "/", "", 404, kNotFound},
        {"", "/salle.htm", "", 404, kNotFound},
        {"missing", "/salle.htm", "", 404, kNotFound},
        {"site", "/salle.htm", "evil.example", 404, kNotFound},
        {"site", "/salle.htm", "evil.example:8080", 404, kNotFound},
        {"site", "/salle.htm", "localhost:1234", 200, "<html>salle</html>"},
        {"site", "/salle.htm", "[::1]", 200, "<html>salle</html>"},
        {"site", "http://127.0.0.1/salle.htm", "", 200, "<html>salle</html>"},
    };
    for (const Case& c : cases) {
        root->set(*c.root ? tmp.file(QString::fromUtf8(c.root)) : QString());
        const std::string h = c.host.empty() ? host() : c.host;
        Reply r = parse_reply(exchange(server->port(), request("GET", c.target, h)));
        const std::string label = std::string(c.root) + " " + c.target + " " + h;
        EXPECT_EQ(r.status_line, c.status == 200 ? "HTTP/1.1 200 OK" : "HTTP/1.1 404 Document not found") << label;
        EXPECT_EQ(r.body, c.body) << label;
        EXPECT_EQ(r.headers["Content-Type"], "text/html") << label;
        EXPECT_EQ(r.headers["Content-Length"], std::to_string(c.body.size())) << label;
        EXPECT_EQ(r.headers["Connection"], "close") << label;
    }
}

// Compares the whole reply as one string, so the order of the headers, an extra header or a
// changed blank would all show. The length 39 counts the characters of the body; changing the text
// means changing both.
TEST_F(ServerTest, NotFoundBytesExactly) {
    start();
    // A live session: no cookie in the answer.
    EXPECT_EQ(exchange(server->port(), request("GET", "/nothing", host(), live_session())),
              "HTTP/1.1 404 Document not found\r\n"
              "Server: " BOOST_BEAST_VERSION_STRING "\r\n"
              "Content-Type: text/html\r\n"
              "Content-Length: 39\r\n"
              "Connection: close\r\n\r\n"
              "The document requested is not availabe.");
    // No Host header at all is refused like a foreign one.
    EXPECT_EQ(parse_reply(exchange(server->port(), request("GET", "/salle.htm", ""))).status_line,
              "HTTP/1.1 404 Document not found");
}

TEST_F(ServerTest, JpegServedWithItsExactLengthAndBytes) {
    start();
    Reply r = get("/panorama/x.jpg");
    EXPECT_EQ(r.status_line, "HTTP/1.1 200 OK");
    EXPECT_EQ(r.headers["Content-Type"], "text/html");
    EXPECT_EQ(r.headers["Content-Length"], "300000");
    // Compared inside EXPECT_TRUE, so a failure does not print 300000 binary bytes.
    EXPECT_TRUE(r.body == bytes_of(jpeg));
}

TEST_F(ServerTest, HeadAndPostAnswerLikeGet) {
    start();
    // One live session for all, so that no answer sets a cookie of its own.
    const std::string cookie = live_session();
    // One target that exists and one that does not, so both the 200 and the 404 path are compared
    // across the methods.
    for (const std::string target : {"/panorama/x.jpg", "/nothing"}) {
        const std::string got = exchange(server->port(), request("GET", target, host(), cookie));
        // The + 4 keeps the blank line that ends the head. HEAD must match this byte for byte,
        // including the Content-Length of the body it leaves out.
        const std::string head_only = got.substr(0, got.find("\r\n\r\n") + 4);
        EXPECT_EQ(exchange(server->port(), request("HEAD", target, host(), cookie)), head_only) << target;

        // The body "pano=1&x=" is exactly the 9 bytes announced. It must have no influence: the
        // answer has to equal the one to GET.
        const std::string post = "POST " + target + " HTTP/1.1\r\nHost: " + host() + "\r\n" + cookie +
                                 "Content-Type: application/x-www-form-urlencoded\r\n"
                                 "Content-Length: 9\r\n\r\npano=1&x=";
        EXPECT_TRUE(exchange(server->port(), post) == got) << target;
    }
}

// An empty string from exchange() means that the connection closed without a single byte. The
// lower-case "get" belongs here because HTTP method names are case-sensitive.
TEST_F(ServerTest, OtherMethodsAndGarbageCloseWithoutReply) {
    start();
    const std::string requests[] = {
        request("PUT", "/salle.htm", host()),
        request("DELETE", "/salle.htm", host()),
        request("OPTIONS", "*", host()),
        request("get", "/salle.htm", host()),
        "NOT HTTP AT ALL\r\n\r\n",
    };
    for (const std::string& r : requests) EXPECT_EQ(exchange(server->port(), r), "") << r;
    EXPECT_EQ(get("/salle.htm").body, "<html>salle</html>");  // still serving
}

TEST_F(ServerTest, FileThatCannotBeOpenedAnswers500) {
    tmp.write("site/locked.htm", "locked");
    // With mode 0 the file is still found but cannot be opened, which separates this 500 from the
    // 404 of a missing file.
    ASSERT_EQ(::chmod(site("locked.htm").c_str(), 0), 0);
    // Root reads anything: the server's threads then act as nobody for file access
    // (fsuid is per thread and inherited by the threads the server makes).
    ::chmod(QFile::encodeName(tmp.path()).constData(), 0755);
    ::chmod(QFile::encodeName(tmp.file("site")).constData(), 0755);
    // A short-lived thread takes on the other identity, so the test's own thread keeps its rights.
    // The two chmod calls above let that identity pass through the folders; without them the
    // failure could come from the path instead of the file. The join makes sure the server is up
    // before the first request.
    std::thread([&] {
        if (::geteuid() == 0) {
            ::setfsgid(65534);
            ::setfsuid(65534);
        }
        start();
    }).join();
    Reply r = get("/locked.htm");
    EXPECT_EQ(r.status_line, "HTTP/1.1 500 Internal Server Error");
    EXPECT_EQ(r.body, "Permission denied");
    // "Permission denied" is 17 characters, the system's text for EACCES.
    EXPECT_EQ(r.headers["Content-Length"], "17");
    EXPECT_EQ(get("/salle.htm").status_line, "HTTP/1.1 200 OK");
}

TEST_F(ServerTest, RootChangedDuringSlowDownload) {
    // 16 << 20 is 16777216 bytes, far more than the client has read when the root is switched, so
    // most of the old file is still on its way. Each file repeats a single letter, so one search
    // for any other letter reveals a mixture.
    const int size = 16 << 20;
    tmp.write("old/big.bin", QByteArray(size, 'A'));
    tmp.write("new/big.bin", QByteArray(size, 'B'));
    root->set(tmp.file("old"));
    start();

    RawConnection slow(server->port());
    slow.send(request("GET", "/big.bin", host()));
    std::string first;
    while (first.find("\r\n\r\n") == std::string::npos) {
        const std::string part = slow.read_some(1024);
        // An empty read means the connection ended; without this check the loop would never
        // finish.
        ASSERT_FALSE(part.empty());
        first += part;
    }
    // The slow request has begun: it took its root already.
    root->set(tmp.file("new"));
    const Reply later = get("/big.bin");
    EXPECT_EQ(later.body.size(), std::size_t(size));
    EXPECT_EQ(later.body.find_first_not_of('B'), std::string::npos);

    // The reads that looked for the end of the head may already have taken some of the body, so
    // `first` has to be put back in front.
    const Reply early = parse_reply(first + slow.read_to_end());
    EXPECT_EQ(early.body.size(), std::size_t(size));
    EXPECT_EQ(early.body.find_first_not_of('A'), std::string::npos);
}

TEST_F(ServerTest, SecondServerOnTheSamePortFails) {
    start();
    HttpServer second(root);
    try {
        // The port is held by the first server, so the bind must throw. The checks after the catch
        // make sure that the failed server does not claim to listen and that the first one is
        // undisturbed.
        second.start(server->port());
        FAIL() << "bound twice";
    } catch (const PlatformError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Could not bind socket 127.0.0.1:%1: Address already in use")
                                   .arg(server->port()));
    }
    EXPECT_FALSE(second.listening());
    EXPECT_EQ(get("/salle.htm").status_line, "HTTP/1.1 200 OK");
}

TEST_F(ServerTest, StopEndsOpenConnectionsAndCanStartAgain) {
    tmp.write("site/big.bin", QByteArray(16 << 20, 'x'));
    start();
    const int port = server->port();
    RawConnection idle(port);                     // never sends its head
    RawConnection downloading(port);
    downloading.send(request("GET", "/big.bin", host()));
    ASSERT_FALSE(downloading.read_some(1024).empty());
    // Connections are accepted on the server's own threads, so the idle one may not be counted yet
    // when the client's constructor returns.
    ASSERT_TRUE(eventually([&] { return server->open_connections() == 2; }));

    EXPECT_TRUE(server->stop());
    EXPECT_FALSE(server->listening());
    EXPECT_EQ(server->open_connections(), 0);
    EXPECT_EQ(idle.read_to_end(), "");
    // The bound is the size of the file alone. A complete reply would be longer by its head, so
    // anything below it proves that the download was cut.
    EXPECT_LT(downloading.read_to_end().size(), std::size_t(16 << 20));
    EXPECT_FALSE(RawConnection(port).connected());

    // Connections closed by the server can linger in TIME_WAIT on this port. A bind that minded
    // them would fail here with "Address already in use".
    server->start(port);  // the same port again at once
    EXPECT_EQ(get("/salle.htm").body, "<html>salle</html>");
}

// A thread streaming a file to a client that does not read gives newcomers to the other
// thread; every one is answered, none keeps a slot of the small cap, and the stop waits.
TEST_F(ServerTest, RequestsWhileAFileStreamsToAStalledClient) {
    tmp.write("site/big.bin", QByteArray(16 << 20, 'x'));
    HttpServerOptions o;
    // One thread is taken up by the stalled download, which leaves exactly one for the other
    // requests.
    o.threads = 2;
    o.max_connections = 4;
    start(o);
    RawConnection stalled(server->port());
    stalled.send(request("GET", "/big.bin", host()));
    ASSERT_FALSE(stalled.read_some(1024).empty());
    // Forty requests are ten times the cap of 4, and the stalled client already holds one slot, so
    // slots that were not given back would soon run out.
    for (int i = 0; i < 40; ++i) ASSERT_EQ(get("/salle.htm").body, "<html>salle</html>") << i;
    // The client can have its whole reply a moment before the server drops the connection, hence
    // the wait for the count to fall to the stalled one.
    EXPECT_TRUE(eventually([&] { return server->open_connections() == 1; }));
    EXPECT_TRUE(server->stop());
    EXPECT_EQ(server->open_connections(), 0);
}

TEST_F(ServerTest, HeadThatNeverEndsIsClosed) {
    HttpServerOptions o;
    o.head_timeout = std::chrono::milliseconds(200);
    start(o);
    RawConnection c(server->port());
    c.send("GET /salle.htm HTTP/1.1\r\nHost: 127.0.0.1\r\n");  // no blank line
    // Returns only when the server closes, so no sleep is needed here. The empty result shows that
    // an unfinished head gets no reply at all.
    EXPECT_EQ(c.read_to_end(), "");
    EXPECT_TRUE(eventually([&] { return server->open_connections() == 0; }));
}

// At the cap, a request takes the place of the connection that has waited longest for its
// head; the other stays, and the bound holds.
TEST_F(ServerTest, ARequestBeyondTheCapTakesThePlaceOfTheOldestIdleConnection) {
    HttpServerOptions o;
    o.max_connections = 2;
    o.threads = 1;  // one queue: the order of the connections is the order they came in
    start(o);
    RawConnection idle1(server->port());
    ASSERT_TRUE(eventually([&] { return server->open_connections() == 1; }));
    RawConnection idle2(server->port());
    ASSERT_TRUE(eventually([&] { return server->open_connections() == 2; }));
    RawConnection third(server->port());
    third.send(request("GET", "/salle.htm", host()));
    EXPECT_EQ(parse_reply(third.read_to_end()).body, "<html>salle</html>");
    EXPECT_LE(server->open_connections(), 2);
    EXPECT_EQ(idle1.read_to_end(), "");
    EXPECT_TRUE(eventually([&] { return server->open_connections() == 1; }));
    idle2.close();
    EXPECT_TRUE(eventually([&] { return server->open_connections() == 0; }));
}

// Connections that hold the cap without a request to answer: idle ones that never send a
// head, and slow ones that trickle a POST body after their answer, one byte at a time. A
// real request still gets its answer, and the server cuts the tricklers off.
TEST_F(ServerTest, IdleAndTricklingClientsDoNotLockOutARequest) {
    HttpServerOptions o;
    o.max_connections = 2;
    // With this limit an idle holder does not time out while the request is waiting, so an answer
    // shows that the server made room for it.
    o.head_timeout = std::chrono::minutes(2);  // longer than the client waits for a reply
    start(o);
    const std::string post = "POST /salle.htm HTTP/1.1\r\nHost: " + host() + "\r\nContent-Length: 1000000\r\n\r\nx";
    for (const bool trickle : {false, true}) {
        // The threads keep references to the connections. The unique_ptr keeps each connection in
        // place when the vector grows, and the joins must come before holders.clear().
        std::vector<std::unique_ptr<RawConnection>> holders;
        std::vector<std::thread> tricklers;
        std::atomic<int> cut{0};
        for (int i = 0; i < 2; ++i) {
            holders.push_back(std::make_unique<RawConnection>(server->port()));
            if (!trickle) continue;
            RawConnection& c = *holders.back();
            c.send(post);
            // The answer must arrive although only 1 of the announced 1000000 body bytes was sent.
            // The connection still counts as open afterwards, as the wait for 2 below requires.
            EXPECT_EQ(parse_reply(c.read_to_end()).body, "<html>salle</html>");
            tricklers.emplace_back([&c, &cut] {
                for (int n = 0; n < 400; ++n) {  // 20 s at most
                    // A failed send is how the client notices that the server has closed the
                    // connection.
                    if (!c.send("x")) {
                        ++cut;
                        return;
                    }
                    std::this_thread::sleep_for(std::chrono::milliseconds(50));
                }
            });
        }
        ASSERT_TRUE(eventually([&] { return server->open_connections() == 2; }));
        EXPECT_EQ(get("/salle.htm").body, "<html>salle</html>") << (trickle ? "trickling" : "idle");
        for (std::thread& t : tricklers) t.join();
        if (trickle) {
            // A trickler that got through all 400 rounds would not be counted, so 2 means that
            // both were cut off.
            EXPECT_EQ(cut, 2);
        }
        holders.clear();
        // The next round needs both slots free, so the closed clients have to be gone from the
        // count first.
        ASSERT_TRUE(eventually([&] { return server->open_connections() == 0; }));
    }
}

// Many more connections than the cap, none with a request to answer: idle ones that never
// send a head, slow ones that trickle theirs, and ones that ask for a large file and never
// read. A request whose head is complete is still answered at once (the client gives up
// after 5 s here), and the cap holds.
TEST_F(ServerTest, ARequestIsAnsweredBehindManyMoreHoldersThanTheCap) {
    tmp.write("site/big.bin", QByteArray(16 << 20, 'x'));
    HttpServerOptions o;
    o.max_connections = 8;
    o.threads = 3;
    o.head_timeout = std::chrono::minutes(2);  // longer than the test: only the cap acts
    o.io_timeout = std::chrono::minutes(2);
    start(o);
    const int descriptors = raise_descriptor_limit();
    const struct {
        const char* label;
        int count;
        std::string sent;
        bool trickles;
    } cases[] = {
        {"idle", 1000, "", false},
        {"trickling", 300, "GET /salle.htm HTTP/1.1\r\nHost: " + host() + "\r\nX-Slow: ", true},
        {"not reading", 64, request("GET", "/big.bin", host()), false},
    };
    for (const auto& c : cases) {
        const int count = std::min(c.count, descriptors - 200);
        ASSERT_GE(count, 8 * o.max_connections) << c.label;
        std::vector<std::unique_ptr<RawConnection>> holders;
        for (int i = 0; i < count; ++i) {
            holders.push_back(std::make_unique<RawConnection>(server->port()));
            ASSERT_TRUE(holders.back()->connected()) << c.label << " " << i;
            if (!c.sent.empty()) holders.back()->send(c.sent);
        }
        std::atomic<bool> answered{false};
        std::thread trickler([&] {
            while (c.trickles && !answered)
                for (std::size_t i = 0; i < holders.size() && !answered; i += 8) {
                    for (std::size_t k = i; k < std::min(i + 8, holders.size()); ++k) holders[k]->send("a");
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                }
        });
        RawConnection real(server->port());
        real.time_out_after(5);
        real.send(request("GET", "/salle.htm", host()));
        EXPECT_EQ(parse_reply(real.read_to_end()).body, "<html>salle</html>") << c.label;
        answered = true;
        trickler.join();
        EXPECT_LE(server->open_connections(), o.max_connections) << c.label;
        holders.clear();
        ASSERT_TRUE(eventually([&] { return server->open_connections() == 0; })) << c.label;
    }
}

// At the cap, with requests always waiting, a client that reads a large file slowly (it
// stalls the sender for longer than a non-reader is given) keeps its download while the
// other places free: it used to be reset as if it did not read.
TEST_F(ServerTest, ASlowReaderKeepsItsDownloadWhileOtherPlacesFree) {
    const QByteArray big(16 << 20, 'y');
    tmp.write("site/big.bin", big);
    HttpServerOptions o;
    o.max_connections = 4;
    o.threads = 2;
    start(o);
    std::atomic<bool> done{false};
    std::atomic<int> answered{0}, failed{0};
    std::vector<std::thread> others;
    for (int t = 0; t < 8; ++t)
        others.emplace_back([&] {
            while (!done) {
                const Reply r = parse_reply(exchange(server->port(), request("GET", "/salle.htm", host())));
                ++(r.body == "<html>salle</html>" ? answered : failed);
            }
        });
    RawConnection slow(server->port());
    slow.send(request("GET", "/big.bin", host()));
    std::string got;
    for (;;) {
        const std::string part = slow.read_some(1 << 20);
        if (part.empty()) break;
        got += part;
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
    }
    done = true;
    for (auto& t : others) t.join();
    const Reply r = parse_reply(got);
    EXPECT_EQ(r.body.size(), std::size_t(big.size()));
    EXPECT_GT(answered.load(), 100);
    EXPECT_EQ(failed.load(), 0);
}

// The body is never needed: a POST announcing more than the parser's default limit is
// answered like a GET.
TEST_F(ServerTest, PostAnnouncingALargeBodyIsAnswered) {
    start();
    RawConnection c(server->port());
    // Only 65536 of 4000000 bytes follow, so a server waiting for the whole body would never
    // answer. Closing a socket with unread input can also reset the connection and lose the end of
    // the reply, which the full comparison below would show.
    c.send("POST /panorama/x.jpg HTTP/1.1\r\nHost: " + host() + "\r\nContent-Length: 4000000\r\n\r\n" +
           std::string(65536, 'b'));
    const Reply r = parse_reply(c.read_to_end());
    EXPECT_EQ(r.status_line, "HTTP/1.1 200 OK");
    EXPECT_TRUE(r.body == bytes_of(jpeg));
}

TEST_F(ServerTest, CurlAsARealClient) {
    start();
    struct Case {
        std::string path;
        std::string status;
        QByteArray body;
    } cases[] = {
        {"/panorama/a%20b.jpg", "200", "blank name"},
        {"/panorama/x.jpg", "200", jpeg},
        {"/missing.htm", "404", QByteArray(kNotFoundBody.data(), int(kNotFoundBody.size()))},
    };
    for (const Case& c : cases) {
        const QString out = tmp.file("curl.out");
        QProcess curl;
        // -g stops curl from treating brackets and braces in the URL as patterns, and -w prints
        // the status and type once the transfer is over. Without -f curl exits with 0 even on a
        // 404, so the exit code checked below speaks only for the transfer.
        curl.start("curl", {"-s", "-g", "-o", out, "-w", "%{http_code} %{content_type}",
                            QString::fromStdString("http://" + host() + c.path)});
        ASSERT_TRUE(curl.waitForFinished(60000));
        EXPECT_EQ(curl.exitCode(), 0) << c.path;
        EXPECT_EQ(curl.readAllStandardOutput().toStdString(), c.status + " text/html") << c.path;
        EXPECT_TRUE(tmp.read("curl.out") == c.body) << c.path;
    }
}

// Sessions against a clock that the test moves.
TEST_F(ServerTest, SessionCookieUntilTenMinutesWithoutRequestsAndUntilStop) {
    // Atomic because the server's threads read the time while the test moves it.
    std::atomic<std::int64_t> now_ms{0};
    HttpServerOptions o;
    o.clock = [&] { return std::chrono::steady_clock::time_point(std::chrono::milliseconds(now_ms.load())); };
    start(o);
    const std::regex cookie("IDHTTPSESSIONID=([0-9a-f]{32}); Path=/; HttpOnly");
    // Returns the id from the cookie, or an empty string when the header is absent or differs in
    // any part, since regex_match must cover the whole value.
    const auto new_session = [&](const std::string& raw, const std::string& label) {
        const Reply r = parse_reply(raw);
        std::smatch m;
        const std::string set = r.headers.count("Set-Cookie") ? r.headers.at("Set-Cookie") : "";
        EXPECT_TRUE(std::regex_match(set, m, cookie)) << label << ": \"" << set << "\"";
        return m.size() > 1 ? m[1].str() : std::string();
    };
    // A missing Set-Cookie is the sign that the server recognised the session presented.
    const auto kept = [&](const std::string& raw, const std::string& label) {
        EXPECT_EQ(parse_reply(raw).headers.count("Set-Cookie"), 0u) << label;
    };
    const auto presenting = [](const std::string& id) { return "Cookie: IDHTTPSESSIONID=" + id + "\r\n"; };
    const int port = server->port();

    // Every kind of answer to a request without a live cookie starts a session of its own.
    std::set<std::string> ids;
    for (const char* method : {"GET", "HEAD", "POST"})
        for (const char* target : {"/salle.htm", "/nothing"}) {
            const std::string label = std::string(method) + " " + target;
            // The leading :: matters: with std::string arguments an unqualified call would also
            // consider std::exchange, which accepts the variable `port` as its first argument.
            ids.insert(new_session(::exchange(port, request(method, target, host(), "Content-Length: 0\r\n")), label));
        }
    // The id has the right form but was never issued. The server must not adopt it and has to hand
    // out one of its own.
    ids.insert(new_session(::exchange(port, request("GET", "/salle.htm", host(), presenting("0123456789abcdef0123456789abcdef"))),
                           "unknown id"));
    ids.insert(new_session(::exchange(port, request("GET", "/salle.htm", host(), "Cookie: other=1\r\n")), "other cookie"));
    // Three methods times two targets make 6, and the unknown id and the other cookie make 8.
    EXPECT_EQ(ids.size(), 8u);  // all different

    const std::string id = *ids.begin();
    // All of these present the same live id. The row with the stale one shows that every id sent
    // is tried, not just the first.
    const struct {
        const char* label;
        std::string header;
    } live[] = {
        {"alone", presenting(id)},
        {"among others", "Cookie: a=1; IDHTTPSESSIONID=" + id + "; b=2\r\n"},
        {"quoted", "Cookie: IDHTTPSESSIONID=\"" + id + "\"\r\n"},
        {"after a stale one", "Cookie: IDHTTPSESSIONID=stale; IDHTTPSESSIONID=" + id + "\r\n"},
        {"in a second header", "Cookie: a=1\r\nCookie: IDHTTPSESSIONID=" + id + "\r\n"},
    };
    for (const auto& c : live) kept(::exchange(port, request("GET", "/salle.htm", host(), c.header)), c.label);

    // Each request restarts the ten minutes; ten minutes without one end the session.
    now_ms += 599999;
    kept(::exchange(port, request("HEAD", "/salle.htm", host(), presenting(id))), "just before the lapse");
    now_ms += 599999;
    kept(::exchange(port, request("GET", "/nothing", host(), presenting(id))), "lapse restarted");
    now_ms += 600000;
    const std::string next = new_session(::exchange(port, request("GET", "/salle.htm", host(), presenting(id))), "lapsed");
    EXPECT_NE(next, id);
    kept(::exchange(port, request("GET", "/salle.htm", host(), presenting(next))), "the new session");

    // Stopping forgets every session.
    ASSERT_TRUE(server->stop());
    server->start(port);
    // The clock has not moved since `next` was last accepted, so only the stop can have ended it.
    new_session(::exchange(port, request("GET", "/salle.htm", host(), presenting(next))), "after a stop");
}

}  // namespace
