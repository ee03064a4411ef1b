/*
 * Turns text files into lists of lines and back. Reading decodes the bytes and then splits them at
 * any kind of line ending; writing encodes each line, adds CR LF and replaces the file in one go.
 * Both directions of Windows-1252 share the table kHigh, so a byte that is decoded encodes to
 * itself again.
 */
#include "platform/core/text_lines.h"

#include "platform/core/atomic_file.h"
#include "platform/core/file_read.h"

namespace {
// Code points of the bytes 0x80 to 0x9F; 0 where Windows-1252 leaves the byte undefined
// (those bytes decode to the C1 control of the same value, as Windows does).
const char16_t kHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// U+0000 leaves at the first test, so the zeros in kHigh never match a character. A C1 control
// passes only where its byte is undefined: U+0081 gives 0x81, but U+0080 gives '?', since byte
// 0x80 belongs to U+20AC.
char to_cp1252(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == c) return static_cast<char>(0x80 + i);
    if (c >= 0x80 && c < 0xA0 && kHigh[c - 0x80] == 0) return static_cast<char>(c);
    return '?';
}
}  // namespace

QByteArray encode_cp1252(const QString& text) {
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        if (ch.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            out.append('?');  // one character outside the BMP, one '?'
            ++i;
            continue;
        }
        out.append(to_cp1252(ch.unicode()));
    }
    return out;
}

QString decode_cp1252(const QByteArray& bytes) {
    QString out;
    out.reserve(bytes.size());
    for (const char b : bytes) {
        const auto u = static_cast<unsigned char>(b);
        if (u >= 0x80 && u < 0xA0 && kHigh[u - 0x80] != 0)
            out.append(QChar(kHigh[u - 0x80]));
        else
            out.append(QChar(u));
    }
    return out;
}

QStringList split_lines(const QString& text) {
    QStringList lines;
    QString current;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\r' || c == u'\n') {
            lines.append(current);
            current.clear();
            // The LF of a CR LF pair is skipped, or it would count as an empty line: "a\r\n\r\nb"
            // gives "a", "" and "b".
            if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n') ++i;
        } else {
            current.append(c);
        }
    }
    // Keeps a last line that has no ending; an empty text gives an empty list.
    if (!current.isEmpty()) lines.append(current);
    return lines;
}

QByteArray join_lines_cp1252(const QStringList& lines) {
    QByteArray out;
    for (const QString& line : lines) {
        out.append(encode_cp1252(line));
        out.append("\r\n");
    }
    return out;
}

QStringList read_lines(const QString& path) { return split_lines(decode_cp1252(read_file_bytes(path))); }

QStringList read_lines_utf8(const QString& path) {
    QByteArray bytes = read_file_bytes(path);
    if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
    return split_lines(QString::fromUtf8(bytes));
}

void write_lines(const QString& path, const QStringList& lines) {
    write_file_atomic(path, join_lines_cp1252(lines));
}
