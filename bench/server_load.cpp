// Load client for the web server benchmark: CLIENTS threads, each fetching every PATH
// ROUNDS times (starting at its own offset), one new connection per request, and checking
// that each answer is a 200 with all its announced bytes.
//   bench_server_load PORT CLIENTS ROUNDS PATH...
// Prints: requests bytes seconds MB/s
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// One request; returns the body size, or -1 on any fault.
long long fetch(int port, const std::string& path, std::vector<char>& buf) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<unsigned short>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    long long result = -1;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) {
        const std::string req = "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) +
                                "\r\nConnection: close\r\n\r\n";
        // MSG_NOSIGNAL turns a connection closed by the server into an error here; otherwise
        // SIGPIPE would end the whole run. A partial send counts as a fault too.
        if (::send(fd, req.data(), req.size(), MSG_NOSIGNAL) == ssize_t(req.size())) {
            std::string head;
            long long body = 0, length = -1;
            bool in_body = false;
            for (;;) {
                const ssize_t n = ::recv(fd, buf.data(), buf.size(), 0);
                if (n <= 0) break;
                if (in_body) {
                    body += n;
                    continue;
                }
                head.append(buf.data(), std::size_t(n));
                // The blank line may arrive split over two reads, so the search covers all the
                // head gathered so far.
                const std::size_t end = head.find("\r\n\r\n");
                if (end == std::string::npos) continue;
                in_body = true;
                // What follows the blank line is already body: with 1000 bytes received and the
                // separator at 200, 1000 - 200 - 4 = 796.
                body = static_cast<long long>(head.size() - end - 4);
                // Leaving here keeps length at -1, so any other status ends as a fault.
                if (head.compare(0, 12, "HTTP/1.1 200") != 0) break;
                const char* cl = strcasestr(head.c_str(), "\r\nContent-Length:");
                // 17 is the length of the searched text, line break and colon included; atoll
                // skips the blank before the digits.
                if (cl) length = std::atoll(cl + 17);
            }
            // The request asks for a close, so the end of the stream ends the loop just as an
            // error does; only the byte count tells a full answer from a cut one.
            if (in_body && length >= 0 && body == length) result = body;
        }
    }
    ::close(fd);
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: bench_server_load PORT CLIENTS ROUNDS PATH...\n");
        return 2;
    }
    const int port = std::atoi(argv[1]);
    const int clients = std::atoi(argv[2]);
    const int rounds = std::atoi(argv[3]);
    const std::vector<std::string> paths(argv + 4, argv + argc);

    std::atomic<long long> bytes{0}, requests{0}, faults{0};
    const auto t0 = std::chrono::steady_clock::now();
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; ++c) {
        threads.emplace_back([&, c] {
            // One buffer per thread, reused for all its requests, so fetch shares nothing between
            // clients.
            std::vector<char> buf(256 * 1024);
            for (int r = 0; r < rounds; ++r)
                for (std::size_t i = 0; i < paths.size(); ++i) {
                    // With three paths, client 1 asks for 1, 2, 0 while client 0 asks for 0, 1, 2.
                    const long long n = fetch(port, paths[(i + std::size_t(c)) % paths.size()], buf);
                    if (n < 0) {
                        ++faults;
                        continue;
                    }
                    bytes += n;
                    ++requests;
                }
        });
    }
    // The clock is read after the last client has ended, so the time covers failed requests too,
    // though their bytes are not counted.
    for (auto& t : threads) t.join();
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::printf("%lld %lld %.3f %.1f\n", requests.load(), bytes.load(), s, bytes.load() / s / 1e6);
    if (faults) std::fprintf(stderr, "%lld failed requests\n", faults.load());
    return faults ? 1 : 0;
}
