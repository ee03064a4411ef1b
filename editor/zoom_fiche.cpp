#include "editor/zoom_fiche.h"

#include "editor/core/sheet_scale.h"
#include "editor/core/zoom_edit.h"
#include "editor/zoom_zones.h"
#include "platform/ui/resize_frame.h"
#include "platform/ui/scaled_picture.h"
#include "tour/core/tour_state.h"

#include <QMouseEvent>

Tzoom_fiche* zoom_fiche = nullptr;

Tzoom_fiche::Tzoom_fiche(QWidget* parent)
    : SheetWindow(QStringLiteral("zoom_fiche"), {"image1", "cyszoomResizer1", "lbl1", "btn1", QSize(361, 41)},
                  [this](QObject* sender) { moinslargeur1Click(sender); }, parent) {
    image1 = sheet_picture_;
    cyszoomResizer1 = sheet_frame_;
    lbl1 = tool_label_;
    btn1 = tool_button_;
}

// The sheet shows the picture in use at its size; its zones are converted with the scale
// of that picture's real width.
void Tzoom_fiche::FormShow(QObject*) {
    supprime_zoom();
    if (load_sheet_picture()) recree_zoom();
}

ScaledPicture* Tzoom_fiche::ajoute_zoom(int left, int top, int width, int height, int index, const QString& fichier) {
    auto* z = place_on_sheet<ScaledPicture>(sheet_zone_name(index), QRect(left, top, width, height));
    cyszoomResizer1->setControl(z);
    montre_fichier_zone(z, fichier);
    z->onMouseDown = [this](ScaledPicture* s, QMouseEvent*) { zoomDragMouseDown(s); };
    courante_ = z;
    return z;
}

void Tzoom_fiche::recree_zoom() {
    for (int i = 0; i <= derniere_zone && i <= kDernierIndex; ++i) {
        const zoomzo& z = zones_zoom[i];
        ajoute_zoom(z.gauche, z.haut, z.largeur, z.hauteur, i, z.fichier);
    }
}

void Tzoom_fiche::supprime_zoom() {
    // The frame lets go before its zone is deleted.
    cyszoomResizer1->detach();
    for (QObject* o : components())
        if (o->objectName().contains(QLatin1String("zoom_zone"))) delete o;
    courante_ = nullptr;
}

// The zone keeps the view of where it lies on the sheet, finer than the page's pixels.
void Tzoom_fiche::z_ecran_to_data(int index) {
    if (index < 0 || index > kDernierIndex || !courante_) return;
    store_placement(zones_zoom[index], courante_->geometry(), facteur(), page.geometry ? page.geometry() : ZoneGeometry{});
}

void Tzoom_fiche::zoomDragMouseDown(QObject* sender) {
    auto* clicked = qobject_cast<QWidget*>(sender);
    QWidget* framed = cyszoomResizer1->control();
    if (!framed || !clicked) return;
    // z_ecran_to_data reads courante_, so it points at the zone being left until that one is
    // stored, and only then at the clicked one.
    courante_ = framed;
    if (const std::optional<int> i = index_from_sheet_zone_name(framed->objectName())) z_ecran_to_data(*i);
    courante_ = clicked;
    cyszoomResizer1->setControl(clicked);
}

// Ok: every sheet zone that the editor still has goes back into its record, with the view
// of its new rectangle, and onto the editor's zone picture; the labels follow the selected
// zone.
void Tzoom_fiche::moinslargeur1Click(QObject*) {
    const ZoneGeometry geometry = page.geometry ? page.geometry() : ZoneGeometry{};
    for (QObject* o : components()) {
        auto* z = qobject_cast<ScaledPicture*>(o);
        if (!z || !z->objectName().contains(QLatin1String("zoom_zone_b"))) continue;
        const std::optional<int> i = index_from_sheet_zone_name(z->objectName());
        ScaledPicture* editor = i && page.zone_picture ? page.zone_picture(*i) : nullptr;
        if (!editor) continue;
        zoomzo& record = zones_zoom[*i];
        store_placement(record, z->geometry(), facteur(), geometry);
        editor->setGeometry(zone_rect(record));
    }
    if (page.show_selected_view) page.show_selected_view();
    supprime_zoom();
    close();
}

ScaledPicture* Tzoom_fiche::zone(int index) const { return findChild<ScaledPicture*>(sheet_zone_name(index)); }
