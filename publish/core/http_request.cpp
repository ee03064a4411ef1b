#include "publish/core/http_request.h"

#include <boost/beast/version.hpp>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

char lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

bool starts_with_nocase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (lower(s[i]) != prefix[i]) return false;
    return true;
}

bool all_digits(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// realpath() as a string, or empty when the path does not resolve.
std::string canonical(const std::string& path) {
    char buf[PATH_MAX];
    if (!::realpath(path.c_str(), buf)) return {};
    return buf;
}

bool is_regular(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool is_folder(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

Answer error_answer(int status, std::string_view reason, std::string body, std::string_view extra) {
    Answer a;
    a.status = status;
    a.head = response_head(status, reason, body.size(), extra);
    a.body = std::move(body);
    return a;
}

Answer not_found(std::string_view extra) { return error_answer(404, kNotFoundReason, std::string(kNotFoundBody), extra); }

}  // namespace

std::string decode_request_path(std::string_view target) {
    // Absolute form: "http://host:port/path".
    if (starts_with_nocase(target, "http://") || starts_with_nocase(target, "https://")) {
        const std::size_t after_scheme = target.find("//") + 2;
        const std::size_t slash = target.find('/', after_scheme);
        target = slash == std::string_view::npos ? std::string_view("/") : target.substr(slash);
    }
    const std::size_t cut = target.find_first_of("?#");
    if (cut != std::string_view::npos) target = target.substr(0, cut);

    std::string out;
    out.reserve(target.size());
    for (std::size_t i = 0; i < target.size(); ++i) {
        const char c = target[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%') {
            const int hi = i + 1 < target.size() ? hex_value(target[i + 1]) : -1;
            const int lo = i + 2 < target.size() ? hex_value(target[i + 2]) : -1;
            if (hi < 0 || lo < 0) continue;  // malformed: the "%" goes, the rest stays
            const int code = hi * 16 + lo;
            if (code != 0) out += char(code);
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

bool host_is_loopback(std::string_view host) {
    while (!host.empty() && (host.front() == ' ' || host.front() == '\t')) host.remove_prefix(1);
    while (!host.empty() && (host.back() == ' ' || host.back() == '\t')) host.remove_suffix(1);

    std::string_view name = host;
    std::string_view port;
    if (!host.empty() && host.front() == '[') {
        const std::size_t close = host.find(']');
        if (close == std::string_view::npos) return false;
        name = host.substr(0, close + 1);
        port = host.substr(close + 1);
    } else if (const std::size_t colon = host.find(':'); colon != std::string_view::npos) {
        name = host.substr(0, colon);
        port = host.substr(colon);
    }
    if (!port.empty() && !(port.front() == ':' && all_digits(port.substr(1)))) return false;

    std::string n;
    for (char c : name) n += lower(c);
    return n == "127.0.0.1" || n == "localhost" || n == "[::1]";
}

std::string find_document(const std::string& root, const std::string& path) {
    if (root.empty() || path.find('\0') != std::string::npos) return {};
    const std::string base = canonical(root);
    if (base.empty() || !is_folder(base)) return {};

    std::string wanted = path;
    if (wanted == "/") wanted = is_regular(base + "/index.htm") ? "/index.htm" : "/index.html";
    // A name ending with a separator asks for a folder; there are no listings.
    if (wanted.empty() || wanted.back() == '/' || wanted.back() == '\\') return {};

    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= wanted.size()) {
        std::size_t end = wanted.find_first_of("/\\", start);
        if (end == std::string::npos) end = wanted.size();
        const std::string part = wanted.substr(start, end - start);
        if (part == "..") {
            if (parts.empty()) return {};  // climbs out of the root
            parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    if (parts.empty()) return {};

    std::string candidate = base == "/" ? std::string() : base;
    for (const std::string& p : parts) candidate += "/" + p;

    // Symbolic links are followed, then the real place must still lie under the root.
    const std::string real = canonical(candidate);
    const std::string prefix = base == "/" ? base : base + "/";
    if (real.size() <= prefix.size() || real.compare(0, prefix.size(), prefix) != 0) return {};
    if (!is_regular(real)) return {};
    return real;
}

std::string response_head(int status, std::string_view reason, std::uint64_t length, std::string_view extra) {
    std::string h = "HTTP/1.1 " + std::to_string(status) + " " + std::string(reason) + "\r\n";
    h += "Server: " BOOST_BEAST_VERSION_STRING "\r\n";
    h += "Content-Type: text/html\r\n";
    h += "Content-Length: " + std::to_string(length) + "\r\n";
    h += extra;
    h += "Connection: close\r\n\r\n";
    return h;
}

Answer answer_request(const std::string& root, std::string_view target, std::string_view host,
                      std::string_view extra) {
    if (!host_is_loopback(host)) return not_found(extra);
    const std::string file = find_document(root, decode_request_path(target));
    if (file.empty()) return not_found(extra);

    // O_NONBLOCK: a FIFO swapped in after the check must not hang the thread in open().
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        const int err = errno;
        if (err == ENOENT || err == ELOOP || err == ENXIO) return not_found(extra);
        return error_answer(500, "Internal Server Error", std::strerror(err), extra);
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return not_found(extra);
    }
    Answer a;
    a.status = 200;
    a.fd = fd;
    a.size = std::uint64_t(st.st_size);
    a.head = response_head(200, "OK", a.size, extra);
    return a;
}
