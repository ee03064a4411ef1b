#pragma once
#include "publish/core/document_root.h"
#include "publish/core/http_session.h"

#include <chrono>
#include <memory>

struct HttpServerRun;

struct HttpServerOptions {
    int max_connections = 64;                              // open at once (see below)
    std::chrono::milliseconds head_timeout{10000};         // for the request head to arrive
    std::chrono::milliseconds io_timeout{30000};           // without progress while sending
    std::chrono::milliseconds stop_timeout{5000};          // for open connections to end
    std::chrono::milliseconds session_lapse{600000};       // a session without requests ends
    SessionClock clock;                                    // empty: the steady clock
    std::size_t max_sessions = 100000;                     // then the least recently used goes
    int threads = 0;                                       // of the pool; 0: one per core
};

// The local web server: listens on 127.0.0.1 and serves every connection asynchronously on
// a fixed pool of threads, one request per connection ("GET", "HEAD" and "POST"; any other
// method is closed without a reply). At the connection cap, a connection that has arrived
// takes the place of one that waits for its head, drains after its answer, or answers a
// client that stopped reading; it waits only while every place progresses. Each answer
// sets a session cookie unless the request presented a live one; stopping forgets the
// sessions. Start and stop are called from one thread (the GUI thread).
class HttpServer {
public:
    explicit HttpServer(std::shared_ptr<DocumentRoot> root, HttpServerOptions options = {});
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Opens 127.0.0.1:port (0 picks a free port) and accepts connections. Does nothing
    // when already listening. Throws PlatformError with the system's reason when the
    // address cannot be bound; the server then stays stopped.
    void start(int port);

    // Closes the listening socket, ends the open connections and waits for them and the pool.
    // False when some did not end within the stop time-out (they end on their own later).
    bool stop();

    bool listening() const;
    int port() const;              // the bound port while listening, else 0
    int open_connections() const;  // that hold a place under the cap

private:
    std::shared_ptr<DocumentRoot> root_;
    HttpServerOptions options_;
    std::shared_ptr<HttpServerRun> run_;  // one per start; outlives connections that overrun stop
};
