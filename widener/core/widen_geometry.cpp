/*
 * Works out where a picture lies on a 360-degree canvas, in integers throughout. widen_geometry
 * first refuses inputs that the arithmetic cannot take, then calls compute_widen_geometry and
 * checks the sizes that come out. Called directly, compute_widen_geometry needs an extent other
 * than 0, since it divides by it.
 */
#include "widener/core/widen_geometry.h"

#include "platform/core/errors.h"
#include "platform/core/numbers.h"

WidenGeometry compute_widen_geometry(int picture_width, int height, int extent) {
    WidenGeometry g;
    g.picture_width = picture_width;
    g.height = height;
    // 64 bits, since 360 times the width passes 32 bits above 5,965,232 columns. 1000 columns over
    // 253 degrees give 360000 / 253 = 1422.92, so 1423.
    const std::int64_t full = div_round_half_even(std::int64_t(360) * picture_width, extent);
    // Clamped so that an absurd extent still gives numbers that the checks can report.
    g.full_width = static_cast<int>(full > INT32_MAX ? INT32_MAX : full);
    // Both margins stay equal, and an odd difference goes to the placed width: 1423 - 1000 = 423
    // gives offset 211 and placed width 1423 - 422 = 1001.
    g.offset = static_cast<int>(div_trunc(std::int64_t(g.full_width) - picture_width, 2));
    g.placed_width = static_cast<int>(std::int64_t(g.full_width) - 2 * std::int64_t(g.offset));
    return g;
}

WidenGeometry widen_geometry(int picture_width, int height, int extent) {
    if (extent < 1)
        throw PlatformError(QStringLiteral("L'étendue doit être un nombre entier de degrés supérieur à 0 (%1).")
                                .arg(extent));
    if (picture_width < 1 || height < 1)
        throw PlatformError(QStringLiteral("L'image est vide (%1 × %2 pixels).").arg(picture_width).arg(height));
    const WidenGeometry g = compute_widen_geometry(picture_width, height, extent);
    // A tiny picture can round away: 1 column over 720 degrees is 0.5, which goes to the even 0.
    if (g.full_width < 1)
        throw PlatformError(QStringLiteral("Pour une étendue de %1°, la largeur à 360° serait de 0 pixel.").arg(extent));
    if (g.full_width > kJpegMaxDimension)
        throw PlatformError(QStringLiteral("La largeur à 360° (%1 pixels) dépasse la limite du format JPEG "
                                           "(%2 pixels) : l'image n'a pas été créée.")
                                .arg(g.full_width)
                                .arg(kJpegMaxDimension));
    if (height > kJpegMaxDimension)
        throw PlatformError(QStringLiteral("La hauteur de l'image (%1 pixels) dépasse la limite du format JPEG "
                                           "(%2 pixels) : l'image n'a pas été créée.")
                                .arg(height)
                                .arg(kJpegMaxDimension));
    return g;
}
