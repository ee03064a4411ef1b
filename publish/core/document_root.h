#pragma once
#include <QString>
#include <mutex>

// The server's document root, written by the GUI thread at any moment and copied once
// by each request when it begins: a request sees the old root or the new one, never a mix.
class DocumentRoot {
public:
    void set(const QString& root) {
        std::lock_guard<std::mutex> lock(m_);
        root_ = root;
    }
    QString get() const {
        std::lock_guard<std::mutex> lock(m_);
        return root_;
    }

private:
    mutable std::mutex m_;
    QString root_;
};
