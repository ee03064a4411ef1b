#pragma once
#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

// Replies of an FTP server (RFC 959): a three-digit code, then either one line
// "ddd text" or several lines, "ddd-" first and "ddd " (the same code) last.
struct FtpReply {
    int code = 0;
    QByteArray text;  // every line of the reply, joined by "\n", without CR LF
};

// Longest reply kept; a server that sends more is broken or hostile.
inline constexpr int kMaxReplyBytes = 64 * 1024;

// Takes the whole replies at the front of `bytes` and removes their bytes from it; a
// reply split across reads stays in `bytes` until its last line has come. Sets
// `malformed` when the front of the buffer cannot start a reply or grows past
// kMaxReplyBytes without ending.
std::vector<FtpReply> take_replies(QByteArray& bytes, bool& malformed);

// The data port of a "227" reply (h1,h2,h3,h4,p1,p2): only the port is taken, the address
// is not trusted. Of a "229" reply "(|||port|)".
std::optional<int> pasv_port(const QByteArray& text);
std::optional<int> epsv_port(const QByteArray& text);

// The folder of a "257" reply, as the server's bytes: the text between the first quote
// and its closing quote, a doubled quote standing for one.
std::optional<QByteArray> quoted_path(const QByteArray& text);

// The size of a "213" reply when it is a decimal whole number that fits 32 bits signed.
std::optional<qint32> size_value(const QByteArray& text);

// A command argument may hold no CR, LF or NUL: they would end the command early.
bool argument_is_safe(const QString& argument);
bool argument_bytes_are_safe(const QByteArray& argument);
