/*
 * Sends a tour's files over an FTP client that is already connected, folder by folder. upload_tour
 * strips any missing mark from each line, pads the list to five lines, then walks the remote side
 * in a fixed order: starting folder, "images", "panorama". place_of picks the folder of a line,
 * and the remote current folder decides where stor puts a file, so each pass must run between its
 * own cwd and cdup. A file that fails is counted and told through memo, and the rest go on.
 */
#include "publish/core/tour_upload.h"

#include "platform/core/paths.h"
#include "publish/core/upload_list.h"

#include <QFileInfo>

namespace {

enum class Place { Start, Images, Panorama };

QString local_folder(const QString& path) { return QFileInfo(to_slashes(path)).absolutePath(); }

// Where a line goes: by position for the first five, by its local folder after them.
Place place_of(const QStringList& lines, int index) {
    // Example: lines[0] is "/w/a.jar" and lines[1] "/p/t.htm". At index 5 or more, "/w/z.gif"
    // gives Start, "/w/images/c.gif" gives Images and "/w/panorama/s.wav" gives Panorama.
    if (index < 2) return Place::Start;
    if (index < 5) return Place::Images;
    const QString& path = lines[index];
    const QString folder = local_folder(path);
    // Tested before the folders of the first two lines, so a file in a folder named "images" goes
    // to "images" even when the page lies in that folder too.
    if (QFileInfo(folder).fileName() == QLatin1String("images")) return Place::Images;
    for (int i : {0, 1})
        if (i < lines.size() && !lines[i].isEmpty() && local_folder(lines[i]) == folder) return Place::Start;
    return Place::Panorama;
}

}  // namespace

QString upload_failure_line(const QString& path, const QString& reason) {
    return QStringLiteral("Echec du dépôt de ") + path + QStringLiteral(" : ") + reason;
}

QString upload_end_line(int failed) {
    if (failed == 0) return QStringLiteral("Dépôt terminé : tous les fichiers sont en ligne.");
    return QStringLiteral("Dépôt incomplet : ") + QString::number(failed) +
           (failed == 1 ? QStringLiteral(" fichier n'a pas été déposé.") : QStringLiteral(" fichiers n'ont pas été déposés."));
}

int upload_tour(FtpClient& client, const QStringList& given, const std::function<void(const QString&)>& memo) {
    QStringList lines;
    for (const QString& line : given) lines << upload_line_path(line);
    while (lines.size() < 5) lines << QString();  // a missing line reads as an empty one
    int failed = 0;
    // Sends one line into the current remote folder under its bare file name in UTF-8. An empty
    // line shows as a blank status line and is not counted. An FtpError stops at this file; an
    // exception of another type leaves upload_tour.
    auto send = [&](int index) {
        const QString& path = lines[index];
        if (!path.isEmpty() && !is_file_on_disk(path)) {
            ++failed;  // nothing to send, and the tour lacks it
            memo(missing_file_line(path));
            return;
        }
        memo(path);
        if (path.isEmpty()) return;  // nothing to send
        try {
            client.stor(path, file_name_part(path).toUtf8());
        } catch (const FtpError& e) {
            ++failed;
            memo(upload_failure_line(path, e.message()));
        }
    };
    auto send_all = [&](Place place, int from) {
        for (int i = from; i < lines.size(); ++i)
            if (place_of(lines, i) == place) send(i);
    };

    memo(QStringLiteral("creation des repertoires"));
    for (const char* folder : {"panorama", "images"}) {
        try {
            // A folder that could not be made for another reason shows up later: the cwd into
            // "images" falls back to the starting folder, the one into "panorama" throws.
            client.mkd(folder);
        } catch (const FtpError&) {
            // Above all: it exists already.
        }
    }
    send_all(Place::Start, 0);
    bool in_images = true;
    try {
        client.cwd("images");
    } catch (const FtpError&) {
        in_images = false;  // its files go into the starting folder
    }
    send_all(Place::Images, 0);
    // Only when the cwd succeeded: a cdup without it would climb above the starting folder, and
    // "panorama" would be looked for there.
    if (in_images) client.cdup();
    // Not caught: without this folder the last pass has no place to go, so the FtpError reaches
    // the caller, and neither the end line nor the count is given.
    client.cwd("panorama");
    send_all(Place::Panorama, 0);
    client.cdup();
    memo(upload_end_line(failed));
    return failed;
}
