/*
 * Chooses the panorama file that a page names and relates its pixels to the working picture's,
 * falling back to the working size, or to a scale of 1, when a size is unknown.
 */
#include "page/core/named_file.h"

#include "picture/core/picture_codec.h"
#include "platform/core/errors.h"

NamedFile named_file(int panomode, bool utilise_ptv, bool ptv_present) {
    if (panomode == 1 && utilise_ptv && ptv_present) return NamedFile::TiledFile;
    if (panomode == 2) return NamedFile::Strips;
    return NamedFile::Picture;
}

QSize named_file_size(NamedFile f, const QSize& working, const QSize& picture_file, const QSize& tiled_file) {
    const QSize& known = f == NamedFile::TiledFile ? tiled_file : f == NamedFile::Picture ? picture_file : working;
    return known.isEmpty() ? working : known;
}

FileScale scale_to_file(const QSize& named, const QSize& working) {
    if (named.isEmpty() || working.isEmpty()) return {};
    // A file of 3000 x 1500 over a working picture of 2000 x 1000 gives 1.5 both ways; the casts
    // keep that fraction.
    return {double(named.width()) / working.width(), double(named.height()) / working.height()};
}

QSize picture_file_size(const QString& path) {
    try {
        return picture_size(path);
    } catch (const PlatformError&) {
        return {};  // a missing or unreadable file: the page names it all the same
    }
}
