#pragma once
// A bare TCP client for talking to the server byte by byte.
#include <map>
#include <string>

// An open connection to 127.0.0.1:port. Reads give up after 20 s so that a broken server
// fails a test instead of hanging it.
class RawConnection {
public:
    explicit RawConnection(int port);
    ~RawConnection();
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool connected() const { return fd_ >= 0; }
    bool send(const std::string& bytes);  // false when not every byte could go
    std::string read_some(std::size_t at_most);  // empty at end of stream
    std::string read_to_end();                   // everything until the server closes
    void close();
    void time_out_after(int seconds);  // for reads and sends, in place of 20 s

private:
    int fd_ = -1;
};

// Sends one request and returns everything the server sent before closing.
std::string exchange(int port, const std::string& request);

struct Reply {
    std::string status_line;                       // "HTTP/1.1 200 OK"
    std::map<std::string, std::string> headers;    // names as sent
    std::string body;
};
Reply parse_reply(const std::string& raw);

// "GET <target> HTTP/1.1" with a Host header (none when host is empty) and `more` header
// lines, each ending with CR LF.
std::string request(const std::string& method, const std::string& target, const std::string& host,
                    const std::string& more = "");
