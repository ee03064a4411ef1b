/*
 * Places the editor's picture files on disk: the working copy under "panorama", the reduced test
 * copy and the strips of a partial panorama. working_copy_name settles a name that may be written
 * to, and has to come before write_working_copy, which makes no such check itself. The two share
 * tour_files: what write_working_copy notes there, working_copy_name later accepts as free, so a
 * tour may renew its own file. The strip functions share only strip_path, and strip_count_on_disk
 * recognises a cut by the strips' widths alone.
 */
#include "editor/core/picture_files.h"

#include "picture/core/jpeg_stream.h"
#include "platform/core/atomic_file.h"
#include "platform/core/errors.h"
#include "platform/core/file_copy.h"
#include "platform/core/paths.h"
#include "tour/core/tour_text.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace {
// One set for the whole process. Insertion and lookup both go through canonical_path; a path put
// in raw could be missed.
QSet<QString> tour_files;
}  // namespace

void note_tour_file(const QString& path) { tour_files.insert(canonical_path(path)); }
bool is_tour_file(const QString& path) { return tour_files.contains(canonical_path(path)); }
void forget_tour_files() { tour_files.clear(); }

QString working_copy_path(const QString& dossier_travail, const QString& nom_fichier_image) {
    return join_path(panorama_folder(dossier_travail), nom_fichier_image);
}

QString test_copy_path(const QString& dossier_programme) {
    return join_path(dossier_programme, QStringLiteral("kalvennainfo/panorama"), QStringLiteral("image.jpg"));
}

namespace {
// A missing file equals nothing: canonicalFilePath is empty for it, so without the test two
// missing files would compare equal.
bool same_file(const QString& a, const QString& b) {
    const QFileInfo fa(a), fb(b);
    if (!fa.exists() || !fb.exists()) return false;
    return fa.canonicalFilePath() == fb.canonicalFilePath();
}
}  // namespace

bool write_working_copy(const Picture& prepared, const QString& chosen_file, const QString& working_copy) {
    if (same_file(chosen_file, working_copy)) return false;
    write_picture(prepared, working_copy);
    // Noted after the write, so that a write that throws leaves the name unclaimed.
    note_tour_file(working_copy);
    return true;
}

Picture picture_for_views(const QString& path, int view_width, const QString& temp, std::optional<Picture> decoded) {
    // A view copy that a choice made is at most about 1.3 times the view wide; a picture twice
    // as wide is a full-size copy (the tour's own picture, a widened one), which the views
    // never hold whole.
    const int w = decoded ? decoded->image.width() : picture_size(path).width();
    // For a view 800 wide, a picture of 1600 columns is loaded whole and one of 1601 is resampled.
    // A view without width gives no scale, so the file is loaded as it is.
    if (view_width <= 0 || w <= 2 * view_width) return decoded ? std::move(*decoded) : load_picture(path);
    // Frees the full-size pixels before the resample, which works from the path, so that both are
    // not held at once.
    decoded.reset();
    const ViewResample v = resample_to_view(path, view_width, temp);
    if (!v.result.ok)
        throw PlatformError(v.result.message.isEmpty() ? QStringLiteral("Erreur durant le chargement de l'image!")
                                                       : v.result.message);
    return load_picture(temp);
}

QString working_copy_name(const QString& dossier_travail, const QString& chosen_file, const QString& name) {
    const auto free = [&](const QString& candidate) {
        const QString path = working_copy_path(dossier_travail, candidate);
        return !QFileInfo::exists(path) || same_file(chosen_file, path) || is_tour_file(path);
    };
    if (name.isEmpty() || free(name)) return name;
    const qsizetype point = name.indexOf(u'.');
    const QString base = point < 0 ? name : name.left(point);
    const QString rest = point < 0 ? QString() : name.mid(point);
    // Ends at the first free name: with pano.jpg and pano_2.jpg both taken by others, the result
    // is pano_3.jpg.
    for (int n = 2;; ++n) {
        const QString candidate = base + u'_' + QString::number(n) + rest;
        if (free(candidate)) return candidate;
    }
}

ResampleResult write_test_copy(const QString& chemin_image, const QString& dossier_programme) {
    const QString target = test_copy_path(dossier_programme);
    QDir().mkpath(folder_part(target));
    return redimensionne_image(chemin_image, target, 40, 80);
}

QString strip_path(const QString& folder, int k, const QString& name) {
    return join_path(folder, QString::number(k) + name);
}

std::optional<int> strip_count_on_disk(const QString& folder, const QString& name, int picture_width) {
    const auto width_of = [&](int k) -> int {
        try {
            return picture_size(strip_path(folder, k, name)).width();
        } catch (const PlatformError&) {
            return -1;  // missing or unreadable
        }
    };
    std::optional<int> count;
    // No early exit, so the largest n that fits wins. For 1000 columns with strips 1 and 2 at 500
    // and older strips 3 and 4 at 250, n = 4 already fails at strip 1 and the count is 2. The
    // width -1 matches no n, since sw is at least 1.
    for (int n = 1; n <= kMaxStrips && picture_width / n >= 1; ++n) {
        const int sw = picture_width / n;
        int k = 1;
        while (k <= n && width_of(k) == sw) ++k;
        if (k > n) count = n;
    }
    return count;
}

void cut_strips(const QImage& picture, const QString& folder, const QString& name, int n) {
    // Three bytes a pixel, which the row offset below relies on.
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    const int w = rgb.width(), h = rgb.height();
    // n is tested first, so the division never meets a zero; a null image has no columns and
    // throws here too.
    if (n < 1 || w / n < 1 || h < 1)
        throw PlatformError(QStringLiteral("L'image (%1 pixels de large) ne peut pas être découpée en %2 bandes").arg(w).arg(n));
    const int sw = w / n;
    for (int k = 1; k <= n; ++k) {
        QByteArray jpeg;
        JpegWriter writer(&jpeg, sw, h, 85);
        // With w = 1000 and n = 3, strip 2 starts at column 333, byte 999 of the row, and column
        // 999 is dropped.
        for (int y = 0; y < h; ++y) writer.writeRow(rgb.constScanLine(y) + static_cast<std::size_t>(k - 1) * sw * 3);
        writer.finish();
        write_file_atomic(strip_path(folder, k, name), jpeg);
    }
}
