// Raw request bytes through the server's parser settings, then the request's answer.
// Oracle: a 200 names an open regular file inside the root; anything else holds no file.
#include "fuzz/fuzz_support.h"
#include "publish/core/raw_request.h"

#include <climits>
#include <cstdint>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

void put_file(const fs::path& p, const char* text) { std::ofstream(p) << text; }

// A small root with what requests try to reach: files, a folder, a FIFO, links in and out,
// and a file beside the root that no request may get.
struct Site {
    ScratchFolder tmp{"http"};
    std::string root;
    Site() {
        const fs::path r = tmp.path() / "root";
        fs::create_directories(r / "sub" / "deeper");
        fs::create_directories(r / "x.htm");
        put_file(tmp.path() / "secret.txt", "outside");
        put_file(r / "index.htm", "<p>index</p>");
        put_file(r / "a.txt", "a");
        put_file(r / "sub" / "b.htm", "b");
        put_file(r / "sub" / "deeper" / "c d.txt", "c");
        put_file(r / "\xc3\xa9t\xc3\xa9.jpg", "e");
        ::mkfifo((r / "fifo").c_str(), 0600);
        fs::create_symlink("a.txt", r / "in");
        fs::create_symlink("../secret.txt", r / "out");
        fs::create_symlink("..", r / "up");
        fs::create_symlink(tmp.path(), r / "sub" / "abs");
        root = fs::canonical(r).string();
    }
};

const Site& site() {
    static const Site s;
    return s;
}

std::string fd_target(int fd) {
    char buf[PATH_MAX];
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t n = ::readlink(link.c_str(), buf, sizeof buf);
    return n > 0 ? std::string(buf, static_cast<std::size_t>(n)) : std::string();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Site& s = site();
    // Parsed and answered as the server does it.
    const RawAnswer raw = answer_raw_request(
        std::string_view(reinterpret_cast<const char*>(data), size), s.root);
    if (!raw.answered) return 0;
    const Answer& a = raw.answer;

    FUZZ_CHECK(a.head.rfind("HTTP/1.1 " + std::to_string(a.status) + " ", 0) == 0);
    FUZZ_CHECK(a.head.size() >= 4 && a.head.compare(a.head.size() - 4, 4, "\r\n\r\n") == 0);
    if (a.status != 200) {
        FUZZ_CHECK(a.fd == -1);
        FUZZ_CHECK(a.status == 404);  // every file of this root can be opened
        FUZZ_CHECK(a.head.find("Content-Length: " + std::to_string(a.body.size()) + "\r\n") != std::string::npos);
        return 0;
    }
    FUZZ_CHECK(a.fd >= 0 && a.body.empty());
    struct stat st {};
    FUZZ_CHECK(::fstat(a.fd, &st) == 0 && S_ISREG(st.st_mode));
    FUZZ_CHECK(a.size == std::uint64_t(st.st_size));
    const std::string opened = fd_target(a.fd);
    FUZZ_CHECK(opened.compare(0, s.root.size() + 1, s.root + "/") == 0);
    return 0;
}
