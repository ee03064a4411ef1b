#include "editor/sheet_window.h"

#include "editor/core/sheet_scale.h"
#include "platform/core/jpeg_stream.h"
#include "platform/core/picture_codec.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/gradient_panel.h"
#include "platform/ui/resize_frame.h"
#include "tour/core/tour_state.h"

#include <QFile>
#include <QGuiApplication>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// One decoded copy: JPEG rows straight into the picture, GIF through the codec.
QImage read_sheet_picture(const QString& path, SheetKind kind) {
    if (kind == SheetKind::Gif) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) return {};
        return decode_gif(file.readAll(), path);
    }
    JpegReader r(path);
    QImage img(r.width(), r.height(), QImage::Format_RGB888);
    if (img.isNull()) return {};
    for (int y = 0; y < r.height();) {
        const int n = r.readRows(img.scanLine(y), 1);
        if (n <= 0) break;
        y += n;
    }
    return img;
}

}  // namespace

SheetPicture::SheetPicture(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

void SheetPicture::setPicture(QImage image) {
    image_ = std::move(image);
    resize(image_.size());
    update();
}

void SheetPicture::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    const QRect r = e->rect() & QRect(QPoint(0, 0), image_.size());
    if (!r.isEmpty()) p.drawImage(r.topLeft(), image_, r);
    for (const QRect& rest : QRegion(e->rect()).subtracted(r)) p.fillRect(rest, palette().window());
}

void SheetPicture::mouseReleaseEvent(QMouseEvent* e) {
    if (onMouseUp) onMouseUp(e);
}

SheetParts build_sheet(Form& w, const SheetNames& names, QSize& screen) {
    SheetParts s;
    w.resize(1000, 700);
    w.setWindowState(Qt::WindowMaximized);

    s.mm1 = new QMenuBar(&w);
    s.mm1->setObjectName(QStringLiteral("mm1"));
    s.moinslargeur1 = s.mm1->addAction(QStringLiteral("Ok"));
    s.moinslargeur1->setObjectName(QStringLiteral("moinslargeur1"));
    w.add_component(s.moinslargeur1);

    s.scroll = w.make<QScrollArea>(QStringLiteral("scroll"), &w);
    auto* layout = new QVBoxLayout(&w);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setMenuBar(s.mm1);
    layout->addWidget(s.scroll);

    // The picture lies at the panel's origin, so that what lies on the panel in its
    // coordinates is in picture pixels.
    s.PanView = w.make<QWidget>(QStringLiteral("PanView"), nullptr);
    s.picture = w.make<SheetPicture>(QString::fromLatin1(names.picture), s.PanView);
    s.scroll->setWidget(s.PanView);
    s.frame = w.make<ResizeFrame>(QString::fromLatin1(names.frame), s.PanView);
    s.frame->detach();

    s.Panel1 = w.make<GradientPanel>(QStringLiteral("Panel1"), s.scroll->viewport());
    s.Panel1->setGeometry(QRect(QPoint(304, 24), names.panel));
    s.label = w.make<Label>(QString::fromLatin1(names.label), s.Panel1);
    s.label->setGeometry(8, 4, names.panel.width() - 100, names.panel.height() - 8);
    s.label->setWordWrap(true);
    s.label->setText(QStringLiteral("Clic droit dans l'image pour retrouver la barre d'outils"));
    s.button = w.make<Button>(QString::fromLatin1(names.button), s.Panel1);
    s.button->setGeometry(names.panel.width() - 88, (names.panel.height() - 28) / 2, 80, 28);
    s.button->setText(QStringLiteral("OK"));
    s.Panel1->raise();

    if (const QScreen* sc = QGuiApplication::primaryScreen()) screen = sc->size();
    return s;
}

bool load_sheet_picture(SheetPicture* picture, QWidget* pan_view) {
    const SheetKind kind = sheet_kind(chemin_image);
    if (kind == SheetKind::Unsupported) {
        dialogs().information(QStringLiteral("Ce type de fichier n'est pas gèré. seulement jpg ( ou jpeg) et gif"));
        return false;
    }
    QImage image;
    try {
        image = read_sheet_picture(chemin_image, kind);
    } catch (const std::exception&) {
        image = QImage();
    }
    if (image.isNull()) {
        dialogs().message(QStringLiteral("Erreur durant le chargement de l'image!"));
        return false;
    }
    const QSize size = image.size();
    picture->setPicture(std::move(image));
    pan_view->resize(size);
    return true;
}

void bring_tool_panel(QWidget* panel, QMouseEvent* e, const QSize& screen) {
    if (e->button() != Qt::RightButton || screen.isEmpty()) return;
    panel->move(tool_panel_place(e->position().toPoint(), screen));
    panel->raise();
}
