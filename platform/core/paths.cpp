/*
 * Joins and splits path texts and finds the folder the program runs from. The text functions never
 * look at the disk, and the splitting ones accept both kinds of slash. program_folder prefers the
 * folder kept by override_folder, when one is set.
 */
#include "platform/core/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString to_slashes(const QString& path) {
    QString p = path;
    p.replace(u'\\', u'/');
    return p;
}

QString join_path(const QString& a, const QString& b) {
    QString left = to_slashes(a);
    QString right = to_slashes(b);
    while (left.size() > 1 && left.endsWith(u'/')) left.chop(1);
    while (right.startsWith(u'/')) right.remove(0, 1);
    if (left.isEmpty()) return right;
    // The root keeps its slash, so adding another would double it.
    if (left == QStringLiteral("/")) return left + right;
    return left + u'/' + right;
}

QString join_path(const QString& a, const QString& b, const QString& c) { return join_path(join_path(a, b), c); }

QString file_name_part(const QString& path) {
    const qsizetype i = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return i < 0 ? path : path.mid(i + 1);
}

QString folder_part(const QString& path) {
    const qsizetype i = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    // The trailing slash is kept; a bare file name gives an empty text.
    return i < 0 ? QString() : path.left(i + 1);
}

QString suffix_lower(const QString& path) {
    // Taking the name first keeps a dot in a folder from counting: "a.b/c" has no suffix.
    const QString name = file_name_part(path);
    const qsizetype i = name.lastIndexOf(u'.');
    return i < 0 ? QString() : name.mid(i + 1).toLower();
}

namespace {
QString& override_folder() {
    static QString folder;
    return folder;
}
}  // namespace

QString program_folder() {
    if (!override_folder().isEmpty()) return override_folder();
    QString dir;
    // applicationDirPath needs an application object; without one, the link to the running
    // executable is resolved.
    if (QCoreApplication::instance())
        dir = QCoreApplication::applicationDirPath();
    else
        dir = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(u'/', 0, -2);
    if (!dir.endsWith(u'/')) dir += u'/';
    return dir;
}

void set_program_folder_for_tests(const QString& folder) {
    QString f = to_slashes(folder);
    if (!f.isEmpty() && !f.endsWith(u'/')) f += u'/';
    // Setting an empty folder removes the override.
    override_folder() = f;
}

QString name_base(const QString& file_name) {
    // Cuts at the first dot, unlike suffix_lower: "a.b.jpg" gives "a". A name without a dot gives
    // an empty text.
    const int dot = file_name.indexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : file_name.left(dot);
}

QString panorama_folder(const QString& dossier) { return join_path(dossier, kPanoramaFolder); }
