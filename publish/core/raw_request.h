#pragma once
#include "publish/core/http_request.h"

#include <boost/beast/http/empty_body.hpp>
#include <boost/beast/http/parser.hpp>

#include <string>
#include <string_view>
#include <vector>

// Request handling from the bytes a client sends, shared by the server and by anything that
// drives it without a socket (the fuzzer's entry point).

// The server reads only the head: a body (of a POST) is never needed.
using RequestParser = boost::beast::http::request_parser<boost::beast::http::empty_body>;

// The server's parser settings: a head of at most 16 KiB, and no limit on an announced
// body, since it is never read into the parser (a POST of any size is answered).
void limit_request_parser(RequestParser& parser);

// "GET", "HEAD" and "POST" are answered; any other method is closed without a reply.
bool method_answered(boost::beast::http::verb method);

// The session ids that the head's Cookie headers present, in order (they view the head).
std::vector<std::string_view> presented_session_ids(const RequestParser::value_type& head);

// The answer to a parsed head of an answered method, from one copy of the root.
Answer answer_head(const RequestParser::value_type& head, const std::string& root, std::string_view extra = {});

// One request from raw bytes, as the server handles it: parsed with the server's settings
// up to the end of its head, then answered from root. Owns the answer's open file.
struct RawAnswer {
    bool answered = false;   // false: incomplete or malformed head, or a method without reply
    bool with_body = false;  // the answer's body is sent (not for HEAD)
    Answer answer;           // for 200: answer.fd is open on answer.name below the root

    RawAnswer() = default;
    RawAnswer(RawAnswer&& o) noexcept;
    RawAnswer& operator=(RawAnswer&&) = delete;
    ~RawAnswer();
};
RawAnswer answer_raw_request(std::string_view bytes, const std::string& root, std::string_view extra = {});
