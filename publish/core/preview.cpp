/*
 * Only the tour name goes through url_segment; the separators and suffix are appended as they
 * stand.
 */
#include "publish/core/preview.h"

#include "platform/core/url_path.h"

QString preview_address(int port, const QString& nom_tour) {
    QString a = QStringLiteral("http://127.0.0.1");
    if (port != 80) a += u':' + QString::number(port);
    return a + u'/' + url_segment(nom_tour) + QStringLiteral(".htm");
}
