/*
 * Shows a picture file through a copy held at display size. loadPicture records the path and the
 * file's size, which fitted() turns into the target size and decode() into the copy; paintEvent
 * calls decode() again once the target outgrows that copy. The path must therefore stay readable
 * for as long as the control may grow.
 */
#include "platform/ui/scaled_picture.h"

#include "picture/core/picture_codec.h"
#include "platform/core/errors.h"
#include "platform/ui/guard.h"

#include <QFile>
#include <QMouseEvent>
#include <QPainter>

ScaledPicture::ScaledPicture(QWidget* parent) : QWidget(parent) {}

void ScaledPicture::loadPicture(const QString& path) {
    clearPicture();
    const QSize size = picture_size(path);
    if (size.isEmpty()) throw FileError(QStringLiteral("Impossible de lire l'image %1").arg(path));
    path_ = path;
    file_size_ = size;
    try {
        decode();
    } catch (...) {
        clearPicture();
        throw;
    }
    update();
}

void ScaledPicture::clearPicture() {
    path_.clear();
    file_size_ = QSize();
    shown_ = QImage();
    update();
}

QSize ScaledPicture::fitted() const {
    if (file_size_.isEmpty()) return {};
    // Both bounds keep each side at 1 or more: a 1000 x 1 file in a 100 x 100 control scales to
    // 100 x 0, which becomes 100 x 1.
    return file_size_.scaled(size().expandedTo(QSize(1, 1)), Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

void ScaledPicture::decode() {
    const QSize target = fitted();
    QFile f(path_);
    if (!f.open(QIODevice::ReadOnly))
        throw FileError(QStringLiteral("Impossible d'ouvrir le fichier \"%1\" : %2").arg(path_, f.errorString()));
    const QByteArray bytes = f.readAll();
    QImage image;
    if (picture_kind_of_bytes(bytes) == PictureKind::Jpeg) {
        // The smallest of libjpeg's scales that still covers the shown size.
        int denom = 8;
        // For a 4000 x 3000 file shown at 800 x 600, 8 gives 500 x 375, too small, and 4 gives
        // 1000 x 750, which is taken.
        while (denom > 1 && (file_size_.width() / denom < target.width() || file_size_.height() / denom < target.height()))
            denom /= 2;
        image = decode_jpeg(bytes, denom);
    } else {
        image = decode_picture(bytes, path_).image;
    }
    if (image.isNull()) throw PlatformError(QStringLiteral("Impossible de lire l'image %1").arg(path_));
    // The target already has the file's aspect, so it is met exactly; a copy short by one rounded
    // pixel would make paintEvent decode at every paint.
    shown_ = image.size() == target ? image : image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// A control grown past its copy reads its file again when it is next painted.
void ScaledPicture::paintEvent(QPaintEvent*) {
    const QSize target = fitted();
    if (!path_.isEmpty() && (target.width() > shown_.width() || target.height() > shown_.height())) {
        try {
            decode();
        } catch (const std::exception&) {
            // The file changed or went away: the copy shown so far stays, stretched.
        }
    }
    if (shown_.isNull()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRect(QPoint(0, 0), target), shown_);
}

void ScaledPicture::mousePressEvent(QMouseEvent* e) {
    if (onMouseDown) {
        guarded([&] { onMouseDown(this, e); });
        e->accept();
        return;
    }
    QWidget::mousePressEvent(e);
}
