#pragma once
#include "picture/core/picture_codec.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <array>
#include <cstdint>

// The picture editor's arithmetic, over RGB888 pictures.

using ChannelTable = std::array<std::uint8_t, 256>;

// Contrast a (-100 to 100): d = (|127 - c| * a) div 255; c + d above 127, c - d otherwise, clamped.
ChannelTable contrast_table(int a);
// Brightness a (-255 to 255): c + ((255 - c) * a) div 255, clamped.
ChannelTable lightness_table(int a);
// Every channel of every pixel through the table, in place.
void apply_table(QImage& picture, const ChannelTable& table);

// In place, in raster order: each inner pixel's channel becomes the mean (truncated) of its
// four neighbours, "above" and "left" already replaced in this pass. The outer rows and
// columns keep their values; a picture under 3 x 3 is left as it is.
void anti_alias(QImage& picture);

// The kind the editor gives a path: its text in any case holding ".jpg" or ".jpeg" is
// a JPEG, else ".gif" a GIF, anywhere in the path.
enum class EditKind { Jpeg = 0, Gif = 1, Other = 2 };
EditKind edit_kind(const QString& path);

// The size shown beside the zoom: width and height * p / 100, truncated.
QSize zoom_preview_size(QSize size, int percentage);
// The size the transformation makes: size / 100 * p, rounded half to even (exact).
QSize zoom_target_size(QSize size, int percentage);
// Largest side a picture may have.
constexpr int kMaxEditSide = 65500;
bool target_size_allowed(QSize target);

struct EditSettings {
    bool anti_alias = false;
    int zoom = 100;  // percent
    bool contrast = false;
    int contrast_amount = 0;
    bool lightness = false;
    int lightness_amount = 0;
    int quality = 85;  // JPEG only
};

// The smallest of libjpeg's scales (1/1, 1/2, 1/4, 1/8; its denominator) at which a picture
// of `source` size still covers `target` both ways.
int covering_scale(QSize source, QSize target);

// The pixels before encoding: smoothing at full size, resizing, contrast, then brightness.
// The origin is not changed. target_size_allowed must hold for the target.
// `jpeg`, when given, holds the JPEG that the origin was decoded from: a shrinking without
// smoothing, which needs nothing of the full size, decodes it again at the covering scale
// (libjpeg's scaled inverse DCT, the fast mode of other editors too) and resizes from there.
QImage edited_pixels(const QImage& origin, const EditSettings& s, const QByteArray& jpeg = {});

// The whole transformation: the edited pixels encoded in the kind (JPEG at the quality in
// colour, or GIF) and decoded back, so that the picture shows the encoding's losses.
Picture transform_picture(const QImage& origin, EditKind kind, const EditSettings& s, const QByteArray& jpeg = {});
