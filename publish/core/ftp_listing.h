#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// What the remote list and the transfers make of the server's names and sizes.

// The names of an "NLST" reply, one a line (CR LF, LF), in the reply's order. Each entry
// is the last part of what the server sent, so "dir/a" names "a"; entries that are then
// empty, "." or "..", or that hold "\" or NUL, are left out.
QStringList nlst_names(const QByteArray& bytes);

// A remote name that may become a local file name: not empty, not "." or "..", and
// without "/", "\" or NUL. Anything else could leave the chosen local folder.
bool is_safe_local_name(const QString& name);

// The "Taille" column: "Répertoire" without a size, k " Ko" when k = size / 1024 >= 1,
// else size " Octets".
QString size_text(std::optional<qint32> size);

// The remote list's order: descending by the "Taille" text, the letters a-z compared
// without case and other characters by their codes.
bool taille_before(const QString& a, const QString& b);

// One row of the remote list.
struct RemoteRow {
    QString name;
    std::optional<qint32> size;  // none: a folder
    QString taille() const { return size_text(size); }
};
void sort_rows(QList<RemoteRow>& rows);

// Label1's caption for the current remote folder.
QString folder_label(const QString& folder);

// The progress memo's speed line: bytes / 1024 / seconds with two decimals; "0.00 Kb/s"
// until a millisecond has passed.
QString speed_line(qint64 bytes, qint64 elapsed_ms);
// Its third line: "c/total octets" while moving, "0 / total octets" at the start.
QString count_line(qint64 bytes, qint64 total);
QString first_count_line(qint64 total);

// The remote path of a manual transfer: the folder of ComboBox1, "/" and the name, with
// one "/" between them at the root.
QString remote_file_path(const QString& folder, const QString& name);

// Where a new connection goes after "PWD": the folder to ask for with "CWD", or none
// when the login folder is already it. `dernier` is "\" before the first listing.
std::optional<QString> folder_after_login(const QString& dernier, const QString& courant);
