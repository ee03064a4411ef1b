#include "publish/core/http_request.h"

#include <boost/beast/version.hpp>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <optional>
#include <utility>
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

// Closes a descriptor unless it was handed on.
struct Fd {
    int fd = -1;
    explicit Fd(int f = -1) : fd(f) {}
    Fd(Fd&& o) noexcept : fd(o.fd) { o.fd = -1; }
    Fd& operator=(Fd&& o) noexcept {
        std::swap(fd, o.fd);
        return *this;
    }
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
    int release() { return std::exchange(fd, -1); }
};

// Components of a path, "/" and "\" both separating; empty ones and "." are dropped.
std::vector<std::string> components(std::string_view path, bool backslash_too) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find_first_of(backslash_too ? "/\\" : "/", start);
        if (end == std::string_view::npos) end = path.size();
        std::string part(path.substr(start, end - start));
        if (!part.empty() && part != ".") parts.push_back(std::move(part));
        start = end + 1;
    }
    return parts;
}

constexpr int kMaxLinks = 40;  // as the kernel allows

// The last component's flags; O_NONBLOCK: a FIFO must not hang the thread in open().
constexpr int kFileFlags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

// A regular file, or nothing.
OpenedDocument regular_file(Fd fd, std::string name) {
    struct stat st {};
    if (::fstat(fd.fd, &st) != 0 || !S_ISREG(st.st_mode)) return {};
    return {fd.release(), 0, std::move(name), std::uint64_t(st.st_size)};
}

std::atomic<bool> one_call_refused{false};  // by the kernel or a sandbox: never asked again

// A path without any link, root included, opened in one call: the kernel refuses every
// link on the way, so nothing below the root can lead out of it. Opening each folder on
// the way instead costs two calls more, on folders that every thread opens at once. Empty
// when a link or anything else needs the walk below.
std::optional<OpenedDocument> open_without_links(const std::string& in_root, const std::vector<std::string>& parts) {
    if (one_call_refused.load(std::memory_order_relaxed)) return std::nullopt;
    std::string name;
    for (const std::string& part : parts) {
        if (part == "..") return std::nullopt;
        name += name.empty() ? part : "/" + part;
    }
    open_how how{};
    how.flags = kFileFlags;
    how.resolve = RESOLVE_NO_SYMLINKS;
    const std::string path = in_root + name;
    const long fd = ::syscall(SYS_openat2, AT_FDCWD, path.c_str(), &how, sizeof how);
    if (fd >= 0) return regular_file(Fd(int(fd)), name);
    if (errno == ENOENT || errno == ENOTDIR) return OpenedDocument{};  // no link involved either
    if (errno == ENOSYS || errno == EPERM) one_call_refused = true;
    return std::nullopt;
}

// Walks parts below the root: the root's own path is taken as it is, and every component
// below it is opened from the folder before it, refusing links (O_NOFOLLOW); a link met on
// the way is read and its target walked in its place, from the folder holding it, so that
// ".." in a target can climb no higher than the root.
OpenedDocument walk_below(const std::string& root, std::vector<std::string> parts) {
    const std::string in_root = root.back() == '/' ? root : root + "/";
    // A file in the root itself is opened in one call below as well.
    if (parts.size() > 1)
        if (std::optional<OpenedDocument> done = open_without_links(in_root, parts)) return std::move(*done);
    std::vector<Fd> folders;  // below the root, innermost last
    std::vector<std::string> names;
    std::reverse(parts.begin(), parts.end());  // a stack: next component last
    int links = 0;
    while (!parts.empty()) {
        const std::string part = std::move(parts.back());
        parts.pop_back();
        if (part == "..") {
            if (folders.empty()) return {};  // leaves the root
            folders.pop_back();
            names.pop_back();
            continue;
        }
        // In the root itself, by its path: no descriptor of the root to open and close.
        const int at = folders.empty() ? AT_FDCWD : folders.back().fd;
        const std::string name_at = folders.empty() ? in_root + part : part;
        const bool last = parts.empty();
        const int flags = last ? kFileFlags : O_PATH | O_DIRECTORY | O_CLOEXEC;
        Fd fd(::openat(at, name_at.c_str(), flags | O_NOFOLLOW));
        if (fd.fd < 0) {
            const int err = errno;
            char target[PATH_MAX];
            const ssize_t n = ::readlinkat(at, name_at.c_str(), target, sizeof target);
            if (n > 0 && n < ssize_t(sizeof target)) {
                if (++links > kMaxLinks || target[0] == '/') return {};
                std::vector<std::string> more = components(std::string_view(target, std::size_t(n)), false);
                // A target ending with "/" names a folder.
                if (target[n - 1] == '/' && last) return {};
                parts.insert(parts.end(), more.rbegin(), more.rend());
                continue;
            }
            // A name longer than the system allows names no file either.
            if (last && err != ENOENT && err != ENOTDIR && err != ELOOP && err != ENXIO && err != ENAMETOOLONG)
                return {-1, err, {}};
            return {};
        }
        if (last) {
            std::string name;
            for (const std::string& n : names) name += n + "/";
            return regular_file(std::move(fd), name + part);
        }
        folders.push_back(std::move(fd));
        names.push_back(part);
    }
    return {};  // ended on a folder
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

OpenedDocument open_document(const std::string& root, const std::string& path) {
    if (root.empty() || path.find('\0') != std::string::npos) return {};

    if (path == "/") {
        OpenedDocument htm = walk_below(root, {"index.htm"});
        if (htm.fd >= 0 || htm.error) return htm;
        return walk_below(root, {"index.html"});
    }
    // A name ending with a separator asks for a folder; there are no listings.
    if (path.empty() || path.back() == '/' || path.back() == '\\') return {};

    std::vector<std::string> parts;
    for (std::string& part : components(path, true)) {
        if (part != "..") {
            parts.push_back(std::move(part));
        } else if (parts.empty()) {
            return {};  // climbs out of the root
        } else {
            parts.pop_back();
        }
    }
    if (parts.empty()) return {};
    return walk_below(root, std::move(parts));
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
    const OpenedDocument doc = open_document(root, decode_request_path(target));
    if (doc.error) return error_answer(500, "Internal Server Error", std::strerror(doc.error), extra);
    if (doc.fd < 0) return not_found(extra);
    Answer a;
    a.status = 200;
    a.fd = doc.fd;
    a.size = doc.size;
    a.name = doc.name;
    a.head = response_head(200, "OK", a.size, extra);
    return a;
}
