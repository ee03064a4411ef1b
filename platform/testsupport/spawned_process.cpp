/*
 * Starts a program with its standard output on a pipe and hands that output out line by line. The
 * constructor stores the child's pid and the pipe's read end; read_line moves bytes from that end
 * into a buffer and cuts lines from it. The destructor uses both to end the child and close the
 * pipe.
 */
#include "platform/testsupport/spawned_process.h"

#include <QFile>

#include <chrono>
#include <csignal>
#include <stdexcept>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

SpawnedProcess::SpawnedProcess(const QString& program, const QStringList& arguments) {
    int pipe_fds[2];
    if (::pipe2(pipe_fds, O_CLOEXEC) != 0) throw std::runtime_error("no pipe for the child");
    std::vector<QByteArray> args{QFile::encodeName(program)};
    for (const QString& a : arguments) args.push_back(a.toLocal8Bit());
    // These pointers refer to the buffers in args, which must stay unchanged until the spawn call.
    std::vector<char*> argv;
    for (QByteArray& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], STDOUT_FILENO);  // without close-on-exec
    const int err = ::posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipe_fds[1]);
    out_ = pipe_fds[0];
    if (err != 0) {
        pid_ = -1;
        throw std::runtime_error("the child did not start: " + program.toStdString());
    }
}

SpawnedProcess::~SpawnedProcess() {
    // kill with pid -1 would signal every process the caller may signal.
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        int status = 0;
        while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
    }
    if (out_ >= 0) ::close(out_);
}

QByteArray SpawnedProcess::read_line(int timeout_ms) {
    // One deadline covers all rounds, so pieces without a newline cannot stretch the wait.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    for (;;) {
        // Buffered lines go out before the clock is checked: after one read of "a\r\nb\nc", two
        // calls give "a" and "b", while "c" waits for its newline.
        const qsizetype end = pending_.indexOf('\n');
        if (end >= 0) {
            QByteArray line = pending_.left(end);
            pending_.remove(0, end + 1);
            if (line.endsWith('\r')) line.chop(1);
            return line;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        pollfd p{out_, POLLIN, 0};
        if (left.count() <= 0 || ::poll(&p, 1, int(left.count())) <= 0) return {};
        char buf[4096];
        const ssize_t n = ::read(out_, buf, sizeof buf);
        if (n <= 0) return {};
        pending_.append(buf, n);
    }
}
