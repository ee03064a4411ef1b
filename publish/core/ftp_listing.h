#pragma once
#include "lang/core/lang_text.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// What the remote list and the transfers make of the server's names and sizes.

// The names of an "NLST" reply, one a line (CR LF, LF), in the reply's order, as the
// server's bytes: the commands that name an entry send these bytes back. Each entry is
// the last part of what the server sent, so "dir/a" names "a"; entries that are then
// empty, "." or "..", or that hold "\", are left out.
QList<QByteArray> nlst_names(const QByteArray& bytes);

// A name or path of the server as text: UTF-8 when its bytes are valid UTF-8, else
// Latin-1, which every byte string is.
QString remote_text(const QByteArray& bytes);
// A name as the remote list shows it: its text, with control characters (CR, NUL...)
// shown as their visible pictures.
QString shown_name(const QByteArray& bytes);
// The bytes of a new name for a file whose name had `model`'s bytes: in Latin-1 when
// the model was not UTF-8 and the text fits Latin-1, else in UTF-8.
QByteArray encode_like(const QString& text, const QByteArray& model);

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
    QString name;                // as shown (shown_name)
    std::optional<qint32> size;  // none: a folder
    QByteArray bytes{};          // the name as the server sent it, for every command that names it
    // A name holding CR, LF or NUL cannot be sent back in any command: it has no size
    // and is never fetched, entered, renamed or deleted.
    bool sendable = true;
    QString taille() const { return sendable ? size_text(size) : QString(); }
};
void sort_rows(QList<RemoteRow>& rows);

// Label1's caption for the current remote folder, in French or in the language in use.
RunText folder_label(const QString& folder);

// The progress memo's speed line: bytes / 1024 / seconds with two decimals; "0.00 Kb/s"
// until a millisecond has passed.
QString speed_line(qint64 bytes, qint64 elapsed_ms);
// Its third line: "c/total octets" while moving, "0 / total octets" at the start.
QString count_line(qint64 bytes, qint64 total);
QString first_count_line(qint64 total);

// The remote path of a manual transfer: the folder of ComboBox1, "/" and the name, with
// one "/" between them at the root; the server's bytes.
QByteArray remote_file_path(const QByteArray& folder, const QByteArray& name);

// Where a new connection goes after "PWD": the folder to ask for with "CWD", or none
// when the login folder is already it. `dernier` is "\" before the first listing.
std::optional<QString> folder_after_login(const QString& dernier, const QString& courant);
