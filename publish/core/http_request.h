#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// How the local server turns a request into an answer. Paths are byte strings, as the
// file system holds them (UTF-8 names on Linux).

// The reason texts and the 404 body that browsers of a tour are shown.
inline constexpr std::string_view kNotFoundReason = "Document not found";
inline constexpr std::string_view kNotFoundBody = "The document requested is not availabe.";

// The path of a request target: an absolute address loses its scheme and host, the query
// ("?" on) is cut, "+" reads as a blank, "%" with two hexadecimal digits as that byte.
// An escape of code 0 is dropped; a "%" not followed by two hexadecimal digits is dropped
// and the characters after it are kept.
std::string decode_request_path(std::string_view target);

// True when a Host header names this machine's loopback: "127.0.0.1", "localhost" or
// "[::1]", with or without a port. Anything else (a rebound name) is refused.
bool host_is_loopback(std::string_view host);

// A file opened below a root for reading, or why not.
struct OpenedDocument {
    int fd = -1;        // a regular file, owned by the caller
    int error = 0;      // with fd < 0: the open error of a file that exists (0: no document)
    std::string name;   // for fd >= 0: its path below the root, "/"-separated, as walked
    std::uint64_t size = 0;
};

// Opens the file that a decoded request path names below root, in one call that refuses
// any link on the way, or, when there is a link, walking it one component at a time from
// the root without following any link by the system, so that no folder swapped for a link
// during either can lead out. A link is followed only when
// its target, walked by the same rules from the folder holding it, stays inside the root
// (absolute targets are refused). No document: an empty or missing root, "/" without
// "index.htm" or "index.html", a folder, a path ending with a separator, anything that is
// not a regular file, and any path leaving the root. "/" and "\" both separate folders;
// "." and ".." of the request are resolved on its components before the walk.
OpenedDocument open_document(const std::string& root, const std::string& path);

// Status line and headers of every answer: content type "text/html", the length, the
// `extra` header lines (each ending with CR LF) and "Connection: close".
std::string response_head(int status, std::string_view reason, std::uint64_t length, std::string_view extra = {});

// What the server sends for one request, before any body bytes of a file.
struct Answer {
    int status = 404;
    std::string head;   // status line and headers
    std::string body;   // the body for 404 and 500 (empty for 200)
    int fd = -1;        // for 200: the open file, owned by the caller
    std::uint64_t size = 0;
    std::string name;   // for 200: the file's path below the root
};

// The whole decision for one request of an allowed method: checks the host, finds the
// document, opens it read-only (a FIFO or device never blocks the open), and builds the
// head. A file that exists but cannot be opened answers 500 with the system's reason.
// `extra` header lines go into every head.
Answer answer_request(const std::string& root, std::string_view target, std::string_view host,
                      std::string_view extra = {});
