#pragma once
// What the entry points share: a failed oracle is a finding, reported and aborted on as a
// sanitizer would, and a scratch folder made once per process.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

#define FUZZ_CHECK(condition)                                                                       \
    do {                                                                                            \
        if (!(condition)) {                                                                         \
            std::fprintf(stderr, "%s:%d: oracle failed: %s\n", __FILE__, __LINE__, #condition);   \
            std::abort();                                                                           \
        }                                                                                           \
    } while (false)

// A fresh folder, removed when the process ends; in memory where the system has /dev/shm,
// since every atomic write syncs the disk and that would bound the executions per second.
class ScratchFolder {
public:
    explicit ScratchFolder(const char* tag) {
        const std::filesystem::path shm = "/dev/shm";
        const std::filesystem::path parent = ::access(shm.c_str(), W_OK) == 0 ? shm : std::filesystem::temp_directory_path();
        std::string pattern = (parent / ("kal-fuzz-" + std::string(tag) + "-XXXXXX")).string();
        if (!::mkdtemp(pattern.data())) {
            std::perror("mkdtemp");
            std::abort();
        }
        path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};
