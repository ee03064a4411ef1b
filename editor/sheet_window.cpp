/*
 * Shows a picture at full size in a scrolling window, with a floating tool panel over it, as the
 * base for sheets that lay controls on the picture. The constructor builds the widgets without a
 * picture; load_sheet_picture then decodes chemin_image, sizes the picture and PanView to it and
 * works out the scale. Controls placed on the sheet use that scale, so loading has to come first.
 * Closing or hiding the window drops the decoded pictures, so each new show needs another load.
 */
#include "editor/sheet_window.h"

#include "picture/core/picture_codec.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/gradient_panel.h"
#include "platform/ui/resize_frame.h"
#include "platform/ui/scaled_picture.h"
#include "platform/ui/window_drag.h"
#include "tour/core/tour_state.h"

#include <QFile>
#include <QAction>
#include <QCloseEvent>
#include <QHideEvent>
#include <QGuiApplication>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// One decoded copy: a JPEG streamed from its file into the picture, GIF through the codec.
QImage read_sheet_picture(const QString& path, SheetKind kind) {
    // The GIF file is read whole into memory. One that cannot be opened gives a null image, which
    // load_sheet_picture reports like a failed decode.
    if (kind == SheetKind::Gif) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) return {};
        return decode_gif(file.readAll(), path);
    }
    return decode_jpeg_file(path);
}

}  // namespace

// With this attribute Qt does not clear the background before a paint, so paintEvent has to cover
// every exposed pixel itself.
SheetPicture::SheetPicture(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

// Taken by value and moved, so a caller that moves its image in keeps no second copy. A null image
// shrinks the widget to 0 by 0.
void SheetPicture::setPicture(QImage image) {
    image_ = std::move(image);
    resize(image_.size());
    update();
}

void SheetPicture::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    // The exposed part that the image covers: with 900 by 100 exposed at the origin and an image
    // 800 wide and taller than 100, r is 800 by 100 and the strip of 100 on the right is filled
    // below.
    const QRect r = e->rect() & QRect(QPoint(0, 0), image_.size());
    if (!r.isEmpty()) p.drawImage(r.topLeft(), image_, r);
    for (const QRect& rest : QRegion(e->rect()).subtracted(r)) p.fillRect(rest, palette().window());
}

void SheetPicture::mouseReleaseEvent(QMouseEvent* e) {
    if (onMouseUp) onMouseUp(e);
}

SheetWindow::SheetWindow(const QString& name, const SheetNames& names, std::function<void(QObject*)> ok,
                         QWidget* parent)
    : Form(name, parent) {
    setWindowTitle(name);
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

    // The picture lies at the panel's origin, so that what lies on the panel in its
    // coordinates is in picture pixels.
    PanView = make<QWidget>(QStringLiteral("PanView"), nullptr);
    sheet_picture_ = make<SheetPicture>(QString::fromLatin1(names.picture), PanView);
    // The scroll area takes ownership of PanView, which was made without a parent. It does not
    // resize it by default, so load_sheet_picture does.
    scroll->setWidget(PanView);
    sheet_frame_ = make<ResizeFrame>(QString::fromLatin1(names.frame), PanView);
    sheet_frame_->detach();

    // A child of the viewport, not of PanView, so it stays in place while the picture scrolls.
    Panel1 = make<GradientPanel>(QStringLiteral("Panel1"), scroll->viewport());
    Panel1->setGeometry(QRect(QPoint(304, 24), names.panel));
    tool_label_ = make<Label>(QString::fromLatin1(names.label), Panel1);
    // In a panel 400 wide the label runs from 8 to 308 and the button from 312 to 392.
    tool_label_->setGeometry(8, 4, names.panel.width() - 100, names.panel.height() - 8);
    tool_label_->setWordWrap(true);
    tool_label_->setText(QStringLiteral("Clic droit dans l'image pour retrouver la barre d'outils"));
    tool_button_ = make<Button>(QString::fromLatin1(names.button), Panel1);
    tool_button_->setGeometry(names.panel.width() - 88, (names.panel.height() - 28) / 2, 80, 28);
    tool_button_->setText(QStringLiteral("OK"));
    Panel1->raise();

    // Without a primary screen ecran_ stays empty, and Image1MouseUp then leaves the panel where
    // it is.
    if (const QScreen* sc = QGuiApplication::primaryScreen()) ecran_ = sc->size();
    Panel1->onMouseDown = [this](QMouseEvent* e) { Panel1MouseDown(Panel1, e); };
    sheet_picture_->onMouseUp = [this](QMouseEvent* e) { Image1MouseUp(sheet_picture_, e); };
    tool_button_->onClick = [this, ok] { ok(tool_button_); };
    connect(moinslargeur1, &QAction::triggered, this, [this, ok] { ok(moinslargeur1); });
}

bool SheetWindow::load_sheet_picture() {
    // Set first, so that each early return leaves the view's own scale for place_on_sheet.
    facteur_ = echelle_affichage;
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
    // Read before the move, after which image no longer holds the picture.
    const QSize size = image.size();
    sheet_picture_->setPicture(std::move(image));
    PanView->resize(size);
    facteur_ = sheet_factor(echelle_affichage, largeur_image, size.width());
    return true;
}

void SheetWindow::closeEvent(QCloseEvent* e) {
    Form::closeEvent(e);
    // A refused close leaves the sheet open and still needing its pictures.
    if (e->isAccepted()) release_pictures();
}

// A window minimised by the user is hidden by the system and still open.
void SheetWindow::hideEvent(QHideEvent* e) {
    Form::hideEvent(e);
    if (!e->spontaneous()) release_pictures();
}

void SheetWindow::release_pictures() {
    sheet_picture_->setPicture(QImage());
    for (ScaledPicture* zone : PanView->findChildren<ScaledPicture*>()) zone->clearPicture();
}

void SheetWindow::Panel1MouseDown(QObject*, QMouseEvent* e) { begin_window_drag(Panel1, Panel1, e); }

void SheetWindow::Image1MouseUp(QObject*, QMouseEvent* e) {
    if (e->button() != Qt::RightButton || ecran_.isEmpty()) return;
    Panel1->move(tool_panel_place(e->position().toPoint(), ecran_));
    Panel1->raise();
}
