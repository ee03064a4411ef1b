#pragma once
#include <QFile>
#include <QString>
#include <mutex>
#include <string>

// The server's document root, written by the GUI thread at any moment and copied once
// by each request when it begins: a request sees the old root or the new one, never a mix.
class DocumentRoot {
public:
    void set(const QString& root) {
        // Encoded here, once, rather than by every request.
        std::string path = QFile::encodeName(root).toStdString();
        std::lock_guard<std::mutex> lock(m_);
        root_ = root;
        path_ = std::move(path);
    }
    QString get() const {
        std::lock_guard<std::mutex> lock(m_);
        return root_;
    }
    // The root as the file system names it.
    std::string path() const {
        std::lock_guard<std::mutex> lock(m_);
        return path_;
    }

private:
    mutable std::mutex m_;
    QString root_;
    std::string path_;
};
