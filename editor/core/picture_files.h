#pragma once
#include "picture/core/picture_codec.h"
#include "picture/core/picture_resample.h"

#include <QImage>
#include <QString>
#include <optional>

// Files made from the prepared picture by the checks: the working copy, the test copy
// and the strips of a partial panorama.

// The files that the editor made in the working folder for the tour in hand (its working
// copy, its plan at its size): made again, they replace nothing of another tour's.
// efface_objets forgets them, so that a new or an opened tour starts with none.
void note_tour_file(const QString& path);
bool is_tour_file(const QString& path);
void forget_tour_files();

// The name of the chosen picture's working copy in "panorama": `name` when no file stands
// there under it, or the chosen file itself, or a file made for the tour in hand; else
// `name` with "_2", "_3" ... before its first "." ("pano_2.jpg", "my_2.pano.jpg"), the
// first that is free. Another tour's working copy, plan or pictures of that name stay as
// they are, and so do its strips and tiled file, which are named after its working copy.
QString working_copy_name(const QString& dossier_travail, const QString& chosen_file, const QString& name);

// dossier_travail + "/panorama/" + nom_fichier_image.
QString working_copy_path(const QString& dossier_travail, const QString& nom_fichier_image);

// dossier_programme + "kalvennainfo/panorama/image.jpg".
QString test_copy_path(const QString& dossier_programme);

// Writes the prepared picture's encoded bytes as the working copy, unless the working copy
// is the chosen file itself (a picture chosen from the "panorama" folder): that file then
// serves as its own working copy and is left as it is. Returns whether it wrote; what it
// writes is one of the tour's files (note_tour_file).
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

// A partial panorama is cut into 1 to 10 strips (nb_roi).
constexpr int kMaxStrips = 10;

// Strip k (1 to n) of a partial panorama: k + name in the folder.
QString strip_path(const QString& folder, int k, const QString& name);

// The strip count of a partial panorama whose strips stand in the folder: the largest n
// from 1 to 10 for which strips 1 to n of `name` are there, each as wide as a picture of
// picture_width columns cut into n; nothing when there is none. Strips of an earlier cut
// into more have another width and do not count.
std::optional<int> strip_count_on_disk(const QString& folder, const QString& name, int picture_width);

// Cuts the picture into n strips of w div n columns and the full height, each a baseline
// colour JPEG of quality 85 (whatever its name's extension); the last w mod n columns go
// into none. Throws PlatformError for a picture narrower than n, FileError when a strip
// cannot be written (the strips written before stay).
void cut_strips(const QImage& picture, const QString& folder, const QString& name, int n);
