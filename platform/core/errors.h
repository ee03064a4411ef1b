#pragma once
#include <QString>
#include <stdexcept>

// A failure of the platform (file, picture, system call). It stops the running handler
// and reaches the standard error box through the handler guard (platform/ui/guard.h).
class PlatformError : public std::runtime_error {
public:
    explicit PlatformError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

// A failure to read or write a file.
class FileError : public PlatformError {
public:
    using PlatformError::PlatformError;
};
