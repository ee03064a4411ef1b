/*
 * Percent-encodes path segments one by one, because encoding a whole path at once would also turn
 * its separators into %2F.
 */
#include "platform/core/url_path.h"

#include "platform/core/paths.h"

#include <QStringList>
#include <QUrl>

QString url_segment(const QString& text) { return QString::fromLatin1(QUrl::toPercentEncoding(text)); }

QString url_path(const QString& path) {
    QStringList segments = to_slashes(path).split(u'/');
    for (QString& s : segments) s = url_segment(s);
    return segments.join(u'/');
}
