/*
 * Tries the bytes as strict UTF-8; one malformed sequence anywhere sends the whole text to
 * Windows-1252, where a lone E9 reads as é.
 */
#include "tools/core/text_decode.h"

#include "platform/core/text_lines.h"

#include <QStringDecoder>

QString decode_any_text(QByteArray bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(bytes);
    if (!utf8.hasError()) return text;
    return decode_cp1252(bytes);
}
