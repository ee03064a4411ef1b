/*
 * Builds HTTP/1.1 request text, carries it over a loopback TCP socket and splits the raw reply.
 * exchange() opens a connection for one request and reads until nothing more comes; parse_reply()
 * then works on the collected bytes. The descriptor is the connection's only state: at -1, sends
 * report failure and reads return nothing.
 */
#include "raw_client.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

RawConnection::RawConnection(int port) {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd_ < 0) return;
    // Set before connect(), which on Linux the send timeout bounds too.
    timeval tv{20, 0};
    ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    ::setsockopt(fd_, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<unsigned short>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) close();
}

RawConnection::~RawConnection() { close(); }

void RawConnection::time_out_after(int seconds) {
    if (fd_ < 0) return;
    timeval tv{seconds, 0};
    ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    ::setsockopt(fd_, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
}

// Resetting to -1 makes a second call harmless, so the destructor may follow an explicit close.
void RawConnection::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

bool RawConnection::send(const std::string& bytes) {
    std::size_t done = 0;
    while (fd_ >= 0 && done < bytes.size()) {
        // The kernel may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a write
        // to a closed peer into an error instead of a SIGPIPE that would kill the process.
        const ssize_t n = ::send(fd_, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n <= 0) return false;
        done += std::size_t(n);
    }
    return fd_ >= 0;
}

std::string RawConnection::read_some(std::size_t at_most) {
    std::string buf(at_most, '\0');
    // A timeout or reset gives the same empty string as an orderly close, so read_to_end() stops
    // at any of them.
    const ssize_t n = fd_ >= 0 ? ::recv(fd_, buf.data(), at_most, 0) : -1;
    buf.resize(n > 0 ? std::size_t(n) : 0);
    return buf;
}

std::string RawConnection::read_to_end() {
    std::string all;
    for (;;) {
        const std::string part = read_some(65536);
        if (part.empty()) return all;
        all += part;
    }
}

std::string exchange(int port, const std::string& req) {
    RawConnection c(port);
    c.send(req);
    return c.read_to_end();
}

Reply parse_reply(const std::string& raw) {
    Reply r;
    const std::size_t end = raw.find("\r\n\r\n");
    // Without the blank line that ends the head, every field stays empty.
    if (end == std::string::npos) return r;
    r.body = raw.substr(end + 4);
    std::size_t pos = 0;
    bool first = true;
    while (pos < end) {
        std::size_t eol = raw.find("\r\n", pos);
        if (eol == std::string::npos || eol > end) eol = end;
        const std::string line = raw.substr(pos, eol - pos);
        if (first) {
            r.status_line = line;
            first = false;
        } else if (const std::size_t colon = line.find(':'); colon != std::string::npos) {
            std::size_t v = colon + 1;
            while (v < line.size() && line[v] == ' ') ++v;
            r.headers[line.substr(0, colon)] = line.substr(v);
        }
        pos = eol + 2;
    }
    return r;
}

std::string request(const std::string& method, const std::string& target, const std::string& host,
                    const std::string& more) {
    std::string r = method + " " + target + " HTTP/1.1\r\n";
    if (!host.empty()) r += "Host: " + host + "\r\n";
    return r + more + "User-Agent: test\r\n\r\n";
}
