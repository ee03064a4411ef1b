// Page 4 "Zones de zoom": the zone pictures, selecting, storing and showing a zone, its
// view, adding, keeping the aspect, choosing its picture, deleting, stepping, and the
// full-resolution sheet.
#include "editor/pages/zoom/zoom_page.h"

#include "editor/core/sheet_scale.h"
#include "editor/core/zoom_edit.h"
#include "editor/pages/copy_chosen.h"
#include "editor/zoom_fiche.h"
#include "editor/zoom_zones.h"
#include "page/core/named_file.h"
#include "platform/core/file_copy.h"
#include "platform/core/paths.h"
#include "platform/ui/desktop.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/resize_frame.h"
#include "platform/ui/scaled_picture.h"
#include "tools/core/ptv_layout.h"
#include "tour/core/tour_text.h"

#include <QFileInfo>
#include <QMouseEvent>

namespace zoom_page {

// Keeps the zones' records in zones_zoom, their pictures on the page and the tool fields in step
// with one another. A zone's index ties the three together: it is the position of its record and
// part of its picture's name. The fields show one zone at a time, so they are written to that
// zone's record before another zone is selected and overwrites them. Deleting shifts the records
// and rebuilds the pictures from them. This index stands in for the selection after "Ajouter" has
// let it go, and is -1 when there is nothing to return to.
int remembered_index = -1;

}  // namespace zoom_page

using namespace zoom_page;

namespace {

// Where the viewer shows the tour's working picture, for the zones' views: the kind, the
// full width, the working picture in the zoom view, and the size of the file the page
// names (read from its header).
ZoneGeometry zone_geometry(const TForm1& f) {
    QSize image(largeur_image, hauteur_image);
    double scale = echelle_affichage;
    if (image.isEmpty() || !(scale > 0)) {
        // No picture validated yet: the view stands for it.
        image = f.JvImage5->size();
        scale = 1.0;
    }
    // The file the page names, as the export chooses it.
    const QString folder = join_path(dossier_travail, sous_dossier_images);
    const QString ptv = nom_ptv.isEmpty() ? QString() : join_path(folder, nom_ptv);
    const NamedFile named = named_file(panomode, f.CheckBox15->isChecked(), !ptv.isEmpty() && QFileInfo(ptv).isFile());
    QSize file;
    if (named == NamedFile::TiledFile) file = ptv_file_picture_size(ptv);
    else if (named == NamedFile::Picture && !f.Label16->text().isEmpty())
        file = picture_file_size(join_path(folder, f.Label16->text()));
    return geometrie_zones(panomode, pwidth, image, scale, named_file_size(named, image, file, file));
}

ScaledPicture* zone_picture(const TForm1& f, int index) { return f.findChild<ScaledPicture*>(zone_name(index)); }

// What the sheet asks of this page; it holds the page weakly, as the sheet outlives it.
ZoomPageLink page_link(TForm1& f) {
    const QPointer<TForm1> page(&f);
    return {[page] { return page ? zone_geometry(*page) : ZoneGeometry{}; },
            [page](int index) { return page ? zone_picture(*page, index) : nullptr; },
            [page] {
                if (page && zone_selectionnee) page->affiche_vue_zone(zone_selectionnee);
            }};
}

std::optional<int> index_of(const QWidget* zone) {
    if (!zone) return std::nullopt;
    return index_from_zone_name(zone->objectName());
}

// A zone picture becomes the selected one, with the frame, its record and its view.
void select_zone(TForm1& f, QWidget* zone) {
    // The selection is set first, because z_data_to_ecran and affiche_vue_zone both work from it.
    // Edits to the previous zone must already be stored, as its fields are overwritten here.
    zone_selectionnee = zone;
    f.cysResizer1->setControl(zone);
    f.z_data_to_ecran();
    f.affiche_vue_zone(zone);
    remembered_index = -1;
}

// Stores the zone being left, then selects its neighbour. With no selection it starts from the
// remembered index: if "Ajouter" let zone 1 go, ">>" steps from 1, and nothing is stored.
void step(TForm1& f, int delta) {
    std::optional<int> i = index_of(zone_selectionnee);
    if (i) f.z_ecran_to_data(*i);
    else if (remembered_index >= 0 && remembered_index <= derniere_zone) i = remembered_index;
    if (!i || derniere_zone < 0) return;
    // If the target index has no picture, the current selection stays.
    if (ScaledPicture* next = zone_picture(f, step_index(*i, derniere_zone, delta))) select_zone(f, next);
}

}  // namespace

// Creates the picture, frames it and makes it the selected zone, but writes neither the record nor
// the fields; the callers do that.
ScaledPicture* TForm1::ajoute_zoom_zone(int left, int top, int width, int height, int index, const QString& fichier) {
    auto* z = make<ScaledPicture>(zone_name(index), zoom_zone->content());
    z->setGeometry(left, top, width, height);
    // Stacking works between siblings only, so the zone has the same parent as the tool panel.
    z->stackUnder(cyAdvPanel1);
    z->show();
    cysResizer1->setControl(z);
    montre_fichier_zone(z, fichier);
    z->onMouseDown = [this](ScaledPicture* s, QMouseEvent*) { zoomDragMouseDown(s); };
    zone_selectionnee = z;
    return z;
}

void TForm1::supprime_zoom_zone() {
    cysResizer1->detach();
    // This relies on derniere_zone still being the old last index, which is why btn3Click lowers
    // it only after this call.
    free_numbered(QStringLiteral("zoom_zone"), derniere_zone);
    delete zone_selectionnee.data();
    zone_selectionnee = nullptr;
    remembered_index = -1;
}

// The earlier pictures must be gone, or names would occur twice. Each pass selects the zone it
// creates, so the last zone ends up framed, with its file, rotation and view shown. When
// derniere_zone is -1 nothing is created.
void TForm1::recree_zoom_zone() {
    for (int i = 0; i <= derniere_zone && i <= kDernierIndex; ++i) {
        const zoomzo& z = zones_zoom[i];
        ajoute_zoom_zone(z.gauche, z.haut, z.largeur, z.hauteur, i, z.fichier);
        z_data_to_ecran();
    }
    if (zone_selectionnee) affiche_vue_zone(zone_selectionnee);
}

int TForm1::num_zoom_courant() {
    const std::optional<int> i = index_of(zone_selectionnee);
    return i ? *i : -1;
}

void TForm1::z_ecran_to_data(int index) {
    if (index < 0 || index > kDernierIndex || !zone_selectionnee) return;
    zoomzo& z = zones_zoom[index];
    z.fichier = edt1->text();
    store_rect(z, zone_selectionnee->geometry());
    z.rotation = JvSpinEdit3->value();
    // The view of the rectangle stored, as the labels show it when they are up to date.
    store_view(z, zone_geometry(*this));
}

// Every zone's view follows its rectangle and the tour's geometry, and the labels the
// selected zone.
void TForm1::recalcule_vues_zones() {
    const ZoneGeometry g = zone_geometry(*this);
    for (int i = 0; i <= derniere_zone && i <= kDernierIndex; ++i) store_view(zones_zoom[i], g);
    if (index_of(zone_selectionnee)) affiche_vue_zone(zone_selectionnee);
}

// Only the file and rotation come back from the record; tilt, pan and fov are worked out again
// from the geometry by affiche_vue_zone.
void TForm1::z_data_to_ecran() {
    const std::optional<int> i = index_of(zone_selectionnee);
    if (!i) return;
    edt1->setText(zones_zoom[*i].fichier);
    JvSpinEdit3->setValue(zones_zoom[*i].rotation);
}

void TForm1::affiche_vue_zone(QWidget* picture) {
    if (!zone_selectionnee || !picture) return;
    const ZoneGeometry g = zone_geometry(*this);
    const std::optional<int> i = index_of(picture);
    const ZoneView v = i ? vue_affichee(zones_zoom[*i], picture->geometry(), g) : vue_zone(picture->geometry(), g);
    cx_label->setText(QString::number(v.cx));
    Cy_label->setText(QString::number(v.cy));
    tilt_label->setText(v.tilt);
    pan_label->setText(v.pan);
    fov_label->setText(v.fov);
}

void TForm1::JvImage5MouseDown(QObject*, int x, int y) {
    if (!JvSwitch2->isChecked() || y > JvImage5->height()) return;
    if (derniere_zone >= kDernierIndex) {
        dialogs().information(QStringLiteral("le nombre de zoom est limité à 100"));
        return;
    }
    // derniere_zone is the last used index, not a count: from -1, the first zone gets index 0.
    const int n = ++derniere_zone;
    ScaledPicture* z = ajoute_zoom_zone(x, y, kNewZoneSide, kNewZoneSide, n, edt1->text());
    // Only the rectangle is recorded here; file, rotation and view follow at the next
    // z_ecran_to_data.
    store_rect(zones_zoom[n], z->geometry());
    remembered_index = -1;
    affiche_vue_zone(z);
    JvSwitch2->setChecked(false);
}

void TForm1::zoomDragMouseDown(QObject* sender) {
    auto* clicked = qobject_cast<QWidget*>(sender);
    QWidget* framed = cysResizer1->control();
    if (!framed || !clicked) return;
    // The framed zone is the one the fields describe, so it is made current and stored before
    // select_zone replaces those fields with the clicked zone's.
    zone_selectionnee = framed;
    z_ecran_to_data(num_zoom_courant());
    select_zone(*this, clicked);
    pnl1->setVisible(true);
}

// "Ajouter", either way. The selected zone is stored and then let go, so that the emptied
// edt1 is never stored over it nor a chosen picture shown on it; ">>" and "<<" start from
// its index.
void TForm1::JvSwitch2Click(QObject*) {
    if (const std::optional<int> i = index_of(zone_selectionnee)) {
        z_ecran_to_data(*i);
        remembered_index = *i;
    }
    zone_selectionnee = nullptr;
    edt1->clear();
    cysResizer1->detach();
}

// "Image": the picture goes into the working folder by its bare name.
void TForm1::btn2Click(QObject*) {
    const std::optional<QString> chosen = dialogs().openFile(
        QStringLiteral("Image de la zone"), QString(),
        QStringLiteral("Images (*.jpg *.JPG *.jpeg *.JPEG *.gif *.GIF *.png *.PNG *.bmp *.BMP);;Tous les fichiers (*)"));
    if (!chosen) return;
    if (dossier_travail.isEmpty()) {
        dialogs().message(kMessageNoWorkingFolder);
        return;
    }
    const QString name = file_name_part(*chosen);
    const QString target = join_path(dossier_travail, name);
    // The question comes before any change, so a refusal leaves edt1 and the zone as they were.
    if (!may_copy_over(*chosen, target)) return;
    edt1->setText(name);
    copie_fichier(*chosen, target);
    // With no zone selected the name simply waits in edt1, and the next zone drawn takes it from
    // there.
    auto* z = qobject_cast<ScaledPicture*>(zone_selectionnee);
    if (!z || edt1->text().isEmpty()) return;
    cysResizer1->detach();
    montre_fichier_zone(z, edt1->text());
    cysResizer1->setControl(z);
}

void TForm1::btn3Click(QObject*) {
    const std::optional<int> i = index_of(zone_selectionnee);
    if (!i) return;
    if (dialogs().confirm(QStringLiteral("Suppression de l'objet .  Confirmation ?"))) {
        cysResizer1->detach();
        // The later records close the gap: with zones 0 to 4, deleting 1 moves records 2, 3 and 4
        // to 1, 2 and 3, and pictures 0 to 3 are then rebuilt.
        for (int k = *i; k < derniere_zone; ++k) zones_zoom[k] = zones_zoom[k + 1];
        supprime_zoom_zone();
        --derniere_zone;
        recree_zoom_zone();
    }
    // Rebuilding leaves the last zone selected, so the selection is released here; this also
    // happens when the user declines.
    cysResizer1->detach();
    zone_selectionnee = nullptr;
    remembered_index = -1;
}

void TForm1::btn6Click(QObject*) { step(*this, 1); }
void TForm1::btn5Click(QObject*) { step(*this, -1); }

// "Ajuster dans l'image en pleine résolution": the sheet writes the rectangles back on Ok.
void TForm1::btn4Click(QObject*) {
    zone_selectionnee = cysResizer1->control();
    if (zoom_fiche) {
        zoom_fiche->page = page_link(*this);
        zoom_fiche->FormShow(zoom_fiche);
        try {
            desktop().show_modal(zoom_fiche);
        } catch (const std::exception&) {
            zoom_fiche->show();
        }
    }
    cysResizer1->setControl(zone_selectionnee);
}

// The picture keeps its file's aspect: the height follows the frame's width.
bool TForm1::cysResizer1BeforeBoundsRectChange(QWidget* control, QRect& bounds) {
    // The aspect comes from the size of the picture file, not from the widget's current shape. A
    // control that is not a ScaledPicture keeps the bounds it was given.
    if (auto* z = qobject_cast<ScaledPicture*>(control))
        bounds.setHeight(hauteur_gardee(bounds.height(), bounds.width() + 2 * ResizeFrame::kHandle, z->fileSize()));
    return true;
}

void TForm1::cysResizer1BoundsRectChange(QWidget* control) {
    if (!control || !zone_selectionnee) return;
    try {
        // Only the labels follow the frame; the record receives the new rectangle when
        // z_ecran_to_data next runs, for instance on stepping or on clicking a zone.
        affiche_vue_zone(zone_selectionnee);
    } catch (const std::exception&) {
        // The labels stay as they were.
    }
}
