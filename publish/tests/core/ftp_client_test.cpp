// Our FTP client against Debian's pyftpdlib and a scripted hostile server, on 127.0.0.1.
#include "ftp_peer.h"
#include "platform/testsupport/test_paths.h"
#include "publish/core/ftp_client.h"
#include "publish/core/ftp_worker.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <future>
#include <mutex>
#include <stdexcept>

namespace {

// Bytes that a text-mode transfer would change: CR LF, lone LF and CR, NUL.
QByteArray binary_bytes(int size) {
    // Only whole 32-bit words are filled, so the last size % 4 bytes stay zero: for 2047, 511
    // words cover 2044 bytes and three NULs end the data. The fixed seed gives the same bytes for
    // the same size on each call, so a test can compare them again later.
    QByteArray b(size, '\0');
    QRandomGenerator(7).fillRange(reinterpret_cast<quint32*>(b.data()), size / 4);
    // The explicit length 6 is needed because the literal holds a NUL, where a plain conversion
    // would stop. Six bytes replace six, so the size stays as asked as long as it is at least 6.
    b.replace(0, 6, QByteArray("\r\n\n\r\0x", 6));
    return b;
}

// The callbacks from events() capture this object by pointer, so it must stay in place and outlive
// the client that holds them. Each append takes the mutex; the tests read the lists without it,
// after the client's call has returned.
struct Recorded {
    std::mutex mutex;
    QStringList status;
    QStringList work;  // "begin N", "work N", "end"
    FtpEvents events() {
        FtpEvents e;
        e.status = [this](const QString& s) { std::lock_guard<std::mutex> l(mutex); status << s; };
        e.work_begin = [this](qint64 n) { std::lock_guard<std::mutex> l(mutex); work << "begin " + QString::number(n); };
        e.work = [this](qint64 n) { std::lock_guard<std::mutex> l(mutex); work << "work " + QString::number(n); };
        e.work_end = [this] { std::lock_guard<std::mutex> l(mutex); work << "end"; };
        return e;
    }
};

// The order of the members matters. The client is built from rec.events(), so rec comes before it,
// and destruction runs backwards: the client goes first, then the server process is killed, and
// only then are the folders it serves removed.
class PyFtpdTest : public ::testing::Test {
protected:
    void SetUp() override {
        root.write("site/page.htm", "<html>");
        root.write("site/images/wait.jpg", binary_bytes(2047));
        root.write("site/big.bin", binary_bytes(1024 * 10));
        server = std::make_unique<PyFtpd>(root.file("site"));
        client.set_idle_timeout_ms(10000);
        client.connect_to("127.0.0.1", server->port(), PyFtpd::kUser, PyFtpd::kPassword);
    }
    TempFolder root, local;
    std::unique_ptr<PyFtpd> server;
    Recorded rec;
    FtpClient client{rec.events()};
};

TEST_F(PyFtpdTest, ListsBrowsesAndSizes) {
    EXPECT_EQ(client.pwd(), "/");
    QList<QByteArray> names = client.nlst();
    // The order of a listing is the server's choice, so the names are sorted before they are
    // compared.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (QList<QByteArray>{"big.bin", "images", "page.htm"}));
    EXPECT_EQ(client.size("big.bin"), 10240);
    // A folder and a missing name both give no size instead of an error, so the caller can go on
    // with the next name.
    EXPECT_EQ(client.size("images"), std::nullopt);
    EXPECT_EQ(client.size("missing"), std::nullopt);
    client.cwd("images");
    EXPECT_EQ(client.pwd(), "/images");
    EXPECT_EQ(client.nlst(), QList<QByteArray>{"wait.jpg"});
    EXPECT_EQ(client.size("wait.jpg"), 2047);
    client.cdup();
    EXPECT_EQ(client.pwd(), "/");
    // The refused change must leave the connection usable: the absolute cwd after it still works
    // and pwd reports the new folder.
    EXPECT_THROW(client.cwd("page.htm"), FtpError);
    client.cwd("/images");
    EXPECT_EQ(client.pwd(), "/images");
    // A listing fires the work events with no announced size.
    EXPECT_EQ(rec.work.first(), "begin 0");
    EXPECT_EQ(rec.work.last(), "end");
    for (const QString& s : rec.status) EXPECT_FALSE(s.contains(PyFtpd::kPassword)) << s.toStdString();
}

TEST_F(PyFtpdTest, EveryFileCommand) {
    // 786449 bytes: large enough to need several chunks, and the odd 17 keeps the size from being
    // a multiple of a power-of-two buffer, so a short last chunk is covered too.
    const QByteArray bytes = binary_bytes(3 * 256 * 1024 + 17);
    local.write("up.bin", bytes);
    // Drops anything recorded before the upload, so that first() below is this transfer's own
    // "begin".
    rec.work.clear();
    client.stor(local.file("up.bin"), "up.bin");
    EXPECT_EQ(root.read("site/up.bin"), bytes);
    EXPECT_EQ(rec.work.first(), "begin " + QString::number(bytes.size()));
    // The last entry is "end", so the one before it is the final progress report. It must equal
    // the full size, which shows that the count is a running total and not the size of the last
    // chunk.
    EXPECT_EQ(rec.work[rec.work.size() - 2], "work " + QString::number(bytes.size()));
    // Stored twice: one copy of the bytes.
    client.stor(local.file("up.bin"), "/up.bin");
    EXPECT_EQ(root.read("site/up.bin"), bytes);

    client.retr("up.bin", local.file("down.bin"));
    EXPECT_EQ(local.read("down.bin"), bytes);

    client.mkd("neuf");
    EXPECT_TRUE(QDir(root.file("site/neuf")).exists());
    // The folder exists by now, so the server refuses. This refusal and the two below are also
    // there for the final pwd: if a reply were left unread, pwd would receive it in place of its
    // own.
    EXPECT_THROW(client.mkd("neuf"), FtpError);
    client.rename("up.bin", "neuf/moved.bin");
    EXPECT_EQ(root.read("site/neuf/moved.bin"), bytes);
    EXPECT_THROW(client.rename("nothing", "x"), FtpError);
    client.dele("/neuf/moved.bin");
    EXPECT_FALSE(QFile::exists(root.file("site/neuf/moved.bin")));
    EXPECT_THROW(client.dele("/neuf"), FtpError);
    EXPECT_EQ(client.pwd(), "/");  // still in step after the refusals
}

// The server refuses the fetch before any data arrives. The existing local file must be neither
// emptied nor replaced, and the folder listing shows that no partial file is left beside it.
TEST_F(PyFtpdTest, RefusedFetchLeavesTheLocalFileAsItWas) {
    local.write("page.htm", "mine");
    EXPECT_THROW(client.retr("missing.htm", local.file("page.htm")), FtpError);
    EXPECT_EQ(local.read("page.htm"), QByteArray("mine"));
    EXPECT_EQ(QDir(local.path()).entryList(QDir::Files), QStringList{"page.htm"});
}

TEST_F(PyFtpdTest, ArgumentsWithLineBreaksAreNeverSent) {
    local.write("a.txt", "a");
    // Covers CR LF, a lone LF and a NUL. FTP commands end at a line break, so the first value, if
    // sent, would reach the server as two commands, the second one deleting page.htm.
    for (QString bad : {QString("x\r\nDELE page.htm"), QString("x\nDELE page.htm"), QString("x") + QChar(0)}) {
        EXPECT_THROW(client.stor(local.file("a.txt"), bad.toUtf8()), FtpError);
        EXPECT_THROW(client.dele(bad.toUtf8()), FtpError);
        // The bad text is the new name here, so the check must cover both arguments of a rename
        // and not only the first.
        EXPECT_THROW(client.rename("page.htm", bad.toUtf8()), FtpError);
    }
    EXPECT_EQ(root.read("site/page.htm"), QByteArray("<html>"));
    // A smuggled command would have brought a reply of its own, and pwd would then read that one
    // instead of the current folder.
    EXPECT_EQ(client.pwd(), "/");
}

// A transfer left by an error of any kind, not only the client's own, ends as a failed one
// does: its data connection closed, its end told once, the connection back in step.
TEST_F(PyFtpdTest, ATransferLeftByAnyErrorEndsAndTheConnectionStaysInStep) {
    local.write("up.bin", binary_bytes(1024 * 1024));
    local.write("big.bin", "old");
    int ends = 0;
    FtpEvents events;
    // The error is thrown from inside the transfer loop, at the first progress report, while the
    // data connection is open. The client itself did not raise it, so its cleanup cannot depend on
    // catching FtpError alone.
    events.work = [](qint64) { throw std::runtime_error("the window went away"); };
    events.work_end = [&] { ++ends; };
    FtpClient c(events);
    c.set_idle_timeout_ms(10000);
    c.connect_to("127.0.0.1", server->port(), PyFtpd::kUser, PyFtpd::kPassword);
    const std::function<void()> transfers[] = {[&] { c.stor(local.file("up.bin"), "up.bin"); },
                                               [&] { c.retr("big.bin", local.file("big.bin")); },
                                               [&] { c.nlst(); }};
    // The three transfers share one client on purpose: each starts on the connection that the
    // failure before it left behind.
    for (const auto& transfer : transfers) {
        // Reset for each transfer, so that the count of 1 below rules out both a missing end and
        // one told twice, by the cleanup and by the normal path.
        ends = 0;
        EXPECT_THROW(transfer(), std::runtime_error);
        EXPECT_EQ(ends, 1);
        EXPECT_FALSE(c.transfer_in_progress());
        EXPECT_EQ(c.pwd(), "/");
    }
    // The download was broken off after its first bytes, yet the old content stands, so received
    // data does not go straight into the target file.
    EXPECT_EQ(local.read("big.bin"), QByteArray("old"));
    EXPECT_EQ(c.size("page.htm"), 6);
}

// Two threads meet here in a fixed order: the worker's callback sets started[run] and waits, the
// test thread cancels and then sets cancelled[run], and the callback returns into a transfer that
// is already cancelled. Run 0 is an upload and run 1 a download.
TEST_F(PyFtpdTest, CancelledTransfersEndAtOnceAndTheConnectionStaysInStep) {
    const QByteArray bytes = binary_bytes(8 * 1024 * 1024);
    local.write("big.bin", bytes);
    root.write("site/down.bin", bytes);
    local.write("down.bin", "old");

    // The worker's transfers wait after their first chunk until the test thread has
    // cancelled, so the cancel lands in the middle of each.
    std::promise<void> started[2], cancelled[2];
    std::atomic<int> armed{-1};
    FtpEvents events;
    events.work = [&](qint64) {
        // The exchange lets one callback per run through, since setting a promise twice throws.
        // For run 0 it returns 0 and leaves -1; later chunks, and the nlst after the transfer,
        // read -1 and pass without waiting.
        const int run = armed.exchange(-1);
        if (run < 0) return;
        started[run].set_value();
        // The wait has a limit, so a test thread that gave up early cannot block the worker for
        // good.
        cancelled[run].get_future().wait_for(std::chrono::seconds(10));
    };
    FtpWorker worker(events);
    QStringList outcomes;
    std::promise<void> done;
    worker.post([&](FtpClient& c) {
        c.connect_to("127.0.0.1", server->port(), PyFtpd::kUser, PyFtpd::kPassword);
        for (int run : {0, 1}) {
            // Armed just before the transfer and after the previous nlst, because a listing fires
            // the work event too and would otherwise use up the signal.
            armed = run;
            try {
                if (run == 0)
                    c.stor(local.file("big.bin"), "big.bin");
                else
                    c.retr("down.bin", local.file("down.bin"));
                outcomes << "finished";
            } catch (const FtpError& e) {
                outcomes << e.message();
            }
            // Listing on the same client, without connecting again, shows that the cancelled
            // transfer's replies were all consumed.
            QList<QByteArray> names = c.nlst();
            std::sort(names.begin(), names.end());
            outcomes << QString::fromUtf8(names.join(','));
        }
        // Set after the last write to outcomes. The test thread reads that list only once this
        // future is ready, which orders the accesses without a lock.
        done.set_value();
    });
    for (int run : {0, 1}) {
        // Cancelling before the transfer has begun would test something else, so the cancel waits
        // for the first chunk. The assertion stops the test here if that chunk does not come.
        ASSERT_EQ(started[run].get_future().wait_for(std::chrono::seconds(20)), std::future_status::ready) << run;
        worker.cancel();
        cancelled[run].set_value();
    }
    ASSERT_EQ(done.get_future().wait_for(std::chrono::seconds(30)), std::future_status::ready);
    EXPECT_EQ(outcomes, (QStringList{"Transfert annulé.", "big.bin,down.bin,images,page.htm", "Transfert annulé.",
                                     "big.bin,down.bin,images,page.htm"}));
    EXPECT_EQ(local.read("down.bin"), QByteArray("old"));
    // No temporary file of the broken download remains next to the two files the test wrote.
    EXPECT_EQ(QDir(local.path()).entryList(QDir::Files), (QStringList{"big.bin", "down.bin"}));
}

TEST_F(PyFtpdTest, AWorkerThatEndsStopsTheJobInProgress) {
    local.write("f.bin", binary_bytes(1024 * 1024));
    std::promise<void> started;
    std::atomic<bool> first{true};
    FtpEvents events;
    events.work = [&](qint64) {
        if (first.exchange(false)) started.set_value();
    };
    // Plain integers are enough: the worker's job writes them, and they are read only after the
    // block below has destroyed the worker. They are declared outside the block because the job
    // refers to them until then.
    int stored = 0, failed = 0;
    {
        FtpWorker worker(events);
        worker.post([&](FtpClient& c) {
            c.connect_to("127.0.0.1", server->port(), PyFtpd::kUser, PyFtpd::kPassword);
            // A job of many files, as a tour's upload is.
            for (int i = 0; i < 1000; ++i) {
                // The catch is inside the loop, so a failed upload does not end the job: it goes
                // on through all 1000 turns and each one is counted.
                try {
                    c.stor(local.file("f.bin"), "f.bin");
                    ++stored;
                } catch (const FtpError&) {
                    ++failed;
                }
            }
        });
        ASSERT_EQ(started.get_future().wait_for(std::chrono::seconds(20)), std::future_status::ready);
    }
    // Every file after the end failed at once instead of being sent.
    EXPECT_LT(stored, 1000);
    // The sum shows that the job ran to its end instead of being cut off, and that each failure
    // was an FtpError; any other exception would have left the loop early.
    EXPECT_EQ(stored + failed, 1000);
}

// What a job lets escape reaches the owner, and the worker goes on with the next job.
TEST(FtpWorkerJobs, AnEscapedErrorReachesTheOwnerAndTheNextJobRuns) {
    std::promise<QString> told;
    std::promise<void> next;
    // The error arrives as an exception_ptr, so the handler has to rethrow it to get at its type
    // and text. The promise then carries the text to the test thread.
    FtpWorker worker({}, [&](std::exception_ptr e) {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& x) {
            told.set_value(QString::fromUtf8(x.what()));
        }
    });
    worker.post([](FtpClient&) { throw std::runtime_error("unexpected"); });
    worker.post([&](FtpClient&) { next.set_value(); });
    auto what = told.get_future();
    ASSERT_EQ(what.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_EQ(what.get(), "unexpected");
    EXPECT_EQ(next.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
}

// A worker over a server that stalls every download, and word of the first bytes' arrival.
struct StalledDownload {
    FtpPeer peer{"hostile_server.py", {"stall"}};
    TempFolder local;
    std::promise<void> started;
    std::atomic<bool> first{true};
    FtpWorker worker{events()};

    FtpEvents events() {
        FtpEvents e;
        e.work = [this](qint64) {
            if (first.exchange(false)) started.set_value();
        };
        return e;
    }
    // Call it once per object: a promise gives out its future a single time, and a second
    // get_future() throws.
    bool wait_started() { return started.get_future().wait_for(std::chrono::seconds(10)) == std::future_status::ready; }
};

// An interruption ends a stalled transfer at once, long before the idle time-out; the
// jobs waiting are dropped; a job posted after it connects and works again.
TEST(FtpWorkerJobs, InterruptEndsTheJobDropsTheWaitingAndLaterJobsWork) {
    StalledDownload d;
    FtpPeer& peer = d.peer;
    TempFolder& local = d.local;
    FtpWorker& worker = d.worker;
    std::promise<QString> outcome;
    std::atomic<bool> dropped_ran{false};
    worker.post([&](FtpClient& c) {
        // Sixty seconds is far beyond the 20 the test waits for the outcome, so only the
        // interruption can explain a result in time.
        c.set_idle_timeout_ms(60000);
        c.connect_to("127.0.0.1", peer.port(), "u", "p");
        try {
            c.retr("f.bin", local.file("f.bin"));
            outcome.set_value("finished");
        } catch (const FtpError&) {
            // A job of many steps goes no further: its next command fails at once.
            try {
                // The outcome comes from this second connect and not from the broken retr: after
                // an interruption the rest of the running job is refused as well, even a fresh
                // connection.
                c.connect_to("127.0.0.1", peer.port(), "u", "p");
                outcome.set_value("connected again");
            } catch (const FtpError& e) {
                outcome.set_value(e.message());
            }
        }
    });
    // Posted while the first job is held by the stalled server, so it is still waiting in the
    // queue when interrupt() is called.
    worker.post([&](FtpClient&) { dropped_ran = true; });
    ASSERT_TRUE(d.wait_started());
    worker.interrupt();
    auto result = outcome.get_future();
    ASSERT_EQ(result.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    EXPECT_EQ(result.get(), "Fermeture de la connexion.");
    std::promise<QString> later;
    worker.post([&](FtpClient& c) {
        c.set_idle_timeout_ms(5000);
        c.connect_to("127.0.0.1", peer.port(), "u", "p");
        later.set_value(c.pwd());
    });
    auto pwd = later.get_future();
    ASSERT_EQ(pwd.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    EXPECT_EQ(pwd.get(), "/");
    // Checked last: the job posted later has already answered, so a waiting job that had been kept
    // would have had its turn before it.
    EXPECT_FALSE(dropped_ran);
}

TEST(FtpLogin, WrongPasswordAndRefusedConnectionFailWithAReason) {
    TempFolder root;
    PyFtpd server(root.path());
    FtpClient client;
    try {
        client.connect_to("127.0.0.1", server.port(), PyFtpd::kUser, "wrong");
        FAIL();
    } catch (const FtpError& e) {
        // The user sees the server's own refusal, code first; 530 is FTP's "not logged in".
        EXPECT_TRUE(e.message().startsWith("530")) << e.message().toStdString();
    }
    EXPECT_FALSE(client.connected());
    // The same client object is used again: a failed login must not block another attempt, and
    // this failure too must leave it unconnected.
    EXPECT_THROW(client.connect_to("127.0.0.1", free_port(), "u", "p"), FtpError);
    EXPECT_FALSE(client.connected());
}

TEST(FtpHostile, PassiveAddressElsewhereIsNotFollowed) {
    FtpPeer peer("hostile_server.py", {"pasv-elsewhere"});
    FtpClient client;
    client.set_idle_timeout_ms(5000);
    client.connect_to("127.0.0.1", peer.port(), "u", "p");
    // Getting the listing shows that the data connection was made although the reply named another
    // address. Of a passive reply only the port is used, as pasv_port returns nothing else.
    EXPECT_EQ(client.nlst(), QList<QByteArray>{"ok.txt"});
}

TEST(FtpHostile, APasswordRepeatedByTheServerIsNeverShown) {
    FtpPeer peer("hostile_server.py", {"echo-pass"});
    FtpClient client;
    try {
        client.connect_to("127.0.0.1", peer.port(), "u", "s3cr3t|x");
        FAIL();
    } catch (const FtpError& e) {
        // The comparison is exact: the whole password is masked, the part after the bar included,
        // and four stars for eight characters do not give away its length.
        EXPECT_EQ(e.message(), "530 wrong password ****");
    }
}

TEST(FtpHostile, NamesThatClimbKeepOnlyTheirLastPart) {
    FtpPeer peer("hostile_server.py", {"evil-names"});
    FtpClient client;
    client.connect_to("127.0.0.1", peer.port(), "u", "p");
    // No sorting here: the names come back in the order the scripted server sends them, each cut
    // down to its last part.
    EXPECT_EQ(client.nlst(), (QList<QByteArray>{"evil", "x", "ok.txt"}));
}

// A refusal that names a file in the server's Latin-1 reads as the listing shows that name.
TEST(FtpHostile, ARefusalNamingALatin1FileReadsAsItsName) {
    FtpPeer peer("hostile_server.py", {"odd-names"});
    FtpClient client;
    client.connect_to("127.0.0.1", peer.port(), "u", "p");
    try {
        client.dele("caf\xe9.txt");
        FAIL();
    } catch (const FtpError& e) {
        // The lone byte E9 is not valid UTF-8, so the whole reply is read as Latin-1 and the name
        // appears as it would in the list.
        EXPECT_EQ(e.message(), QStringLiteral("550 caf\u00e9.txt: no such file"));
    }
}

TEST(FtpHostile, RepliesSplitIntoBytesAndMultiLine) {
    FtpPeer peer("hostile_server.py", {"split"});
    FtpClient client;
    client.connect_to("127.0.0.1", peer.port(), "u", "p");
    // Three commands in a row: if the end of a split or multi-line reply were misjudged, its
    // remaining lines would be taken for the answer to the next command.
    EXPECT_EQ(client.pwd(), "/");
    EXPECT_EQ(client.size("ok.txt"), 5);
    EXPECT_EQ(client.nlst(), QList<QByteArray>{"ok.txt"});
}

TEST(FtpHostile, StalledTransferEndsWithAnErrorAndLeavesTheLocalFile) {
    FtpPeer peer("hostile_server.py", {"stall"});
    TempFolder local;
    local.write("f.bin", "old");
    FtpClient client;
    // The limit counts time without data, so a short one ends the stall quickly without limiting
    // how long a healthy transfer may last.
    client.set_idle_timeout_ms(300);
    client.connect_to("127.0.0.1", peer.port(), "u", "p");
    try {
        client.retr("f.bin", local.file("f.bin"));
        FAIL();
    } catch (const FtpError& e) {
        EXPECT_TRUE(e.message().contains("Délai")) << e.message().toStdString();
    }
    EXPECT_EQ(local.read("f.bin"), QByteArray("old"));
    // ABOR unanswered: the connection could not be kept in step, so it is closed.
    EXPECT_FALSE(client.connected());
}

TEST(FtpHostile, AServerThatNeverGreetsEndsTheConnectionByTimeOut) {
    FtpPeer peer("hostile_server.py", {"silent"});
    FtpClient client;
    client.set_idle_timeout_ms(300);
    try {
        client.connect_to("127.0.0.1", peer.port(), "u", "p");
        FAIL();
    } catch (const FtpError& e) {
        EXPECT_TRUE(e.message().contains("Délai")) << e.message().toStdString();
    }
    // The socket had been opened, but without a greeting there is no session to keep, so the
    // failed connect closes it again.
    EXPECT_FALSE(client.connected());
}

TEST(FtpHostile, CancelEndsAStalledTransferAtOnce) {
    StalledDownload d;
    FtpPeer& peer = d.peer;
    TempFolder& local = d.local;
    FtpWorker& worker = d.worker;
    std::promise<QString> outcome;
    worker.post([&](FtpClient& c) {
        // A stall ends by time-out with "Délai..."; only the cancel gives "annulé".
        c.set_idle_timeout_ms(2000);
        c.connect_to("127.0.0.1", peer.port(), "u", "p");
        try {
            c.retr("f.bin", local.file("f.bin"));
            outcome.set_value("finished");
        } catch (const FtpError& e) {
            outcome.set_value(e.message());
        }
    });
    ASSERT_TRUE(d.wait_started());
    worker.cancel();
    auto result = outcome.get_future();
    // The wait is much longer than the idle time-out, so an outcome arrives even if the cancel has
    // no effect, and the message then tells which of the two ended the transfer.
    ASSERT_EQ(result.wait_for(std::chrono::seconds(30)), std::future_status::ready);
    EXPECT_EQ(result.get(), "Transfert annulé.");
    EXPECT_FALSE(QFile::exists(local.file("f.bin")));
}

}  // namespace
