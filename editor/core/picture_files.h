#pragma once
#include "platform/core/picture_codec.h"
#include "platform/core/picture_resample.h"

#include <QImage>
#include <QString>
#include <optional>

// Files made from the prepared picture by the checks: the working copy, the test copy
// and the strips of a partial panorama.

// dossier_travail + "/panorama/" + nom_fichier_image.
QString working_copy_path(const QString& dossier_travail, const QString& nom_fichier_image);

// dossier_programme + "kalvennainfo/panorama/image.jpg".
QString test_copy_path(const QString& dossier_programme);

// Writes the prepared picture's encoded bytes as the working copy, unless the working copy
// is the chosen file itself (a picture chosen from the "panorama" folder): that file then
// serves as its own working copy and is left as it is. Returns whether it wrote.
bool write_working_copy(const Picture& prepared, const QString& chosen_file, const QString& working_copy);

// The picture that the editor's views hold for the picture file at path, shown view_width
// wide: the file as it is, or, when it is more than twice that wide, the view copy that
// choosing it makes (written to temp). decoded is the file when it is decoded already.
// Throws PlatformError when the file cannot be read.
Picture picture_for_views(const QString& path, int view_width, const QString& temp,
                          std::optional<Picture> decoded = std::nullopt);

// The picture in use at 40 % and quality 80 for the test pages (a GIF stays a GIF).
// A caller stops its own work when the copy fails.
[[nodiscard]] ResampleResult write_test_copy(const QString& chemin_image, const QString& dossier_programme);

// Strip k (1 to n) of a partial panorama: k + name in the folder.
QString strip_path(const QString& folder, int k, const QString& name);

// Cuts the picture into n strips of w div n columns and the full height, each a baseline
// colour JPEG of quality 85 (whatever its name's extension); the last w mod n columns go
// into none. Throws PlatformError for a picture narrower than n, FileError when a strip
// cannot be written (the strips written before stay).
void cut_strips(const QImage& picture, const QString& folder, const QString& name, int n);
