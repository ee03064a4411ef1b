#include "publish/core/http_server.h"

#include "platform/core/errors.h"
#include "publish/core/http_request.h"

#include <QFile>
#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <csignal>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <vector>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <pthread.h>
#include <sys/sendfile.h>
#include <sys/socket.h>
#include <unistd.h>

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using boost::system::error_code;
using std::chrono::milliseconds;

namespace {

// After the answer, what the client still sends (a POST body) is read and dropped for at
// most this long, so that closing does not reset the connection under the answer.
constexpr milliseconds kDrainLimit{2000};
constexpr std::size_t kDrainBytes = 64u << 20;
constexpr std::size_t kSendChunk = 1u << 20;
// A thread whose connection ended waits this long to take the next one: making and ending
// a thread for every short request costs more than the request.
constexpr milliseconds kIdleThreadLimit{5000};

struct Connection;

}  // namespace

struct HttpServerRun : std::enable_shared_from_this<HttpServerRun> {
    HttpServerRun(const HttpServerOptions& o, std::shared_ptr<DocumentRoot> r)
        : options(o), root(std::move(r)), sessions(o.session_lapse, o.clock, o.max_sessions) {}

    HttpServerOptions options;
    std::shared_ptr<DocumentRoot> root;
    SessionTable sessions;  // one table per start: stopping forgets them
    asio::io_context accept_ctx;
    tcp::acceptor acceptor{accept_ctx};
    asio::steady_timer retry{accept_ctx};
    asio::executor_work_guard<asio::io_context::executor_type> work{accept_ctx.get_executor()};
    std::thread accept_thread;
    int port = 0;

    mutable std::mutex m;
    std::condition_variable ended;
    std::set<std::shared_ptr<Connection>> live;
    bool paused = false;    // at the connection cap: no accept pending
    bool stopping = false;

    // Threads between two connections.
    struct Idle {
        std::condition_variable wake;
        std::shared_ptr<Connection> next;
    };
    std::vector<Idle*> idle;

    static void worker(std::shared_ptr<HttpServerRun> run, std::shared_ptr<Connection> first);
    void hand_over(std::shared_ptr<Connection> conn);  // throws std::system_error

    void accept_next();     // on the accept thread
    void retry_later();
    void connection_ended(const std::shared_ptr<Connection>& c);
};

namespace {

struct FdGuard {
    int fd;
    ~FdGuard() {
        if (fd >= 0) ::close(fd);
    }
};

// One connection on its own thread. Its io_context runs only on that thread, so every
// socket operation happens there; other threads only post to it.
struct Connection : std::enable_shared_from_this<Connection> {
    Connection(std::shared_ptr<HttpServerRun> r, int fd) : run(std::move(r)), accepted(fd) {}
    ~Connection() {
        if (accepted >= 0) ::close(accepted);
    }

    std::shared_ptr<HttpServerRun> run;
    asio::io_context ctx;
    int accepted;                   // until the thread wraps it
    std::optional<tcp::socket> sock;  // made on the connection's thread, with its reactor
    std::atomic<bool> stop_requested{false};

    struct Done {
        std::optional<error_code>* result;
        std::size_t* count;
        void operator()(error_code ec) const { *result = ec; }
        void operator()(error_code ec, std::size_t n) const {
            *result = ec;
            *count = n;
        }
    };

    // Runs one asynchronous operation to its end, or cancels it after limit.
    template <class Start>
    error_code await(Start&& start, milliseconds limit, std::size_t* count = nullptr) {
        std::optional<error_code> result;
        std::size_t n = 0;
        start(Done{&result, &n});
        ctx.restart();
        ctx.run_for(limit);
        if (!result) {
            error_code ignored;
            sock->cancel(ignored);
            ctx.restart();
            ctx.run();
            result = asio::error::timed_out;
        }
        if (count) *count = n;
        return *result;
    }

    void serve() {
        try {
            sock.emplace(ctx);
            error_code ec;
            sock->assign(tcp::v4(), accepted, ec);
            if (!ec) accepted = -1;
            if (!ec) exchange();
        } catch (...) {
            // Nothing may leave the thread; the connection just closes.
        }
        error_code ignored;
        if (sock) sock->close(ignored);
        run->connection_ended(shared_from_this());
    }

    void exchange() {
        const HttpServerOptions& opt = run->options;
        beast::flat_buffer buffer;
        http::request_parser<http::empty_body> parser;
        parser.header_limit(16 * 1024);
        error_code ec = await(
            [&](Done h) { http::async_read_header(*sock, buffer, parser, h); }, opt.head_timeout);
        if (ec || stop_requested) return;

        const auto& req = parser.get();
        const http::verb verb = req.method();
        if (verb != http::verb::get && verb != http::verb::head && verb != http::verb::post) return;

        // One copy of the root for the whole request.
        const std::string root = QFile::encodeName(run->root->get()).toStdString();
        const auto target = req.target();
        const auto host = req[http::field::host];
        std::vector<std::string_view> presented;
        for (auto [f, end] = req.equal_range(http::field::cookie); f != end; ++f)
            for (std::string_view id : session_ids_in(std::string_view(f->value().data(), f->value().size())))
                presented.push_back(id);
        const std::string started = run->sessions.admit(presented);
        Answer a = answer_request(root, std::string_view(target.data(), target.size()),
                                  std::string_view(host.data(), host.size()),
                                  started.empty() ? std::string() : session_cookie_line(started));
        FdGuard file{a.fd};

        std::string out = a.head;
        if (verb != http::verb::head) out += a.body;
        // Head and file leave in full segments, as one stream.
        const bool with_file = a.status == 200 && verb != http::verb::head;
        if (with_file) set_cork(true);
        ec = await([&](Done h) { asio::async_write(*sock, asio::buffer(out), h); }, opt.io_timeout);
        if (ec) return;
        if (with_file) {
            if (!send_file(a.fd, a.size)) return;
            set_cork(false);
        }
        finish();
    }

    void set_cork(bool on) {
        const int v = on ? 1 : 0;
        ::setsockopt(sock->native_handle(), IPPROTO_TCP, TCP_CORK, &v, sizeof v);
    }

    // sendfile() straight from the page cache; waits for room in the socket when needed.
    bool send_file(int fd, std::uint64_t size) {
        error_code ec;
        sock->native_non_blocking(true, ec);
        if (ec) return false;
        off_t offset = 0;
        while (std::uint64_t(offset) < size) {
            if (stop_requested) return false;
            const std::size_t chunk = std::size_t(std::min<std::uint64_t>(size - offset, kSendChunk));
            const ssize_t n = ::sendfile(sock->native_handle(), fd, &offset, chunk);
            if (n > 0) continue;
            if (n < 0 && errno == EINTR) continue;
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
                ec = await([&](Done h) { sock->async_wait(tcp::socket::wait_write, h); },
                           run->options.io_timeout);
                if (ec) return false;
                continue;
            }
            return false;  // the peer went away, or the file became shorter
        }
        return true;
    }

    void finish() {
        error_code ec;
        sock->shutdown(tcp::socket::shutdown_send, ec);
        char sink[16384];
        std::size_t total = 0;
        while (!stop_requested && total < kDrainBytes) {
            std::size_t n = 0;
            ec = await([&](Done h) { sock->async_read_some(asio::buffer(sink), h); }, kDrainLimit, &n);
            if (ec) return;
            total += n;
        }
    }
};

}  // namespace

void HttpServerRun::accept_next() {
    acceptor.async_wait(tcp::acceptor::wait_read, [this](error_code ec) {
        if (ec) {
            if (acceptor.is_open() && ec != asio::error::operation_aborted) retry_later();
            return;
        }
        // Takes every waiting connection up to the cap; the connection's own reactor
        // is made on its thread, so this loop stays short.
        for (;;) {
            {
                std::lock_guard<std::mutex> lock(m);
                if (stopping) return;
                if (int(live.size()) >= options.max_connections) {
                    paused = true;
                    return;
                }
            }
            const int fd = ::accept4(acceptor.native_handle(), nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0) {
                if (errno == EINTR || errno == ECONNABORTED) continue;
                if (errno == EAGAIN || errno == EWOULDBLOCK) {
                    accept_next();
                } else {
                    retry_later();  // a full descriptor table is waited out
                }
                return;
            }
            auto conn = std::make_shared<Connection>(shared_from_this(), fd);
            {
                std::lock_guard<std::mutex> lock(m);
                live.insert(conn);
            }
            try {
                hand_over(conn);
            } catch (const std::system_error&) {
                {
                    std::lock_guard<std::mutex> lock(m);
                    live.erase(conn);
                }
                retry_later();
                return;
            }
        }
    });
}

void HttpServerRun::hand_over(std::shared_ptr<Connection> conn) {
    {
        std::lock_guard<std::mutex> lock(m);
        if (!idle.empty()) {
            Idle* w = idle.back();
            idle.pop_back();
            w->next = std::move(conn);
            w->wake.notify_one();
            return;
        }
    }
    std::thread(&HttpServerRun::worker, shared_from_this(), std::move(conn)).detach();
}

void HttpServerRun::worker(std::shared_ptr<HttpServerRun> run, std::shared_ptr<Connection> first) {
    std::shared_ptr<Connection> job = std::move(first);
    Idle me;
    while (job) {
        job->serve();
        job.reset();
        std::unique_lock<std::mutex> lock(run->m);
        if (run->stopping) return;
        run->idle.push_back(&me);
        me.wake.wait_for(lock, kIdleThreadLimit, [&] { return me.next || run->stopping; });
        job = std::move(me.next);
        const auto it = std::find(run->idle.begin(), run->idle.end(), &me);
        if (it != run->idle.end()) run->idle.erase(it);
    }
}

void HttpServerRun::retry_later() {
    retry.expires_after(milliseconds(100));
    retry.async_wait([this](error_code ec) {
        if (!ec && acceptor.is_open()) accept_next();
    });
}

void HttpServerRun::connection_ended(const std::shared_ptr<Connection>& c) {
    std::lock_guard<std::mutex> lock(m);
    live.erase(c);
    if (paused && !stopping) {
        paused = false;
        // The accept thread runs only while the server holds this run, so `this` is alive
        // whenever the handler runs.
        asio::post(accept_ctx, [this] { accept_next(); });
    }
    ended.notify_all();
}

HttpServer::HttpServer(std::shared_ptr<DocumentRoot> root, HttpServerOptions options)
    : root_(std::move(root)), options_(options) {}

HttpServer::~HttpServer() { stop(); }

void HttpServer::start(int port) {
    if (run_) return;
    auto run = std::make_shared<HttpServerRun>(options_, root_);
    error_code ec;
    const tcp::endpoint endpoint(asio::ip::address_v4::loopback(), static_cast<unsigned short>(port));
    if (port < 0 || port > 65535) ec = asio::error::invalid_argument;
    if (!ec) run->acceptor.open(endpoint.protocol(), ec);
    if (!ec) run->acceptor.set_option(tcp::acceptor::reuse_address(true), ec);
    if (!ec) run->acceptor.bind(endpoint, ec);
    if (!ec) run->acceptor.listen(asio::socket_base::max_listen_connections, ec);
    if (!ec) run->acceptor.native_non_blocking(true, ec);
    if (ec)
        throw PlatformError(QStringLiteral("Could not bind socket 127.0.0.1:%1: %2")
                                .arg(port)
                                .arg(QString::fromStdString(ec.message())));
    run->port = run->acceptor.local_endpoint(ec).port();

    asio::post(run->accept_ctx, [r = run.get()] { r->accept_next(); });
    try {
        run->accept_thread = std::thread([r = run.get()] {
            // sendfile() to a peer that went away raises SIGPIPE on the sending thread;
            // connection threads inherit this mask.
            sigset_t set;
            sigemptyset(&set);
            sigaddset(&set, SIGPIPE);
            pthread_sigmask(SIG_BLOCK, &set, nullptr);
            for (;;) {
                try {
                    r->accept_ctx.run();
                    return;
                } catch (...) {
                }
            }
        });
    } catch (const std::system_error& e) {
        throw PlatformError(QStringLiteral("Could not start the server: %1").arg(QString::fromLocal8Bit(e.what())));
    }
    run_ = std::move(run);
}

bool HttpServer::stop() {
    if (!run_) return true;
    std::shared_ptr<HttpServerRun> run = std::move(run_);
    {
        std::lock_guard<std::mutex> lock(run->m);
        run->stopping = true;
    }
    asio::post(run->accept_ctx, [r = run.get()] {
        error_code ignored;
        r->acceptor.close(ignored);
        r->retry.cancel();
    });
    run->work.reset();
    run->accept_thread.join();

    std::unique_lock<std::mutex> lock(run->m);
    for (HttpServerRun::Idle* w : run->idle) w->wake.notify_one();
    for (const auto& c : run->live) {
        c->stop_requested = true;
        asio::post(c->ctx, [p = c.get()] {
            error_code ignored;
            if (p->sock) p->sock->close(ignored);
        });
    }
    return run->ended.wait_for(lock, options_.stop_timeout, [&] { return run->live.empty(); });
}

bool HttpServer::listening() const { return bool(run_); }

int HttpServer::port() const { return run_ ? run_->port : 0; }

int HttpServer::open_connections() const {
    if (!run_) return 0;
    std::lock_guard<std::mutex> lock(run_->m);
    return int(run_->live.size());
}
