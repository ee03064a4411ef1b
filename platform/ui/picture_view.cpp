/*
 * Decodes a picture file to a QImage and paints it in a rectangle worked out from the sizing
 * flags. loadPicture passes its result to setPicture, which stores it, settles the control's size
 * and asks for a repaint. paintEvent reads the flags afresh, so a change to a public flag shows at
 * the next repaint.
 */
#include "platform/ui/picture_view.h"

#include "picture/core/jpeg_stream.h"
#include "platform/core/errors.h"
#include "platform/core/paths.h"

#include <QImageReader>
#include <QPainter>
#include <vector>

namespace {

QImage read_jpeg(const QString& path) {
    JpegReader r(path);
    QImage img(r.width(), r.height(), QImage::Format_RGB888);
    if (img.isNull())
        throw PlatformError(QStringLiteral("Mémoire insuffisante pour une image de %1 x %2 pixels").arg(r.width()).arg(r.height()));
    for (int y = 0; y < r.height(); ++y)
        if (!r.readRow(img.scanLine(y))) break;
    return img;
}

}  // namespace

PictureView::PictureView(QWidget* parent) : QLabel(parent) {}

void PictureView::loadPicture(const QString& path) {
    const QString suffix = suffix_lower(path);
    QImage img;
    if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg")) {
        try {
            img = read_jpeg(path);
        } catch (const FileError&) {
            // A FileError goes on as it is; another PlatformError becomes a FileError naming the
            // path, so callers have one type to catch.
            throw;
        } catch (const PlatformError& e) {
            throw FileError(QStringLiteral("Impossible de lire l'image %1 : %2").arg(path, e.message()));
        }
    } else {
        QImageReader reader(path);
        img = reader.read();
        if (img.isNull())
            throw FileError(QStringLiteral("Impossible de lire l'image %1 : %2").arg(path, reader.errorString()));
    }
    setPicture(img);
}

void PictureView::setPicture(const QImage& image) {
    image_ = image;
    if (auto_size_ && !image_.isNull()) resize(image_.size());
    fit_height();
    update();
}

void PictureView::setFitWidth(bool on) {
    fit_width_ = on;
    fit_height();
}

void PictureView::fit_height() {
    if (!fit_width_ || image_.isNull() || image_.width() <= 0) return;
    // Adding half the divisor rounds to the nearest pixel: a 3 x 2 picture at width 100 gives (200
    // + 1) / 3 = 67. The product is 64-bit so that large sizes do not overflow.
    const int h = static_cast<int>((std::int64_t(image_.height()) * width() + image_.width() / 2) / image_.width());
    // resize() leads back here through resizeEvent; the unchanged width gives the same h, and this
    // test ends the recursion.
    if (h != height()) resize(width(), h);
}

void PictureView::resizeEvent(QResizeEvent* e) {
    QLabel::resizeEvent(e);
    fit_height();
}

void PictureView::setAutoSize(bool on) {
    auto_size_ = on;
    if (on && !image_.isNull()) resize(image_.size());
}

void PictureView::paintEvent(QPaintEvent* e) {
    if (image_.isNull() || !frameOnlyWhenEmpty) QLabel::paintEvent(e);
    if (image_.isNull()) return;
    QPainter p(this);
    QRect target(QPoint(0, 0), image_.size());
    if (fit_width_) {
        target = rect();
    } else if (proportional) {
        QSize s = image_.size();
        // Without stretch a picture is only ever shrunk: in a 200 x 200 control, 400 x 300 becomes
        // 200 x 150, while 100 x 50 grows to 200 x 100 only with stretch.
        if (stretch || s.width() > width() || s.height() > height())
            s.scale(size(), Qt::KeepAspectRatio);
        target = QRect(QPoint(0, 0), s);
    } else if (stretch) {
        target = rect();
    }
    p.drawImage(target, image_);
}
