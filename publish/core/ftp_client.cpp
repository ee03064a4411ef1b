/*
 * Drives one FTP session over non-blocking sockets: a control connection for commands and replies,
 * and a passive data connection for each transfer. Replies are matched to commands by order alone,
 * so each command reads its reply before the next is sent, and a broken-off transfer must be
 * resynchronised. Uploads, downloads and listings share transfer(), which runs their loop and
 * cleans up after it. cancel, shut_down and interrupt set flags and shut sockets under data_mutex_
 * to wake a waiting call; the descriptors are closed elsewhere, under the same mutex. Failures
 * leave as FtpError.
 */
#include "publish/core/ftp_client.h"

#include "publish/core/ftp_listing.h"

#include <QFile>
#include <QSaveFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr qint64 kChunk = 256 * 1024;
constexpr qint64 kMaxListing = 16 * 1024 * 1024;

QString reply_message(const FtpReply& r) {
    // Servers word their replies in the bytes of their names: decoded as a name is.
    return QString::number(r.code) + u' ' + remote_text(r.text).trimmed();
}

// Non-blocking calls return EAGAIN instead of hanging, which leaves the waiting to poll and its
// time limit. The flags already set are kept.
void set_nonblocking(int fd) { ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK); }

// The reason of a socket call that failed, as the system gives it.
QString system_reason() { return QString::fromLocal8Bit(std::strerror(errno)); }

}  // namespace

FtpClient::FtpClient(FtpEvents events) : events_(std::move(events)) {}

FtpClient::~FtpClient() {
    close_data();
    close_control();
}

void FtpClient::status(const QString& text) const {
    if (events_.status) events_.status(text);
}

void FtpClient::fail(const QString& message) { throw FtpError(message); }

void FtpClient::close_control() {
    {
        // The lock keeps shut_down and interrupt from acting on a descriptor number that has just
        // been closed and may already belong to another file.
        std::lock_guard<std::mutex> lock(data_mutex_);
        if (control_ >= 0) ::close(control_);
        control_ = -1;
    }
    // Leftover replies would otherwise be taken as answers to the first commands of the next
    // connection.
    inbox_.clear();
    pending_.clear();
}

void FtpClient::close_data() {
    std::lock_guard<std::mutex> lock(data_mutex_);
    if (data_ >= 0) ::close(data_);
    data_ = -1;
}

void FtpClient::cancel() {
    std::lock_guard<std::mutex> lock(data_mutex_);
    cancelled_ = true;
    // Shut but not closed: a call waiting on the socket wakes up, and the descriptor stays valid
    // until the transfer closes it.
    if (data_ >= 0) ::shutdown(data_, SHUT_RDWR);
}

void FtpClient::shut_down() {
    std::lock_guard<std::mutex> lock(data_mutex_);
    // Unlike cancel, this also ends the session's use: command and send_line refuse to go on once
    // closing_ is set.
    closing_ = true;
    cancelled_ = true;
    if (data_ >= 0) ::shutdown(data_, SHUT_RDWR);
    if (control_ >= 0) ::shutdown(control_, SHUT_RDWR);
}

void FtpClient::interrupt() {
    std::lock_guard<std::mutex> lock(data_mutex_);
    interrupted_ = true;
    cancelled_ = true;
    if (data_ >= 0) ::shutdown(data_, SHUT_RDWR);
    // Every wait for a reply ends at once; an ABOR can still be written.
    if (control_ >= 0) ::shutdown(control_, SHUT_RD);
}

void FtpClient::check_not_closing() {
    if (closing_ || interrupted_) fail(QStringLiteral("Fermeture de la connexion."));
}

void FtpClient::wait_io(int fd, short events) {
    pollfd p{fd, events, 0};
    for (;;) {
        // The limit covers one wait, not a whole transfer: a slow server that keeps sending never
        // reaches it. Socket errors also count as ready, and the next send or recv reports them.
        const int n = ::poll(&p, 1, idle_timeout_ms_);
        if (n > 0) return;
        if (n == 0) fail(QStringLiteral("Délai d'attente dépassé : le serveur ne répond plus."));
        if (errno != EINTR) fail(system_reason());
    }
}

void FtpClient::send_all(int fd, const char* data, qint64 size) {
    while (size > 0) {
        // send may take only part of the data, hence the loop. Without MSG_NOSIGNAL, writing to a
        // connection the peer has closed would raise SIGPIPE, which by default ends the process.
        const ssize_t n = ::send(fd, data, size_t(size), MSG_NOSIGNAL);
        if (n > 0) {
            data += n;
            size -= n;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
            wait_io(fd, POLLOUT);
        } else {
            fail(QStringLiteral("Connexion perdue : ") + system_reason());
        }
    }
}

qint64 FtpClient::recv_some(int fd, char* buffer, qint64 size) {
    for (;;) {
        const ssize_t n = ::recv(fd, buffer, size_t(size), 0);
        // 0 means that the peer has ended its side: a lost connection for read_reply, the normal
        // end of the data for a transfer.
        if (n >= 0) return n;
        if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) {
            wait_io(fd, POLLIN);
            continue;
        }
        fail(QStringLiteral("Connexion perdue : ") + system_reason());
    }
}

void FtpClient::send_line(const QByteArray& line) {
    // Only closing_ is tested, not interrupted_, so that resync_after_transfer can still write its
    // ABOR after interrupt().
    if (closing_) fail(QStringLiteral("Fermeture de la connexion."));
    if (control_ < 0) fail(QStringLiteral("Non connecté."));
    try {
        const QByteArray bytes = line + "\r\n";
        send_all(control_, bytes.constData(), bytes.size());
    } catch (const FtpError&) {
        // Part of the line may have gone out, so nothing more can be sent in step on this
        // connection.
        close_control();
        throw;
    }
}

FtpReply FtpClient::read_reply() {
    if (control_ < 0) fail(QStringLiteral("Non connecté."));
    try {
        // One read may bring half a reply or several. inbox_ keeps the unfinished text, and
        // pending_ keeps extra replies for later calls.
        while (pending_.empty()) {
            char buffer[4096];
            const qint64 n = recv_some(control_, buffer, sizeof buffer);
            if (n == 0) fail(QStringLiteral("Connexion fermée par le serveur."));
            inbox_.append(buffer, int(n));
            bool malformed = false;
            for (FtpReply& r : take_replies(inbox_, malformed)) pending_.push_back(std::move(r));
            if (malformed && pending_.empty()) fail(QStringLiteral("Réponse du serveur illisible."));
        }
    } catch (const FtpError&) {
        close_control();
        throw;
    }
    FtpReply r = pending_.front();
    pending_.pop_front();
    return r;
}

FtpReply FtpClient::command(const QByteArray& verb, const QByteArray& argument) {
    check_not_closing();
    // A line break inside a name would end the command there, and the server would read the rest
    // as a command of its own.
    if (!argument_bytes_are_safe(argument))
        fail(QStringLiteral("Nom refusé : il contient un retour à la ligne ou un caractère nul."));
    send_line(argument.isEmpty() ? verb : verb + ' ' + argument);
    return read_reply();
}

FtpReply FtpClient::expect(const QByteArray& verb, const QByteArray& argument, int first_digit) {
    const FtpReply r = command(verb, argument);
    // The first digit gives the outcome: 257 / 100 = 2 is success, 350 / 100 = 3 asks for a
    // further command, 550 / 100 = 5 is a refusal.
    if (r.code / 100 != first_digit) fail(reply_message(r));
    return r;
}

void FtpClient::connect_to(const QString& host, int port, const QString& user, const QString& password) {
    disconnect();
    check_not_closing();
    if (!argument_is_safe(user) || !argument_is_safe(password))
        fail(QStringLiteral("Nom refusé : il contient un retour à la ligne ou un caractère nul."));
    status(QStringLiteral("Résolution de ") + host);
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const QByteArray service = QByteArray::number(port);
    const int rc = ::getaddrinfo(host.toUtf8().constData(), service.constData(), &hints, &found);
    if (rc != 0) fail(QStringLiteral("Serveur introuvable : ") + QString::fromLocal8Bit(gai_strerror(rc)));
    QString reason = QStringLiteral("aucune adresse");
    // The addresses are tried in turn until one connects; if none does, reason holds the last
    // failure recorded.
    for (addrinfo* a = found; a && control_ < 0; a = a->ai_next) {
        const int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0) continue;
        set_nonblocking(fd);
        status(QStringLiteral("Connexion à ") + host);
        int err = 0;
        if (::connect(fd, a->ai_addr, a->ai_addrlen) != 0) {
            err = errno;
            if (err == EINPROGRESS) {
                pollfd p{fd, POLLOUT, 0};
                if (::poll(&p, 1, idle_timeout_ms_) == 1) {
                    // A writable socket only means that the attempt is over; SO_ERROR says whether
                    // it succeeded.
                    socklen_t len = sizeof err;
                    ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len);
                } else {
                    err = ETIMEDOUT;
                }
            }
        }
        if (err == 0) {
            // From here on shut_down and interrupt can reach the socket, so it is stored under
            // their lock.
            std::lock_guard<std::mutex> lock(data_mutex_);
            control_ = fd;
        } else {
            reason = QString::fromLocal8Bit(std::strerror(err));
            ::close(fd);
        }
    }
    ::freeaddrinfo(found);
    if (control_ < 0) fail(QStringLiteral("Connexion impossible : ") + reason);
    // The refusal belongs to one connection; the next server is asked for EPSV again.
    epsv_refused_ = false;
    try {
        // 1xx replies, such as 120 for a delay, may come before the 220 that opens the session.
        FtpReply greeting = read_reply();
        while (greeting.code / 100 == 1) greeting = read_reply();
        if (greeting.code != 220) fail(reply_message(greeting));
        status(QStringLiteral("Connecté."));
        FtpReply r = command("USER", user.toUtf8());
        // A server that needs no password answers USER with 2xx, and PASS is then not sent.
        if (r.code == 331) r = command("PASS", password.toUtf8());
        if (r.code / 100 != 2) {
            // A server that repeats the password in its reply must not get it shown.
            QString m = reply_message(r);
            if (!password.isEmpty()) m.replace(password, QStringLiteral("****"));
            fail(m);
        }
        // Binary type: in ASCII type line ends may be converted on the way, which would damage
        // files that are not text.
        expect("TYPE", "I", 2);
        // The reply is read to stay in step but its code is ignored, so a server that refuses SYST
        // can still be used.
        command("SYST");
    } catch (const FtpError&) {
        close_control();
        throw;
    }
}

void FtpClient::disconnect() {
    if (control_ < 0) return;
    close_data();
    try {
        // The reply to QUIT is not awaited and a failed send is ignored, since the connection is
        // closed either way.
        send_line("QUIT");
    } catch (const FtpError&) {
    }
    close_control();
    status(QStringLiteral("Déconnecté."));
}

QByteArray FtpClient::pwd_bytes() {
    const FtpReply r = expect("PWD", {}, 2);
    const auto path = quoted_path(r.text);
    if (!path) fail(reply_message(r));
    return *path;
}

QString FtpClient::pwd() { return remote_text(pwd_bytes()); }

void FtpClient::cwd(const QByteArray& path) { expect("CWD", path, 2); }
void FtpClient::cdup() { expect("CDUP", {}, 2); }
void FtpClient::mkd(const QByteArray& name) { expect("MKD", name, 2); }
void FtpClient::dele(const QByteArray& path) { expect("DELE", path, 2); }

void FtpClient::rename(const QByteArray& from, const QByteArray& to) {
    // Checked before RNFR goes out; a refusal between the two commands would leave the server
    // waiting for RNTO.
    if (!argument_bytes_are_safe(to))
        fail(QStringLiteral("Nom refusé : il contient un retour à la ligne ou un caractère nul."));
    expect("RNFR", from, 3);
    expect("RNTO", to, 2);
}

std::optional<qint32> FtpClient::size(const QByteArray& name) {
    const FtpReply r = command("SIZE", name);
    // Any other code gives no size rather than an error, so a server without SIZE does not stop
    // the caller.
    if (r.code != 213) return std::nullopt;
    return size_value(r.text);
}

int FtpClient::open_data() {
    std::optional<int> port;
    if (!epsv_refused_) {
        const FtpReply r = command("EPSV");
        if (r.code == 229) port = epsv_port(r.text);
        // Remembered so that later transfers on this connection go straight to PASV and save a
        // round trip.
        if (!port) epsv_refused_ = true;
    }
    if (!port) {
        const FtpReply r = command("PASV");
        if (r.code != 227) fail(reply_message(r));
        port = pasv_port(r.text);
        if (!port) fail(reply_message(r));
    }
    // The data connection goes to the control connection's peer, whatever address the
    // reply named: a server must not send us elsewhere.
    sockaddr_storage peer{};
    socklen_t len = sizeof peer;
    if (::getpeername(control_, reinterpret_cast<sockaddr*>(&peer), &len) != 0) fail(system_reason());
    if (peer.ss_family == AF_INET)
        reinterpret_cast<sockaddr_in*>(&peer)->sin_port = htons(quint16(*port));
    else
        reinterpret_cast<sockaddr_in6*>(&peer)->sin6_port = htons(quint16(*port));
    const int fd = ::socket(peer.ss_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) fail(system_reason());
    set_nonblocking(fd);
    {
        std::lock_guard<std::mutex> lock(data_mutex_);
        data_ = fd;
        // A cancel that came before data_ was set had no socket to shut. Under the shared lock,
        // either cancel sees the socket or this line sees the flag.
        if (cancelled_) ::shutdown(fd, SHUT_RDWR);
    }
    if (::connect(fd, reinterpret_cast<sockaddr*>(&peer), len) != 0) {
        if (errno != EINPROGRESS) fail(QStringLiteral("Connexion de données impossible : ") + system_reason());
        wait_io(fd, POLLOUT);
        int err = 0;
        socklen_t elen = sizeof err;
        ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &elen);
        if (err != 0) fail(QStringLiteral("Connexion de données impossible : ") + QString::fromLocal8Bit(std::strerror(err)));
    }
    return fd;
}

int FtpClient::begin_transfer(const QByteArray& verb, const QByteArray& argument) {
    if (!argument_bytes_are_safe(argument))
        fail(QStringLiteral("Nom refusé : il contient un retour à la ligne ou un caractère nul."));
    // Drops a cancel left from earlier; after interrupt() or shut_down(), the first command of
    // open_data still refuses.
    cancelled_ = false;
    int fd = -1;
    try {
        // In passive mode the data connection is made first; the verb then gets a 1xx reply when
        // the server starts to use it.
        fd = open_data();
        const FtpReply r = command(verb, argument);
        if (r.code / 100 != 1) fail(reply_message(r));
    } catch (const FtpError&) {
        close_data();
        throw;
    }
    // While set, the server still owes the transfer's final reply; TransferEnd resynchronises if
    // it is still set at the end.
    in_transfer_ = true;
    status(QStringLiteral("Transfert de données commencé."));
    return fd;
}

void FtpClient::finish_transfer(FtpReply reply) {
    // Cleared before the code is judged: a 4xx or 5xx is a final reply too, and nothing more is
    // owed after it.
    in_transfer_ = false;
    if (reply.code / 100 != 2) fail(reply_message(reply));
    status(QStringLiteral("Transfert de données terminé."));
}

void FtpClient::resync_after_transfer() {
    in_transfer_ = false;
    if (control_ < 0) return;
    try {
        send_line("ABOR");
        send_line("NOOP");
        // How many replies are still to come is unknown, so all are dropped until the 200 that
        // answers NOOP: for example 426, 226, then 200.
        while (read_reply().code != 200) {
        }
    } catch (const FtpError&) {
        // A server that does not answer cannot be kept in step: the connection ends.
        close_control();
    }
}

// Ends a transfer begun however it is left, by its end or by an error of any kind: the
// data connection closed, the control connection back in step when the transfer did not
// finish, and work_end told once.
class FtpClient::TransferEnd {
public:
    explicit TransferEnd(FtpClient& c) : c_(c) {}
    ~TransferEnd() {
        // The data connection goes first, so that a server still busy with it sees the end and can
        // answer on the control connection. resync_after_transfer keeps its FtpErrors to itself,
        // as nothing may be thrown out of a destructor.
        c_.close_data();
        if (c_.in_transfer_) c_.resync_after_transfer();
        if (c_.events_.work_end) c_.events_.work_end();
    }
    TransferEnd(const TransferEnd&) = delete;
    TransferEnd& operator=(const TransferEnd&) = delete;

private:
    FtpClient& c_;
};

void FtpClient::transfer(const QByteArray& verb, const QByteArray& argument, qint64 announced,
                         const std::function<void(int)>& body) {
    const int fd = begin_transfer(verb, argument);
    // Made once the transfer has begun and before work_begin is called, so that the cleanup runs
    // even if that callback throws.
    const TransferEnd end(*this);
    if (events_.work_begin) events_.work_begin(announced);
    try {
        body(fd);
        // A shut data connection reads as its end: only the flag tells a cancel apart.
        if (cancelled_) fail(QStringLiteral("Transfert annulé."));
        // For an upload, this close is what marks the end of the file. Reading the reply first
        // would leave both sides waiting.
        close_data();
        finish_transfer(read_reply());
    } catch (const FtpError&) {
        // Shutting the socket can also surface as a lost connection; the cancel is reported in its
        // place.
        if (cancelled_) fail(QStringLiteral("Transfert annulé."));
        throw;
    }
}

void FtpClient::stor(const QString& local_path, const QByteArray& remote) {
    QFile file(local_path);
    // Opened before anything is sent, so an unreadable local file costs no command and does not
    // touch the remote one.
    if (!file.open(QIODevice::ReadOnly)) fail(QStringLiteral("Impossible d'ouvrir ") + local_path);
    transfer("STOR", remote, file.size(), [&](int fd) {
        QByteArray buffer(int(kChunk), Qt::Uninitialized);
        qint64 moved = 0;
        for (;;) {
            const qint64 n = file.read(buffer.data(), kChunk);
            if (n < 0) fail(QStringLiteral("Lecture impossible : ") + local_path);
            if (n == 0) break;
            send_all(fd, buffer.constData(), n);
            moved += n;
            if (events_.work) events_.work(moved);
            if (cancelled_) fail(QStringLiteral("Transfert annulé."));
        }
    });
}

void FtpClient::retr(const QByteArray& remote, const QString& local_path) {
    QSaveFile file(local_path);
    // The data goes to a temporary file that replaces the target only at commit(), so a failed
    // download leaves an existing file intact. Without this setting's default, direct writing is
    // never used as a substitute.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly)) fail(QStringLiteral("Impossible d'écrire ") + local_path);
    try {
        // The size is announced as 0 because it is not asked for here; progress still reports the
        // bytes received.
        transfer("RETR", remote, 0, [&](int fd) {
            QByteArray buffer(int(kChunk), Qt::Uninitialized);
            qint64 moved = 0;
            for (;;) {
                const qint64 n = recv_some(fd, buffer.data(), kChunk);
                if (n == 0) break;
                if (file.write(buffer.constData(), n) != n) fail(QStringLiteral("Impossible d'écrire ") + local_path);
                moved += n;
                if (events_.work) events_.work(moved);
            }
        });
    } catch (const FtpError&) {
        file.cancelWriting();
        throw;
    }
    if (!file.commit()) fail(QStringLiteral("Impossible d'écrire ") + local_path);
}

QList<QByteArray> FtpClient::nlst() {
    QByteArray listing;
    transfer("NLST", {}, 0, [&](int fd) {
        char buffer[16384];
        for (;;) {
            const qint64 n = recv_some(fd, buffer, sizeof buffer);
            if (n == 0) break;
            listing.append(buffer, int(n));
            // Bounds the memory a listing without end could take. The throw leaves in_transfer_
            // set, so the connection is resynchronised and stays usable if the server answers.
            if (listing.size() > kMaxListing) fail(QStringLiteral("Liste du serveur trop longue."));
            if (events_.work) events_.work(listing.size());
        }
    });
    return nlst_names(listing);
}
