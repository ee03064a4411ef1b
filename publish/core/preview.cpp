#include "publish/core/preview.h"

#include <QUrl>

QString preview_address(int port, const QString& nom_tour) {
    QString a = QStringLiteral("http://127.0.0.1");
    if (port != 80) a += u':' + QString::number(port);
    // Everything but letters, digits and "-._~" is escaped.
    return a + u'/' + QString::fromLatin1(QUrl::toPercentEncoding(nom_tour)) + QStringLiteral(".htm");
}
