#pragma once
#include <QString>

// One running copy of a program per user: an exclusive, non-blocking flock on a lock
// file named after the program in the user's runtime folder ($XDG_RUNTIME_DIR, else
// Qt's private fallback under the temporary folder). The lock lives as long as this
// object; the system drops it when the process ends, however it ends.
class SingleInstanceLock {
public:
    explicit SingleInstanceLock(const QString& program_name);
    ~SingleInstanceLock();
    SingleInstanceLock(const SingleInstanceLock&) = delete;
    SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;

    // False when another copy holds the lock. When no lock file can be made at all, the
    // program is let run: the rule only keeps two copies from working at once.
    bool acquired() const { return acquired_; }

    static QString lockPath(const QString& program_name);

private:
    int fd_ = -1;
    bool acquired_ = false;
};
