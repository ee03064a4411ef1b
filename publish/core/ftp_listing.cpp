/*
 * Turns the names and sizes a server sends into list rows, captions and paths for the window.
 * Names from a listing pass through is_safe_local_name, and sizes become the text that is both
 * displayed and sorted on. The functions keep no state, so they can be called in any order.
 */
#include "publish/core/ftp_listing.h"

#include <QLocale>

#include <algorithm>

QStringList nlst_names(const QByteArray& bytes) {
    QStringList names;
    // The newline that ends a listing yields one empty piece, which the name test drops:
    // "a/b\r\nc\r\n" gives b and c.
    for (QByteArray line : bytes.split('\n')) {
        if (line.endsWith('\r')) line.chop(1);
        QString name = QString::fromUtf8(line);
        // Without a slash lastIndexOf gives -1, so mid(0) keeps the whole name; "dir/" becomes
        // empty and is left out.
        name = name.mid(name.lastIndexOf(u'/') + 1);
        if (is_safe_local_name(name)) names << name;
    }
    return names;
}

bool is_safe_local_name(const QString& name) {
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) return false;
    for (QChar c : name)
        if (c == u'/' || c == u'\\' || c == QChar(0)) return false;
    return true;
}

QString size_text(std::optional<qint32> size) {
    if (!size) return QStringLiteral("Répertoire");
    // The division drops the remainder: 1023 shows as "1023 Octets", while 1024 and 2047 both show
    // as "1 Ko".
    const qint32 k = *size / 1024;
    if (k >= 1) return QString::number(k) + QStringLiteral(" Ko");
    return QString::number(*size) + QStringLiteral(" Octets");
}

namespace {

// Folds a to z alone; an accented letter keeps its code, so é and É differ.
int fold(QChar c) {
    const ushort u = c.unicode();
    return (u >= 'a' && u <= 'z') ? u - 'a' + 'A' : u;
}

int compare_text(const QString& a, const QString& b) {
    const int n = int(std::min(a.size(), b.size()));
    for (int i = 0; i < n; ++i) {
        const int d = fold(a[i]) - fold(b[i]);
        if (d != 0) return d;
    }
    // When one text begins the other, the shorter is the lesser.
    return int(a.size()) - int(b.size());
}

}  // namespace

// Compares text, not amounts: "9 Octets" comes before "10 Ko", and "Répertoire" before both
// because R has a higher code than any digit. Equal texts give false, as the sort requires.
bool taille_before(const QString& a, const QString& b) { return compare_text(a, b) > 0; }

void sort_rows(QList<RemoteRow>& rows) {
    // Stable, so rows with the same text, all folders for instance, keep the order they came in.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const RemoteRow& a, const RemoteRow& b) { return taille_before(a.taille(), b.taille()); });
}

QString folder_label(const QString& folder) {
    if (folder == QLatin1String("/")) return QStringLiteral("Répertoire : Vous êtes à la racine du site.");
    return QStringLiteral("Répertoire : ") + folder;
}

QString speed_line(qint64 bytes, qint64 elapsed_ms) {
    const double t = double(elapsed_ms) / 1000.0;
    // The guard avoids dividing by zero at the start. 2048 bytes in 500 ms give 2 / 0.5 = 4,
    // printed with the locale's decimal sign.
    const double speed = t > 0 ? double(bytes) / 1024.0 / t : 0.0;
    return QLocale().toString(speed, 'f', 2) + QStringLiteral(" Kb/s");
}

QString count_line(qint64 bytes, qint64 total) {
    return QString::number(bytes) + u'/' + QString::number(total) + QStringLiteral(" octets");
}

QString first_count_line(qint64 total) { return QStringLiteral("0 / ") + QString::number(total) + QStringLiteral(" octets"); }

QString remote_file_path(const QString& folder, const QString& name) {
    if (folder == QLatin1String("/")) return u'/' + name;
    return folder + u'/' + name;
}

std::optional<QString> folder_after_login(const QString& dernier, const QString& courant) {
    // The starting value "\" stands for the root, so with courant "/" there is nothing to change.
    const QString target = dernier == QLatin1String("\\") ? QStringLiteral("/") : dernier;
    if (target == courant) return std::nullopt;
    return target;
}
