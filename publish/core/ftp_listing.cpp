/*
 * Turns the raw bytes a server sends into names, display text, ordered rows and the captions of a
 * transfer. Raw bytes and text are kept apart: nlst_names yields bytes, remote_text and shown_name
 * derive text from them for reading, and encode_like goes back from text to bytes for a new name.
 * The order of the rows rests on the wording of size_text, so changing that wording changes the
 * sort. The functions share no state and depend only on their arguments, except that speed_line
 * follows the default locale.
 */
#include "publish/core/ftp_listing.h"

#include "publish/core/ftp_reply.h"

#include <QLocale>
#include <QStringDecoder>

#include <algorithm>

QList<QByteArray> nlst_names(const QByteArray& bytes) {
    QList<QByteArray> names;
    // A final line end leaves an empty last piece, which the empty-name test below drops.
    for (QByteArray line : bytes.split('\n')) {
        if (line.endsWith('\r')) line.chop(1);
        // Without a "/" lastIndexOf gives -1, so mid(0) keeps the whole line; "dir/" gives an
        // empty name and is dropped.
        const QByteArray name = line.mid(line.lastIndexOf('/') + 1);
        if (name.isEmpty() || name == "." || name == ".." || name.contains('\\')) continue;
        names << name;
    }
    return names;
}

namespace {

bool is_utf8(const QByteArray& bytes, QString* text = nullptr) {
    // Stateless makes a sequence cut off at the end count as an error instead of being held for a
    // next call; ConvertInitialBom keeps a leading BOM as a character, so the text loses nothing
    // of the name.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    const QString t = utf8(bytes);
    if (text) *text = t;
    return !utf8.hasError();
}

}  // namespace

QString remote_text(const QByteArray& bytes) {
    QString text;
    if (is_utf8(bytes, &text)) return text;
    return QString::fromLatin1(bytes);
}

QString shown_name(const QByteArray& bytes) {
    QString text = remote_text(bytes);
    for (QChar& c : text) {
        // CR (0x0D) becomes U+240D. The result no longer encodes to the server's name, so it
        // serves for display only.
        if (c.unicode() < 0x20)
            c = QChar(0x2400 + c.unicode());  // the control pictures
        else if (c.unicode() == 0x7F)
            c = QChar(0x2421);
    }
    return text;
}

QByteArray encode_like(const QString& text, const QByteArray& model) {
    // A plain ASCII model is valid UTF-8, so it leads to UTF-8. With a Latin-1 model, "é" becomes
    // the one byte E9, while "€" (U+20AC) does not fit and the whole name goes out in UTF-8.
    if (!is_utf8(model)) {
        bool fits = true;
        for (QChar c : text) fits = fits && c.unicode() <= 0xFF;
        if (fits) return text.toLatin1();
    }
    return text.toUtf8();
}

bool is_safe_local_name(const QString& name) {
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) return false;
    for (QChar c : name)
        if (c == u'/' || c == u'\\' || c == QChar(0)) return false;
    return true;
}

QString size_text(std::optional<qint32> size) {
    if (!size) return QStringLiteral("Répertoire");
    // Whole division rounds down: 1023 stays "1023 Octets", 2047 gives "1 Ko".
    const qint32 k = *size / 1024;
    if (k >= 1) return QString::number(k) + QStringLiteral(" Ko");
    return QString::number(*size) + QStringLiteral(" Octets");
}

namespace {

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
    // When one text is the start of the other, the longer one is greater.
    return int(a.size()) - int(b.size());
}

}  // namespace

bool taille_before(const QString& a, const QString& b) { return compare_text(a, b) > 0; }

// Sizes compare as text, not as numbers: "Répertoire" comes first since R is above the digits,
// then "900 Octets" before "2 Ko", and rows with an empty text come last. The stable sort leaves
// rows of equal text in the order they had.
void sort_rows(QList<RemoteRow>& rows) {
    std::stable_sort(rows.begin(), rows.end(),
                     [](const RemoteRow& a, const RemoteRow& b) { return taille_before(a.taille(), b.taille()); });
}

RunText folder_label(const QString& folder) {
    if (folder == QLatin1String("/"))
        return {QStringLiteral("racine"), QStringLiteral("Répertoire : Vous êtes à la racine du site.")};
    return {QStringLiteral("dossier"), QStringLiteral("Répertoire : %1"), folder};
}

QString speed_line(qint64 bytes, qint64 elapsed_ms) {
    const double t = double(elapsed_ms) / 1000.0;
    // The test avoids dividing by zero at the start; 2048 bytes in 500 ms give 2 / 0.5 = 4.00.
    const double speed = t > 0 ? double(bytes) / 1024.0 / t : 0.0;
    return QLocale().toString(speed, 'f', 2) + QStringLiteral(" Kb/s");
}

QString count_line(qint64 bytes, qint64 total) {
    return QString::number(bytes) + u'/' + QString::number(total) + QStringLiteral(" octets");
}

QString first_count_line(qint64 total) { return QStringLiteral("0 / ") + QString::number(total) + QStringLiteral(" octets"); }

QByteArray remote_file_path(const QByteArray& folder, const QByteArray& name) {
    if (folder == "/") return '/' + name;
    return folder + '/' + name;
}

std::optional<QString> folder_after_login(const QString& dernier, const QString& courant) {
    // The "\" marker stands for the root, so a login folder of "/" then needs no change. The
    // comparison is exact: "/a" and "/a/" count as different.
    const QString target = dernier == QLatin1String("\\") ? QStringLiteral("/") : dernier;
    if (target == courant) return std::nullopt;
    return target;
}
