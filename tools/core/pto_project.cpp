#include "tools/core/pto_project.h"

#include "platform/core/text_lines.h"
#include "tools/core/text_decode.h"

namespace {

constexpr int kMaxExtent = 360;
// What is shown of a number that is no extent.
constexpr int kShownDigits = 12;

// The extent after the line's first "v", or why there is none: no number (nothing), or a
// number that is no angle of a panorama (its text).
void extent_after_v(const QString& line, PtoProject& p) {
    const int v = line.indexOf(QLatin1Char('v'));
    if (v < 0) return;
    int end = v + 1;
    while (end < line.size() && line[end] >= u'0' && line[end] <= u'9') ++end;
    const QString digits = line.mid(v + 1, end - v - 1);
    // The fraction, when there is one, is cut off.
    if (digits.isEmpty()) return;
    // More than three digits is past 360 whatever they are, and stays inside an int.
    const int value = digits.size() > 3 ? kMaxExtent + 1 : digits.toInt();
    if (value < 1 || value > kMaxExtent) {
        p.out_of_range = QLatin1Char('v') + digits.left(kShownDigits) +
                         (digits.size() > kShownDigits ? QStringLiteral("…") : QString());
        return;
    }
    p.extent = value;
}

}  // namespace

PtoProject read_pto(const QByteArray& bytes) {
    PtoProject p;
    p.lines = split_lines(decode_any_text(bytes));
    for (const QString& line : p.lines) {
        if (line.startsWith(QLatin1Char('#'))) continue;
        extent_after_v(line, p);
        break;
    }
    return p;
}
