#pragma once
#include "publish/core/ftp_reply.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <stdexcept>

// A failed FTP operation; the message says why, in the window's language.
class FtpError : public std::runtime_error {
public:
    explicit FtpError(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

// What the client reports while it works. Called on the thread that runs the operation.
struct FtpEvents {
    std::function<void(const QString&)> status;   // connection steps, start and end of a transfer
    std::function<void(qint64)> work_begin;       // announced byte count, 0 for none
    std::function<void(qint64)> work;             // bytes moved so far
    std::function<void()> work_end;
};

// A small FTP client (RFC 959): passive mode (EPSV, then PASV), binary type, one
// operation at a time. Every wait on the network ends after the idle time-out.
// Only cancel() may be called from another thread.
class FtpClient {
public:
    explicit FtpClient(FtpEvents events = {});
    ~FtpClient();
    FtpClient(const FtpClient&) = delete;
    FtpClient& operator=(const FtpClient&) = delete;

    void set_idle_timeout_ms(int ms) { idle_timeout_ms_ = ms; }

    void connect_to(const QString& host, int port, const QString& user, const QString& password);
    bool connected() const { return control_ >= 0; }
    void disconnect();

    // Remote names and paths are the server's bytes (see nlst_names); a text given here
    // is sent as UTF-8.
    QByteArray pwd_bytes();
    QString pwd();  // as text (remote_text)
    void cwd(const QByteArray& path);
    void cdup();
    QList<QByteArray> nlst();
    std::optional<qint32> size(const QByteArray& name);
    void mkd(const QByteArray& name);
    void dele(const QByteArray& path);
    void rename(const QByteArray& from, const QByteArray& to);
    // Streams the local file; the remote file is created or replaced.
    void stor(const QString& local_path, const QByteArray& remote);
    // The bytes go to a temporary file beside `local_path`, which replaces it only when
    // the transfer has ended without error.
    void retr(const QByteArray& remote, const QString& local_path);

    // From any thread: ends the transfer in progress at once (its data connection is shut),
    // which then fails with "Transfert annulé". A request before a transfer begins is
    // cleared by its beginning, as the window's cancel flag is.
    void cancel();
    bool transfer_in_progress() const { return in_transfer_; }
    // From any thread: ends the transfer and the connection at once, and every later
    // operation fails, so that a job of many files stops too.
    void shut_down();
    // From any thread: as shut_down(), until resume(); a connection made after resume()
    // works again. The transfer in progress still sends its ABOR.
    void interrupt();
    void resume() { interrupted_ = false; }

private:
    class TransferEnd;
    FtpReply command(const QByteArray& verb, const QByteArray& argument = {});
    FtpReply expect(const QByteArray& verb, const QByteArray& argument, int first_digit);
    void send_line(const QByteArray& line);
    FtpReply read_reply();
    int open_data();
    void close_data();
    // After a broken transfer: ABOR, then NOOP, reading every reply up to NOOP's, so
    // that the next command's reply is its own.
    void resync_after_transfer();
    void finish_transfer(FtpReply reply);
    void transfer(const QByteArray& verb, const QByteArray& argument, qint64 announced,
                  const std::function<void(int)>& body);
    [[noreturn]] void fail(const QString& message);
    void status(const QString& text) const;
    void wait_io(int fd, short events);
    void send_all(int fd, const char* data, qint64 size);
    qint64 recv_some(int fd, char* buffer, qint64 size);
    int begin_transfer(const QByteArray& verb, const QByteArray& argument);
    void check_not_closing();
    void close_control();

    FtpEvents events_;
    int control_ = -1;
    int idle_timeout_ms_ = 30000;
    QByteArray inbox_;
    std::deque<FtpReply> pending_;
    bool epsv_refused_ = false;
    std::mutex data_mutex_;  // guards the sockets against cancel() and shut_down() from another thread
    int data_ = -1;
    std::atomic<bool> cancelled_{false};
    std::atomic<bool> in_transfer_{false};
    std::atomic<bool> closing_{false};
    std::atomic<bool> interrupted_{false};
};
