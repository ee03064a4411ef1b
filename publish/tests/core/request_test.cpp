// The pure parts of request handling: path decoding and the Host check.
#include "publish/core/http_request.h"

#include <gtest/gtest.h>

TEST(DecodeRequestPath, Table) {
    struct Case {
        const char* target;
        std::string path;
    } cases[] = {
        {"/salle.htm", "/salle.htm"},
        {"/a%20b.jpg", "/a b.jpg"},
        {"/a+b.jpg", "/a b.jpg"},
        {"/c%2Bd.txt", "/c+d.txt"},
        {"/page.htm?x=1&y=/../", "/page.htm"},
        {"/page.htm#top", "/page.htm"},
        {"/%2e%2e/x", "/../x"},
        {"/..%2fx", "/../x"},
        {"/..%5cx", "/..\\x"},
        {"/%252e%252e/x", "/%2e%2e/x"},     // decoded once only
        {"/%C3%A9t%C3%A9.htm", "/\xC3\xA9t\xC3\xA9.htm"},
        {"/a%00b", "/ab"},                  // code 0 is dropped
        {"/pa%ge.htm", "/page.htm"},        // malformed: the "%" goes
        {"/page.htm%", "/page.htm"},
        {"/page.htm%4", "/page.htm4"},
        {"http://127.0.0.1:8080/x.htm?q", "/x.htm"},
        {"HTTP://localhost", "/"},
    };
    for (const Case& c : cases) EXPECT_EQ(decode_request_path(c.target), c.path) << c.target;
}

TEST(HostIsLoopback, Table) {
    struct Case {
        const char* host;
        bool ok;
    } cases[] = {
        {"127.0.0.1", true},       {"127.0.0.1:8080", true}, {"localhost", true},
        {"LocalHost:80", true},    {"[::1]", true},          {"[::1]:8080", true},
        {" 127.0.0.1 ", true},     {"", false},              {"evil.example", false},
        {"evil.example:8080", false}, {"127.0.0.1.evil.example", false},
        {"localhost.evil.example", false}, {"127.0.0.1:80x", false}, {"127.0.0.1:", false},
        {"[::1", false},           {"[::2]:80", false},      {"127.0.0.2", false},
    };
    for (const Case& c : cases) EXPECT_EQ(host_is_loopback(c.host), c.ok) << c.host;
}
