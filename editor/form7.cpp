#include "editor/form7.h"

#include "editor/core/hotspot_edit.h"
#include "editor/form1.h"
#include "editor/pages/hotspot/hotspot_page.h"
#include "platform/core/jpeg_stream.h"
#include "platform/core/picture_codec.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/gradient_panel.h"
#include "platform/ui/many_shape.h"
#include "platform/ui/resize_frame.h"
#include "platform/ui/window_drag.h"
#include "tour/core/tour_state.h"

#include <QFile>
#include <QGuiApplication>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QScreen>
#include <QVBoxLayout>

TForm7* Form7 = nullptr;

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

TForm7::TForm7(QWidget* parent) : Form(QStringLiteral("Form7"), parent) {
    setWindowTitle(QStringLiteral("Form7"));
    resize(1000, 700);
    setWindowState(Qt::WindowMaximized);

    mm1 = new QMenuBar(this);
    mm1->setObjectName(QStringLiteral("mm1"));
    moinslargeur1 = mm1->addAction(QStringLiteral("Ok"));
    moinslargeur1->setObjectName(QStringLiteral("moinslargeur1"));
    add_component(moinslargeur1);

    scroll = make<QScrollArea>(QStringLiteral("scroll"), this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setMenuBar(mm1);
    layout->addWidget(scroll);

    // The picture lies at the panel's origin, so that markers in the panel's coordinates
    // are in picture pixels.
    PanView = make<QWidget>(QStringLiteral("PanView"), nullptr);
    Image1 = make<SheetPicture>(QStringLiteral("Image1"), PanView);
    scroll->setWidget(PanView);
    cyResizer1 = make<ResizeFrame>(QStringLiteral("cyResizer1"), PanView);
    cyResizer1->detach();

    Panel1 = make<GradientPanel>(QStringLiteral("Panel1"), scroll->viewport());
    Panel1->setGeometry(304, 24, 330, 80);
    Label1 = make<Label>(QStringLiteral("Label1"), Panel1);
    Label1->setGeometry(8, 8, 314, 30);
    Label1->setWordWrap(true);
    Label1->setText(QStringLiteral("Clic droit dans l'image pour retrouver la barre d'outils"));
    Button2 = make<Button>(QStringLiteral("Button2"), Panel1);
    Button2->setGeometry(8, 44, 80, 28);
    Button2->setText(QStringLiteral("OK"));
    Panel1->raise();

    if (const QScreen* s = QGuiApplication::primaryScreen()) ecran_ = s->size();

    Button2->onClick = [this] { Button2Click(Button2); };
    connect(moinslargeur1, &QAction::triggered, this, [this] { Button2Click(moinslargeur1); });
    Panel1->onMouseDown = [this](QMouseEvent* e) { Panel1MouseDown(Panel1, e); };
    Image1->onMouseUp = [this](QMouseEvent* e) { Image1MouseUp(Image1, e); };
}

void TForm7::FormShow(QObject*) {
    facteur_ = echelle_affichage;
    const SheetKind kind = sheet_kind(chemin_image);
    if (kind == SheetKind::Unsupported) {
        dialogs().information(QStringLiteral("Ce type de fichier n'est pas gèré. seulement jpg ( ou jpeg) et gif"));
        return;
    }
    QImage picture;
    try {
        picture = read_sheet_picture(chemin_image, kind);
    } catch (const std::exception&) {
        picture = QImage();
    }
    if (picture.isNull()) {
        dialogs().message(QStringLiteral("Erreur durant le chargement de l'image!"));
        return;
    }
    const int w = picture.width(), h = picture.height();
    Image1->setPicture(std::move(picture));
    PanView->resize(w, h);
    facteur_ = sheet_factor(echelle_affichage, largeur_image, w);
    recree_shape();
}

ManyShape* TForm7::ajoute_shape(int x, int y, int largeur, int hauteur, int index, std::int32_t couleur) {
    auto* m = make<ManyShape>(marker_name(index), PanView);
    m->setGeometry(sheet_bounds(QRect(x, y, largeur, hauteur), facteur_));
    hotspot_page::dress_marker(m, index, couleur);
    m->show();
    return m;
}

void TForm7::recree_shape() {
    hotspot_page::for_each_record_marker([this](const QRect& b, int k, std::int32_t couleur) {
        ajoute_shape(b.x(), b.y(), b.width(), b.height(), k, couleur);
    });
}

void TForm7::supprime_shape() {
    cyResizer1->detach();
    free_numbered(QStringLiteral("bouton"), dernier_hotspot);
}

ManyShape* TForm7::marker(const QString& name) const { return hotspot_page::find_marker(*this, name); }

// A right-button release brings the tool panel back within one screen of the click.
void TForm7::Image1MouseUp(QObject*, QMouseEvent* e) {
    if (e->button() != Qt::RightButton || ecran_.isEmpty()) return;
    const QPoint p = e->position().toPoint();
    Panel1->move(p.x() % ecran_.width(), p.y() % ecran_.height());
    Panel1->raise();
}

void TForm7::Panel1MouseDown(QObject*, QMouseEvent* e) { begin_window_drag(Panel1, Panel1, e); }

void TForm7::Button2Click(QObject*) { close(); }
