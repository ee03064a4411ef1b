#pragma once
#include <QSize>
#include <QString>

// The panorama file that a page names for the viewer. The viewer reads every position
// and width of the page as pixels of that file, while the editor keeps them in pixels
// of the working picture (its views at echelle_affichage): the two differ when the file
// was not made from the working picture.

enum class NamedFile {
    Picture,    // sous_dossier_images/nom_image: the working copy, or the chosen picture
                // that serves as its own
    TiledFile,  // nom_ptv, cut from the picture as the tile cutter was given it
    Strips,     // a partial panorama's strips, cut from the working picture
};

// A full circle names its tiled file when it is asked for and present, a partial
// panorama its strips, anything else the picture.
NamedFile named_file(int panomode, bool utilise_ptv, bool ptv_present);

// The named file's pixel size. An unknown (empty) size, and the strips, count as the
// working picture's.
QSize named_file_size(NamedFile f, const QSize& working, const QSize& picture_file, const QSize& tiled_file);

// Named-file pixels per working-picture pixel, across and down; 1 when either size is empty.
struct FileScale {
    double x = 1.0;
    double y = 1.0;
};
FileScale scale_to_file(const QSize& named, const QSize& working);

// A picture file's pixel size as its header gives it; empty when it cannot be read.
QSize picture_file_size(const QString& path);
