#pragma once
// A child process for tests, started with posix_spawn and its standard output on a pipe
// (its standard error is the test's). QProcess starts its child in the test's own memory
// (vfork) and runs Qt's code there, which ThreadSanitizer cannot follow: after it, every
// lock of the test's main thread goes unseen. Peers of tests that ThreadSanitizer runs
// are started with this instead.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <sys/types.h>

class SpawnedProcess {
public:
    // Throws std::runtime_error when the program cannot be started.
    SpawnedProcess(const QString& program, const QStringList& arguments);
    ~SpawnedProcess();  // kills the child and waits for it
    SpawnedProcess(const SpawnedProcess&) = delete;
    SpawnedProcess& operator=(const SpawnedProcess&) = delete;

    // The next line of its output, without its end; empty when none came within timeout_ms
    // or the output ended.
    QByteArray read_line(int timeout_ms);

private:
    pid_t pid_ = -1;
    int out_ = -1;
    QByteArray pending_;
};
