/*
 * Turns a request head into an answer: the parser reads the head, the method is checked, and the
 * target and host go to answer_request. answer_raw_request runs these steps in order over bytes
 * already in memory, and the RawAnswer it returns owns the answer's file descriptor.
 */
#include "publish/core/raw_request.h"

#include "publish/core/http_session.h"

#include <boost/asio/buffer.hpp>
#include <boost/beast/http/read.hpp>

#include <cstdint>
#include <limits>
#include <unistd.h>
#include <utility>

namespace http = boost::beast::http;

void limit_request_parser(RequestParser& parser) {
    parser.header_limit(16 * 1024);
    // Not boost::none: Boost 1.74 compares the announced length with it as with a limit of 0.
    parser.body_limit(std::numeric_limits<std::uint64_t>::max());
}

bool method_answered(http::verb method) {
    return method == http::verb::get || method == http::verb::head || method == http::verb::post;
}

// Cookie fields may repeat, so the ids of each are joined in order. The views point into the
// head's storage, which must outlive them.
std::vector<std::string_view> presented_session_ids(const RequestParser::value_type& head) {
    std::vector<std::string_view> ids;
    for (auto [f, end] = head.equal_range(http::field::cookie); f != end; ++f)
        for (std::string_view id : session_ids_in(std::string_view(f->value().data(), f->value().size())))
            ids.push_back(id);
    return ids;
}

Answer answer_head(const RequestParser::value_type& head, const std::string& root, std::string_view extra) {
    const auto target = head.target();
    // Empty when the request has no Host field.
    const auto host = head[http::field::host];
    return answer_request(root, std::string_view(target.data(), target.size()),
                          std::string_view(host.data(), host.size()), extra);
}

RawAnswer::RawAnswer(RawAnswer&& o) noexcept
    : answered(o.answered), with_body(o.with_body), answer(std::move(o.answer)) {
    // The descriptor now has one owner; otherwise both destructors would close it.
    o.answer.fd = -1;
}

RawAnswer::~RawAnswer() {
    if (answer.fd >= 0) ::close(answer.fd);
}

RawAnswer answer_raw_request(std::string_view bytes, const std::string& root, std::string_view extra) {
    RawAnswer out;
    RequestParser parser;
    limit_request_parser(parser);
    while (!parser.is_header_done()) {
        boost::system::error_code ec;
        const std::size_t used = parser.put(boost::asio::buffer(bytes.data(), bytes.size()), ec);
        if (ec || used == 0) return out;  // malformed, or the head never ends
        bytes.remove_prefix(used);
    }
    // Only the head is parsed; a POST body left in the bytes is not read.
    const auto& head = parser.get();
    if (!method_answered(head.method())) return out;
    out.answered = true;
    // answer_head is not told the method, so this flag alone sets HEAD apart from GET.
    out.with_body = head.method() != http::verb::head;
    out.answer = answer_head(head, root, extra);
    return out;
}
