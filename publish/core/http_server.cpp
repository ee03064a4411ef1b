#include "publish/core/http_server.h"

#include "platform/core/errors.h"
#include "publish/core/http_request.h"
#include "publish/core/raw_request.h"

#include <QFile>
#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <csignal>
#include <memory>
#include <mutex>
#include <limits>
#include <optional>
#include <list>
#include <thread>
#include <vector>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <pthread.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/sendfile.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <fcntl.h>
#include <unistd.h>

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using boost::system::error_code;
using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;

namespace {

// After the answer, what the client still sends (a POST body) is read and dropped, for at
// most this long in all and at most this much, so that closing does not reset the
// connection under the answer.
constexpr milliseconds kDrainLimit{2000};
constexpr std::size_t kDrainBytes = 1u << 20;
constexpr std::size_t kSendChunk = 1u << 20;
// A file up to this size leaves with its head in one write; a larger one by sendfile()
// after its head: copying it into the process and out again costs more than the call.
constexpr std::uint64_t kInlineFile = 16u << 10;
// A file larger than this is corked with its head while at most kCorkUpTo connections
// are open (see send_head).
constexpr std::uint64_t kCorkFrom = 64u << 10;
constexpr int kCorkUpTo = 32;
// At the connection cap, a connection waiting in the listen queue takes the place of the
// one that has gone longest without progress: first among those waiting for their head or
// draining after their answer, else among those that have waited this long for room to
// send (a client that does not read), while no connection has ended for as long. So a
// request that has arrived never waits behind connections that have nothing to answer,
// and a client that reads slowly on a busy machine keeps its download while places free.
constexpr milliseconds kStallAge{100};
// While every place holds a connection that progresses, a listener with a connection
// waiting looks again this often.
constexpr milliseconds kLookAgain{20};
// A connection of another thread waits this long for its head before it may give its place.
constexpr milliseconds kRemoteGrace{50};
// A connection is accepted once its first bytes have come, or after this many seconds: a
// client that sends its head at once is never taken for an idle one at the accept.
constexpr int kDeferAccept = 1;
// Connections of other threads closed to make room and not closed yet, at most: each
// holds its descriptor until its own thread closes it.
constexpr int kRemoteEvictions = 8;
constexpr Clock::rep kNever = std::numeric_limits<Clock::rep>::max();
// A thread whose own socket has nothing waiting looks at this many others: the kernel
// spreads connections over the sockets evenly, whether their threads are running or not.
constexpr int kStealFrom = 2;
// Deadlines are kept by one sweep per thread rather than a timer per connection: arming a
// timer for each request costs a system call.
constexpr milliseconds kSweep{100};
constexpr int kIdleSweeps = 10;  // then the sweep stops until the next connection

struct Connection;

// Where a connection is. One that waits for its head, drains after its answer or is stalled
// while it answers may give its place to a newcomer: it is then `given`, and its end frees
// no slot, since the newcomer holds it.
enum class Phase { head, answering, draining, done, given };

}  // namespace

struct HttpServerRun;

// One listening socket per pool thread, all bound to the same port (SO_REUSEPORT): the
// kernel spreads new connections over them, and each is served wholly on the thread that
// accepted it, with no hand-over between threads.
struct Listener {
    Listener(HttpServerRun& r, asio::io_context& c) : run(r), ctx(c) {}
    ~Listener() {
        if (shared_fd >= 0) ::close(shared_fd);
    }
    HttpServerRun& run;
    asio::io_context& ctx;
    tcp::acceptor acceptor{ctx};
    int shared_fd = -1;  // the same socket, for other threads to accept from; open until the end
    asio::steady_timer look{ctx};    // while paused: when to look for a connection to close
    asio::steady_timer sweep{ctx};   // closes the connections past their phase's deadline
    bool sweeping = false;           // on this thread, like the rest below
    int empty_sweeps = 0;
    bool look_armed = false;         // on this thread
    std::atomic<bool> paused{false}; // at the cap, no wait on the socket: an end resumes it
    std::atomic<int> load{0};        // its live connections, and those handed to it on their way
    std::atomic<int> streams{0};     // of them, those waiting for room to send a file
    std::mutex m;                    // guards live for readers on other threads
    std::list<std::shared_ptr<Connection>> live;  // changed on this thread only
    // Accepted before their head came: looked at again once the others waiting are served.
    std::vector<std::shared_ptr<Connection>> late;

    void accept_next();
    void accept_ready();     // accept_waiting(), then serve_late()
    void accept_waiting();
    bool take_slot();
    bool connection_waiting();
    void take(int fd);  // accepted from this or another listener's socket
    void adopt(int fd, bool handed);
    void released(bool gave);  // a connection of this listener ended; gave: its slot was handed on
    bool steal();
    void serve_late();
    void recheck_late();
    bool pause();
    void look_after(milliseconds delay);
    void on_look();
    void sweep_soon();
    void on_sweep();
};

// One per start: a fixed pool of threads, each running its own io_context and listener.
struct HttpServerRun : std::enable_shared_from_this<HttpServerRun> {
    HttpServerRun(const HttpServerOptions& o, std::shared_ptr<DocumentRoot> r)
        : options(o), root(std::move(r)), sessions(o.session_lapse, o.clock, o.max_sessions) {}

    HttpServerOptions options;
    std::shared_ptr<DocumentRoot> root;
    SessionTable sessions;  // one table per start: stopping forgets them
    using Work = asio::executor_work_guard<asio::io_context::executor_type>;
    std::vector<std::unique_ptr<asio::io_context>> pool;
    std::vector<std::unique_ptr<Listener>> listeners;  // one per pool thread
    std::vector<Work> work;  // keeps every io_context running until stop
    std::vector<std::thread> threads;
    int port = 0;

    std::atomic<int> taken_slots{0};  // live connections and accepts under way, at most the cap
    std::atomic<int> live_count{0};
    std::atomic<int> held{0};              // live connections that have not given their place
    std::atomic<Clock::rep> last_freed{0};  // when a connection last ended and freed its place
    std::atomic<int> remote_evictions{0};  // given on other threads, their descriptor still open
    std::atomic<unsigned> next_resumed{0};
    std::atomic<unsigned> next_robbed{0};
    std::atomic<unsigned> next_idle{0};
    std::atomic<bool> stopping{false};
    std::mutex m;  // for ended
    std::condition_variable ended;

    void resume_one(Listener* first);  // a paused listener accepts again, `first` if paused
    void connection_ended(Listener* from);
    Listener* reserve_idle(const Listener* from);
    bool make_room(Listener* taker);
};

namespace {

// One connection; all of its work runs on one thread of the pool.
struct Connection : std::enable_shared_from_this<Connection> {
    // fd: accepted, non-blocking; it joins the reactor only when the connection must wait.
    Connection(std::shared_ptr<HttpServerRun> r, Listener* l, asio::io_context& ctx, int fd)
        : run(std::move(r)), listener(l), sock(ctx), fd_(fd) {}
    ~Connection() {
        if (file >= 0) ::close(file);
        if (fd_ >= 0 && !sock.is_open()) ::close(fd_);
    }

    std::shared_ptr<HttpServerRun> run;
    Listener* listener;  // that accepted it, on this thread
    std::list<std::shared_ptr<Connection>>::iterator where;  // in listener->live
    tcp::socket sock;  // the connection's socket once it has had to wait
    int fd_ = -1;       // the connection's descriptor, -1 once closed (under listener->m)
    Clock::time_point due = Clock::time_point::max();  // of the phase, seen by the sweep
    // Written on the connection's thread, read by listeners looking for a place to take (the
    // phase also by them, when they take it).
    std::atomic<Phase> phase{Phase::head};
    std::atomic<Clock::rep> phase_since{Clock::now().time_since_epoch().count()};
    std::atomic<Clock::rep> stalled_since{kNever};  // waiting for room to send since

    beast::flat_buffer buffer;
    std::optional<RequestParser> parser;
    std::string out;
    std::unique_ptr<char[]> small;  // a small file's bytes, sent with the head
    std::size_t small_size = 0;
    int file = -1;
    bool corked = false;
    bool streaming = false;  // counted in listener->streams
    std::uint64_t file_size = 0;
    off_t offset = 0;
    std::unique_ptr<char[]> sink;
    std::size_t drained = 0;

    // False when the connection has given its place meanwhile: it ends.
    bool set_phase(Phase p) {
        phase_since = Clock::now().time_since_epoch().count();
        Phase was = phase.load();
        while (was != Phase::given)
            if (phase.compare_exchange_weak(was, p)) return true;
        return false;
    }

    void waiting_for_room(bool on) {
        stalled_since = on ? Clock::now().time_since_epoch().count() : kNever;
    }

    // Closes the connection, whose place a newcomer took; one that does not read its answer
    // is reset, so that the kernel does not keep its unsent bytes.
    void give_way(bool reset) {
        if (reset && fd_ >= 0) {
            const linger now{1, 0};
            ::setsockopt(fd_, SOL_SOCKET, SO_LINGER, &now, sizeof now);
        }
        close_socket();
    }

    // Closes the connection when its phase lasts longer than limit.
    void deadline(milliseconds limit) {
        due = Clock::now() + limit;
        listener->sweep_soon();
    }

    // Under the listener's lock, so that others may look at the descriptor under it.
    void close_socket() {
        if (fd_ < 0) return;
        std::lock_guard<std::mutex> lock(listener->m);
        error_code ignored;
        if (sock.is_open())
            sock.close(ignored);
        else
            ::close(fd_);
        fd_ = -1;
    }

    // Bytes of the client not read yet; under the listener's lock.
    bool bytes_waiting() const {
        int n = 0;
        return fd_ >= 0 && ::ioctl(fd_, FIONREAD, &n) == 0 && n > 0;
    }

    // Registers the descriptor with the reactor, for an operation that may wait.
    bool ensure_socket() {
        if (sock.is_open()) return true;
        if (fd_ < 0) return false;
        error_code ec;
        sock.assign(tcp::v4(), fd_, ec);
        return !ec;
    }

    // False when the head has not come yet: the caller calls wait_head(), after it has
    // served the others waiting, by when this head has most often come.
    bool start() {
        parser.emplace();
        limit_request_parser(*parser);
        deadline(run->options.head_timeout);
        return read_head_now();
    }

    // A client on the loopback has most often sent its head already: it is read and parsed
    // here, so that a request answered at once never joins the reactor. False when nothing
    // of it has come yet.
    bool read_head_now() {
        const auto room = buffer.prepare(2048);
        const ssize_t n = ::recv(fd_, room.data(), room.size(), MSG_DONTWAIT);
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return false;
        if (n <= 0) {
            end();
            return true;
        }
        buffer.commit(std::size_t(n));
        error_code ec;
        buffer.consume(parser->put(buffer.data(), ec));
        if (!ec && parser->is_header_done())
            on_head({});
        else if (ec && ec != http::error::need_more)
            end();
        else
            wait_head();  // part of it came: the rest is waited for
        return true;
    }

    void wait_head() {
        if (!ensure_socket()) return end();
        http::async_read_header(sock, buffer, *parser,
                                [self = shared_from_this()](error_code ec, std::size_t) { self->on_head(ec); });
    }

    void on_head(error_code ec) {
        if (ec) return end();
        const auto& req = parser->get();
        const http::verb verb = req.method();
        if (!method_answered(verb) || !set_phase(Phase::answering)) return end();

        // One copy of the root for the whole request.
        const std::string root = run->root->path();
        const std::string started = run->sessions.admit(presented_session_ids(req));
        Answer a = answer_head(req, root, started.empty() ? std::string() : session_cookie_line(started));
        file = a.fd;
        out = std::move(a.head);
        if (verb == http::verb::head) return send_head(false);
        out += a.body;
        if (a.status != 200) return send_head(false);
        file_size = a.size;
        if (file_size <= kInlineFile && read_small_file()) return send_head(false);
        send_head(true);
    }

    // The whole small file after its head, so that both leave in one write.
    bool read_small_file() {
        small.reset(new char[std::size_t(file_size) + 1]);  // not cleared: all of it is read
        std::size_t got = 0;
        while (got < file_size) {
            const ssize_t n = ::pread(file, small.get() + got, std::size_t(file_size) - got, off_t(got));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            got += std::size_t(n);
        }
        small_size = got == file_size ? got : 0;  // else the file goes by sendfile()
        return got == file_size;
    }

    void send_head(bool file_follows) {
        // Most heads and small answers fit in the socket at once: no timer and no wait for them.
        iovec parts[2] = {{out.data(), out.size()}, {small.get(), small_size}};
        msghdr msg{};
        msg.msg_iov = parts;
        msg.msg_iovlen = 2;
        // A large file leaves with its head in full segments, as one stream, while few
        // answers are under way; with many at once, corking made them slower to arrive (on
        // the loopback, each choice cost the other case 5 to 10 % of its throughput).
        // Otherwise the head waits only for the file's first bytes.
        corked = file_follows && file_size > kCorkFrom && run->live_count.load() <= kCorkUpTo;
        if (corked) set_cork(true);
        const int more = file_follows && !corked ? MSG_MORE : 0;
        const ssize_t n = ::sendmsg(fd_, &msg, MSG_NOSIGNAL | MSG_DONTWAIT | more);
        const std::size_t sent = n > 0 ? std::size_t(n) : 0;
        if (sent == out.size() + small_size) return file_follows ? send_file() : finish();
        const std::size_t in_head = std::min(sent, out.size());
        const std::array<asio::const_buffer, 2> both{
            asio::buffer(out.data() + in_head, out.size() - in_head),
            asio::buffer(small.get() + (sent - in_head), small_size - (sent - in_head))};
        deadline(run->options.io_timeout);
        if (!ensure_socket()) return end();
        waiting_for_room(true);
        asio::async_write(sock, both,
                          [self = shared_from_this(), file_follows](error_code ec, std::size_t) {
                              self->waiting_for_room(false);
                              if (ec) return self->end();
                              if (file_follows) return self->send_file();
                              self->finish();
                          });
    }

    void set_cork(bool on) {
        const int v = on ? 1 : 0;
        ::setsockopt(fd_, IPPROTO_TCP, TCP_CORK, &v, sizeof v);
    }

    // sendfile() straight from the page cache; waits for room in the socket when needed.
    void send_file() {
        while (std::uint64_t(offset) < file_size) {
            const std::size_t chunk = std::size_t(std::min<std::uint64_t>(file_size - offset, kSendChunk));
            const ssize_t n = ::sendfile(fd_, file, &offset, chunk);  // the socket is non-blocking
            if (n > 0) continue;
            if (n < 0 && errno == EINTR) continue;
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
                set_streaming(true);
                deadline(run->options.io_timeout);
                if (!ensure_socket()) return end();
                waiting_for_room(true);
                sock.async_wait(tcp::socket::wait_write, [self = shared_from_this()](error_code e) {
                    self->waiting_for_room(false);
                    if (e) return self->end();
                    self->send_file();
                });
                return;
            }
            return end();  // the peer went away, closed by a deadline, or the file became shorter
        }
        set_streaming(false);
        if (corked) set_cork(false);
        finish();
    }

    void set_streaming(bool on) {
        if (streaming == on) return;
        streaming = on;
        listener->streams += on ? 1 : -1;
    }

    // Without a body announced or bytes waiting, the connection closes at once; otherwise
    // what comes is dropped within the drain limits, the whole phase bounded in time.
    void finish() {
        int waiting = 0;
        const bool body = parser->content_length().value_or(0) > 0 || parser->chunked();
        if (!body && buffer.size() == 0 && (::ioctl(fd_, FIONREAD, &waiting) != 0 || waiting == 0))
            return end();
        if (!ensure_socket() || !set_phase(Phase::draining)) return end();
        error_code ignored;
        sock.shutdown(tcp::socket::shutdown_send, ignored);
        drained = buffer.size();
        sink.reset(new char[16384]);
        deadline(kDrainLimit);
        drain();
    }

    void drain() {
        if (drained >= kDrainBytes) return end();
        sock.async_read_some(asio::buffer(sink.get(), 16384), [self = shared_from_this()](error_code ec, std::size_t n) {
            if (ec) return self->end();
            self->drained += n;
            self->drain();
        });
    }

    void end() {
        close_socket();
        const bool gave = phase.exchange(Phase::done) == Phase::given;
        set_streaming(false);
        const auto self = shared_from_this();  // the list held the last owner but one
        {
            std::lock_guard<std::mutex> lock(listener->m);
            listener->live.erase(where);
        }
        listener->released(gave);
    }
};

}  // namespace

void Listener::accept_next() {
    acceptor.async_wait(tcp::acceptor::wait_read, [this](error_code ec) {
        if (!ec) return accept_ready();
        if (!acceptor.is_open() || ec == asio::error::operation_aborted) return;
        paused = true;
        look_after(milliseconds(100));
    });
}

void Listener::accept_ready() {
    accept_waiting();
    serve_late();
}

// Takes every waiting connection; at the cap, each takes the place of a connection that
// does not progress, if there is one.
void Listener::accept_waiting() {
    bool took = false;
    for (;;) {
        if (run.stopping) return;
        if (!take_slot()) {
            if (!connection_waiting()) return accept_next();  // nothing to make room for
            recheck_late();  // may answer and end some
            // Not while accepts under way elsewhere fill the cap for a moment.
            const bool full = run.held.load() >= run.options.max_connections;
            if (!take_slot() && !(full && run.make_room(this))) {
                if (pause()) return;
                continue;
            }
        }
        const int fd = ::accept4(acceptor.native_handle(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd >= 0) {
            take(fd);
            took = true;
            continue;
        }
        const int err = errno;
        run.taken_slots.fetch_sub(1);
        if (err == EINTR || err == ECONNABORTED) continue;
        if (run.stopping || !acceptor.is_open()) return;
        if (err == EAGAIN || err == EWOULDBLOCK) {
            // A thread that found work on its own socket goes back to it: the others' sockets
            // are theirs to serve, and looking into them costs a call each time.
            if (!took && steal()) continue;
            accept_next();
            // The slot it found free goes on to a listener that paused at the cap.
            if (run.taken_slots.load() < run.options.max_connections) run.resume_one(nullptr);
        } else {
            paused = true;  // a full descriptor table is waited out
            look_after(milliseconds(100));
        }
        return;
    }
}

bool Listener::take_slot() {
    if (run.taken_slots.fetch_add(1) < run.options.max_connections) return true;
    run.taken_slots.fetch_sub(1);
    return false;
}

bool Listener::connection_waiting() {
    pollfd waiting{acceptor.native_handle(), POLLIN, 0};
    return ::poll(&waiting, 1, 0) > 0;
}

// A connection accepted with its slot taken. A thread streaming a file is slow to come
// back to its socket: a newcomer then goes to a thread that serves nothing, when there is
// one (the kernel spreads connections over the sockets whatever their threads are doing).
void Listener::take(int fd) {
    ++run.live_count;  // already: a stop waits for it wherever it is served
    ++run.held;
    if (streams.load(std::memory_order_relaxed) > 0)
        if (Listener* idle = run.reserve_idle(this)) {
            asio::post(idle->ctx, [idle, fd] { idle->adopt(fd, true); });
            return;
        }
    ++load;
    adopt(fd, false);
}

// Serves a connection on this thread; handed: from another thread, its load reserved.
void Listener::adopt(int fd, bool handed) {
    if (handed && run.stopping) {
        // Stopping began after the hand-over: the stop closes what it finds, not this.
        ::close(fd);
        released(false);
        return;
    }
    auto conn = std::make_shared<Connection>(run.shared_from_this(), this, ctx, fd);
    {
        std::lock_guard<std::mutex> lock(m);
        conn->where = live.insert(live.end(), conn);
    }
    if (conn->start()) return;
    if (handed)
        conn->wait_head();  // no batch of accepts to serve first
    else
        late.push_back(std::move(conn));
}

void Listener::released(bool gave) {
    --load;
    if (!gave) {
        --run.held;
        run.last_freed = Clock::now().time_since_epoch().count();
        run.taken_slots.fetch_sub(1);
    }
    run.connection_ended(this);
}

// Heads that had not come at the accept: read now, or waited for in the reactor.
void Listener::serve_late() {
    for (const auto& c : late)
        if (!c->read_head_now()) c->wait_head();
    late.clear();
}

// Heads that came after the accept are read before a connection is chosen to give its
// place, so that a request that has arrived is answered rather than closed.
void Listener::recheck_late() {
    late.erase(std::remove_if(late.begin(), late.end(), [](const auto& c) { return c->read_head_now(); }),
               late.end());
}

bool Listener::steal() {
    const std::size_t n = run.listeners.size();
    for (int k = 0; k < kStealFrom && n > 1; ++k) {
        const Listener* other = run.listeners[run.next_robbed++ % n].get();
        if (other == this) continue;
        if (!take_slot()) return false;
        const int fd = ::accept4(other->shared_fd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd >= 0) {
            take(fd);
            return true;
        }
        run.taken_slots.fetch_sub(1);
    }
    return false;
}

// At the cap with a connection waiting and no place to take: an end resumes it, or a look
// again finds a client that stopped reading meanwhile. False when a slot came free
// meanwhile, so that the caller accepts.
bool Listener::pause() {
    paused = true;
    // An end frees its slot before it looks for a paused listener.
    if (run.taken_slots.load() < run.options.max_connections && paused.exchange(false)) return false;
    if (!look_armed) look_after(kLookAgain);
    return true;
}

void Listener::look_after(milliseconds delay) {
    look_armed = true;
    look.expires_after(delay);
    look.async_wait([this](error_code ec) {
        if (ec) return;  // cancelled: by stop, or by a later arming that stands
        look_armed = false;
        on_look();
    });
}

void Listener::on_look() {
    if (run.stopping || !acceptor.is_open() || !paused) return;
    if (paused.exchange(false)) accept_ready();
}

void Listener::sweep_soon() {
    if (sweeping) return;
    sweeping = true;
    sweep.expires_after(kSweep);
    sweep.async_wait([this](error_code ec) {
        if (ec) return;  // stopped
        sweeping = false;
        on_sweep();
    });
}

void Listener::on_sweep() {
    const auto now = Clock::now();
    // Closing lets the connection's pending operation end it later: the list stays as it is.
    for (const auto& c : live)
        if (c->due <= now) {
            c->due = Clock::time_point::max();
            c->close_socket();
        }
    empty_sweeps = live.empty() ? empty_sweeps + 1 : 0;
    if (empty_sweeps < kIdleSweeps) sweep_soon();
}

// The connection that has gone longest without progress gives its place to one that
// `taker` accepts: one waiting for its head with nothing of it unread, or draining, else
// one that has waited for room to send for kStallAge while no place freed for as long.
// Its own connections first: they came through the same queue, so the oldest of them came
// first; another thread's may have been accepted before connections that came earlier, so
// there a head is waited for a moment. False when none may: every place holds a
// connection that progresses, or too many of other threads are still to be closed.
bool HttpServerRun::make_room(Listener* taker) {
    for (int attempt = 0; attempt < 4; ++attempt) {
        const Clock::time_point now = Clock::now();
        const Clock::rep stalled_before = (now - kStallAge).time_since_epoch().count();
        // Places that free by themselves serve the queue: a stalled sender is then only slow.
        const bool wedged = last_freed.load() <= stalled_before;
        std::shared_ptr<Connection> victim;
        Phase from = Phase::head;
        bool quiet = false;  // of the victim: waiting for its head or draining
        Clock::rep since = 0;
        const auto look_into = [&](Listener& l, Clock::rep quiet_before) {
            std::lock_guard<std::mutex> lock(l.m);
            for (const auto& c : l.live) {
                const Phase p = c->phase.load();
                const bool q = p == Phase::head || p == Phase::draining;
                const Clock::rep s = q ? c->phase_since.load() : c->stalled_since.load();
                if (q ? s > quiet_before : (p != Phase::answering || !wedged || s > stalled_before)) continue;
                if (victim && (quiet > q || (quiet == q && since <= s))) continue;
                // A head whose bytes wait to be read may be complete: it is answered, not closed.
                if (p == Phase::head && c->bytes_waiting()) continue;
                victim = c;
                from = p;
                quiet = q;
                since = s;
            }
        };
        look_into(*taker, kNever);
        if (!victim) {
            const Clock::rep quiet_before = (now - kRemoteGrace).time_since_epoch().count();
            for (auto& l : listeners)
                if (l.get() != taker) look_into(*l, quiet_before);
        }
        if (!victim) return false;
        const bool here = victim->listener == taker;
        if (!here && remote_evictions.load() >= kRemoteEvictions) return false;
        if (!victim->phase.compare_exchange_strong(from, Phase::given)) continue;  // it moved on
        --held;
        if (here) {
            victim->give_way(!quiet);
            return true;
        }
        ++remote_evictions;
        asio::post(victim->listener->ctx, [this, victim, quiet] {
            victim->give_way(!quiet);
            --remote_evictions;
            if (!stopping) resume_one(nullptr);  // one may have paused for this close
        });
        return true;
    }
    return false;
}

// A listener with no connection at all, now counted as serving one, if there is one.
Listener* HttpServerRun::reserve_idle(const Listener* from) {
    const std::size_t n = listeners.size();
    const unsigned start = next_idle++;
    for (std::size_t k = 0; k < n; ++k) {
        Listener* l = listeners[(start + k) % n].get();
        int none = 0;
        if (l != from && !l->paused.load() && l->load.compare_exchange_strong(none, 1)) return l;
    }
    return nullptr;
}

void HttpServerRun::resume_one(Listener* first) {
    for (std::size_t i = 0; i <= listeners.size(); ++i) {
        Listener* l = i == 0 ? first : listeners[next_resumed++ % listeners.size()].get();
        if (!l || !l->paused.load() || !l->paused.exchange(false)) continue;
        // Connections may have queued while it paused: it accepts before it waits.
        asio::post(l->ctx, [l] { l->accept_ready(); });
        return;
    }
}

void HttpServerRun::connection_ended(Listener* from) {
    if (--live_count == 0) {
        std::lock_guard<std::mutex> lock(m);
        ended.notify_all();
    }
    if (!stopping) resume_one(from);  // its own listener first: no hand-over to another thread
}

HttpServer::HttpServer(std::shared_ptr<DocumentRoot> root, HttpServerOptions options)
    : root_(std::move(root)), options_(options) {}

HttpServer::~HttpServer() { stop(); }

void HttpServer::start(int port) {
    if (run_) return;
    auto run = std::make_shared<HttpServerRun>(options_, root_);
    const int count = options_.threads > 0 ? options_.threads : std::max(2, int(std::thread::hardware_concurrency()));
    for (int i = 0; i < count; ++i) {
        run->pool.push_back(std::make_unique<asio::io_context>(1));
        run->work.push_back(asio::make_work_guard(*run->pool.back()));
        run->listeners.push_back(std::make_unique<Listener>(*run, *run->pool.back()));
    }

    error_code ec;
    tcp::endpoint endpoint(asio::ip::address_v4::loopback(), static_cast<unsigned short>(port));
    if (port < 0 || port > 65535) ec = asio::error::invalid_argument;
    if (!ec && port != 0) {
        // A socket of its own first: the group below would join another server's group.
        tcp::acceptor probe(*run->pool.front());
        probe.open(endpoint.protocol(), ec);
        if (!ec) probe.set_option(tcp::acceptor::reuse_address(true), ec);
        if (!ec) probe.bind(endpoint, ec);
    }
    for (auto& l : run->listeners) {
        if (ec) break;
        l->acceptor.open(endpoint.protocol(), ec);
        if (!ec) l->acceptor.set_option(tcp::acceptor::reuse_address(true), ec);
        const int on = 1;
        if (!ec && ::setsockopt(l->acceptor.native_handle(), SOL_SOCKET, SO_REUSEPORT, &on, sizeof on) != 0)
            ec = error_code(errno, boost::system::system_category());
        // One that reaches the accept with nothing sent has been silent for kDeferAccept.
        const int defer = kDeferAccept;
        if (!ec && ::setsockopt(l->acceptor.native_handle(), IPPROTO_TCP, TCP_DEFER_ACCEPT, &defer, sizeof defer) != 0)
            ec = error_code(errno, boost::system::system_category());
        if (!ec) l->acceptor.bind(endpoint, ec);
        if (!ec) l->acceptor.listen(asio::socket_base::max_listen_connections, ec);
        if (!ec) l->acceptor.native_non_blocking(true, ec);
        if (!ec) endpoint = l->acceptor.local_endpoint(ec);  // port 0: the others take the same
        if (!ec && (l->shared_fd = ::fcntl(l->acceptor.native_handle(), F_DUPFD_CLOEXEC, 0)) < 0)
            ec = error_code(errno, boost::system::system_category());
    }
    if (ec)
        throw PlatformError(QStringLiteral("Could not bind socket 127.0.0.1:%1: %2")
                                .arg(port)
                                .arg(QString::fromStdString(ec.message())));
    run->port = endpoint.port();

    for (auto& l : run->listeners) asio::post(l->ctx, [l = l.get()] { l->accept_ready(); });
    // The threads are made here, so that they act with the caller's file-system identity.
    try {
        for (auto& c : run->pool)
            run->threads.emplace_back([r = run, &ctx = *c] {
                // sendfile() to a peer that went away raises SIGPIPE on the sending thread.
                sigset_t set;
                sigemptyset(&set);
                sigaddset(&set, SIGPIPE);
                pthread_sigmask(SIG_BLOCK, &set, nullptr);
                for (;;) {
                    try {
                        ctx.run();
                        return;
                    } catch (...) {
                        // Nothing may leave a pool thread; the pool goes on.
                    }
                }
            });
    } catch (const std::system_error& e) {
        run->work.clear();
        for (auto& c : run->pool) c->stop();
        for (auto& t : run->threads) t.join();
        throw PlatformError(QStringLiteral("Could not start the server: %1").arg(QString::fromLocal8Bit(e.what())));
    }
    run_ = std::move(run);
}

bool HttpServer::stop() {
    if (!run_) return true;
    std::shared_ptr<HttpServerRun> run = std::move(run_);
    run->stopping = true;
    // Stops listening at once, also for other threads that accept from the shared copies.
    for (auto& l : run->listeners) ::shutdown(l->shared_fd, SHUT_RDWR);
    for (auto& l : run->listeners)
        asio::post(l->ctx, [l = l.get()] {
            error_code ignored;
            l->acceptor.close(ignored);
            l->look.cancel();
            l->sweep.cancel();
            std::vector<std::shared_ptr<Connection>> open;
            {
                std::lock_guard<std::mutex> lock(l->m);
                open.assign(l->live.begin(), l->live.end());
            }
            for (const auto& c : open) c->close_socket();
        });
    std::unique_lock<std::mutex> lock(run->m);
    const bool ended = run->ended.wait_for(lock, options_.stop_timeout, [&] { return run->live_count == 0; });
    lock.unlock();
    run->work.clear();
    if (ended) {
        for (auto& t : run->threads) t.join();
    } else {
        // Connections that overran end on their own; the pool's threads keep the run alive.
        for (auto& t : run->threads) t.detach();
    }
    return ended;
}

bool HttpServer::listening() const { return bool(run_); }

int HttpServer::port() const { return run_ ? run_->port : 0; }

int HttpServer::open_connections() const { return run_ ? run_->held.load() : 0; }
