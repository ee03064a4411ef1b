#include "tools/core/pto_project.h"

#include "platform/core/text_lines.h"
#include "tools/core/text_decode.h"

namespace {

// Larger extents are not angles; refusing them also keeps the sum inside an int.
constexpr int kMaxExtentDigits = 6;

std::optional<int> number_after_v(const QString& line) {
    const int v = line.indexOf(QLatin1Char('v'));
    if (v < 0) return std::nullopt;
    int value = 0;
    int digits = 0;
    for (int i = v + 1; i < line.size() && line[i] >= u'0' && line[i] <= u'9'; ++i) {
        if (++digits > kMaxExtentDigits) return std::nullopt;
        value = value * 10 + (line[i].unicode() - u'0');
    }
    // The fraction, when there is one, is cut off.
    if (digits == 0) return std::nullopt;
    return value;
}

}  // namespace

PtoProject read_pto(const QByteArray& bytes) {
    PtoProject p;
    p.lines = split_lines(decode_any_text(bytes));
    for (const QString& line : p.lines) {
        if (line.startsWith(QLatin1Char('#'))) continue;
        p.extent = number_after_v(line);
        break;
    }
    return p;
}
