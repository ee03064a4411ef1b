#pragma once
#include <QColor>
#include <QImage>
#include <gtest/gtest.h>
#include <vector>

// Pictures of plain vertical bands, whose colours survive JPEG and scaling at their
// centres: they show where a cut or a scale took its pixels from.
inline const std::vector<QColor>& band_colours() {
    static const std::vector<QColor> c = {QColor(220, 30, 30), QColor(30, 200, 40), QColor(40, 50, 210),
                                          QColor(250, 250, 250), QColor(20, 20, 20), QColor(240, 200, 0)};
    return c;
}

// `bands` vertical bands of equal width (the last takes the remainder).
inline QImage band_picture(int w, int h, int bands = 4) {
    QImage img(w, h, QImage::Format_RGB888);
    const int bw = w / bands;
    for (int x = 0; x < w; ++x) {
        const QColor c = band_colours()[std::min(x / bw, bands - 1) % band_colours().size()];
        for (int y = 0; y < h; ++y) img.setPixelColor(x, y, c);
    }
    return img;
}

inline void expect_colour_near(const QImage& img, int x, int y, const QColor& want, int tolerance) {
    const QColor got = img.pixelColor(x, y);
    EXPECT_NEAR(got.red(), want.red(), tolerance) << "at " << x << "," << y;
    EXPECT_NEAR(got.green(), want.green(), tolerance) << "at " << x << "," << y;
    EXPECT_NEAR(got.blue(), want.blue(), tolerance) << "at " << x << "," << y;
}

// The centre of every band of `band_picture(w, h, bands)` scaled to img's size.
inline void expect_bands(const QImage& img, int bands, int tolerance) {
    for (int b = 0; b < bands; ++b)
        expect_colour_near(img, (2 * b + 1) * img.width() / (2 * bands), img.height() / 2,
                           band_colours()[b % band_colours().size()], tolerance);
}
