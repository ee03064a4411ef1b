/*
 * Parses the server's side of the control connection without doing any input or output itself.
 * take_replies cuts whole replies off the front of a buffer that the caller keeps and extends
 * between reads; the other parsers then pull a port, a path or a size out of a reply's text. Those
 * parsers return no value instead of a guess when the text does not have the expected form. The
 * last two functions check the opposite direction, the arguments that go into a command.
 */
#include "publish/core/ftp_reply.h"

#include <QRegularExpression>

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// A bare three-digit line counts too, as a reply with no text; "2200 x" does not, because its
// fourth character is neither a blank nor "-".
bool starts_code(const QByteArray& line) {
    return line.size() >= 3 && is_digit(line[0]) && is_digit(line[1]) && is_digit(line[2]) &&
           (line.size() == 3 || line[3] == ' ' || line[3] == '-');
}

QByteArray without_cr(QByteArray line) {
    if (line.endsWith('\r')) line.chop(1);
    return line;
}

}  // namespace

// Replies completed before a malformed one are still returned, so the caller has to look at both
// results. The buffer shrinks only after a reply is complete; an unfinished one is parsed again
// from its first line at the next call.
std::vector<FtpReply> take_replies(QByteArray& bytes, bool& malformed) {
    std::vector<FtpReply> replies;
    malformed = false;
    for (;;) {
        int first_end = bytes.indexOf('\n');
        if (first_end < 0) {
            // An unfinished line is normal between reads; it becomes an error only once the buffer
            // outgrows the limit, which bounds the memory a server can take.
            malformed = bytes.size() > kMaxReplyBytes;
            return replies;
        }
        const QByteArray first = without_cr(bytes.left(first_end));
        if (!starts_code(first)) {
            malformed = true;
            return replies;
        }
        FtpReply reply;
        reply.code = first.left(3).toInt();
        int end = first_end;
        // Skips the code and its separator; for a bare code mid(4) is empty.
        QByteArray text = first.mid(4);
        if (first.size() > 3 && first[3] == '-') {
            // Lines until one that begins with the same code and a blank.
            const QByteArray last_prefix = first.left(3) + ' ';
            bool done = false;
            while (!done) {
                const int next = bytes.indexOf('\n', end + 1);
                if (next < 0) break;
                const QByteArray line = without_cr(bytes.mid(end + 1, next - end - 1));
                end = next;
                text += '\n';
                // "211-a", "b", "211 End" give the text "a\nb\nEnd". Inner lines may begin with
                // another code, or with "211-", without ending the reply.
                if (line.startsWith(last_prefix) || line == first.left(3)) {
                    text += line.mid(4);
                    done = true;
                } else {
                    text += line;
                }
            }
            if (!done) {
                malformed = bytes.size() > kMaxReplyBytes;
                return replies;
            }
        }
        // A reply that arrived whole passes the earlier size tests, so its length, line end
        // included, is checked here as well.
        if (end + 1 > kMaxReplyBytes) {
            malformed = true;
            return replies;
        }
        reply.text = text;
        replies.push_back(reply);
        bytes.remove(0, end + 1);
    }
}

std::optional<int> pasv_port(const QByteArray& text) {
    // Parentheses are not required, since servers differ in the wording around the six numbers.
    static const QRegularExpression re(
        QStringLiteral("(\\d{1,3}),(\\d{1,3}),(\\d{1,3}),(\\d{1,3}),(\\d{1,3}),(\\d{1,3})"));
    const auto m = re.match(QString::fromLatin1(text));
    if (!m.hasMatch()) return std::nullopt;
    const int p1 = m.captured(5).toInt(), p2 = m.captured(6).toInt();
    if (p1 > 255 || p2 > 255) return std::nullopt;
    // The high byte comes first: 19,137 gives 19 * 256 + 137 = 5001.
    const int port = p1 * 256 + p2;
    if (port == 0) return std::nullopt;
    return port;
}

std::optional<int> epsv_port(const QByteArray& text) {
    // The delimiter may be any printable character except the blank, but the back references
    // demand the same one in all four places: "(|||5001|)" gives 5001.
    static const QRegularExpression re(QStringLiteral("\\(([!-~])\\1\\1(\\d{1,5})\\1\\)"));
    const auto m = re.match(QString::fromLatin1(text));
    if (!m.hasMatch()) return std::nullopt;
    const int port = m.captured(2).toInt();
    if (port < 1 || port > 65535) return std::nullopt;
    return port;
}

std::optional<QByteArray> quoted_path(const QByteArray& text) {
    const int open = text.indexOf('"');
    if (open < 0) return std::nullopt;
    QByteArray path;
    for (int i = open + 1; i < text.size(); ++i) {
        if (text[i] != '"') {
            // The text /a""b between quotes gives /a"b; the extra step of i below keeps the second
            // quote from being taken as the closing one.
            path += text[i];
        } else if (i + 1 < text.size() && text[i + 1] == '"') {
            path += '"';
            ++i;
        } else {
            return path;
        }
    }
    // The closing quote never came, so the partial path is dropped.
    return std::nullopt;
}

std::optional<qint32> size_value(const QByteArray& text) {
    const QByteArray t = text.trimmed();
    // Ten digits hold the largest 32-bit value, 2147483647, and keep the sum below far from
    // overflowing 64 bits. Leading zeros count towards the ten.
    if (t.isEmpty() || t.size() > 10) return std::nullopt;
    qint64 value = 0;
    for (char c : t) {
        if (!is_digit(c)) return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value > 0x7FFFFFFF) return std::nullopt;
    return qint32(value);
}

bool argument_is_safe(const QString& argument) {
    for (QChar c : argument)
        if (c == u'\r' || c == u'\n' || c == QChar(0)) return false;
    return true;
}

bool argument_bytes_are_safe(const QByteArray& argument) {
    for (char c : argument)
        if (c == '\r' || c == '\n' || c == '\0') return false;
    return true;
}
