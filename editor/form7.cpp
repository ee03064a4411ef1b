#include "editor/form7.h"
#include "lang/ini_lang2.h"

#include "editor/core/hotspot_edit.h"
#include "editor/hotspot_markers.h"
#include "platform/ui/many_shape.h"
#include "platform/ui/resize_frame.h"
#include "tour/core/tour_state.h"

TForm7* Form7 = nullptr;

TForm7::TForm7(QWidget* parent)
    : SheetWindow(QStringLiteral("Form7"), {"Image1", "cyResizer1", "Label1", "Button2", QSize(330, 80)},
                  [this](QObject* sender) { Button2Click(sender); }, parent) {
    Image1 = sheet_picture_;
    cyResizer1 = sheet_frame_;
    Label1 = tool_label_;
    Button2 = tool_button_;
    traduit_si_choisi(this);
}

void TForm7::FormShow(QObject*) {
    if (load_sheet_picture()) recree_shape();
}

ManyShape* TForm7::ajoute_shape(int x, int y, int largeur, int hauteur, int index, std::int32_t couleur) {
    auto* m = place_on_sheet<ManyShape>(marker_name(index), QRect(x, y, largeur, hauteur));
    dress_marker(m, index, couleur, [this](QObject* s) {
        if (marker_pressed) marker_pressed(s);
    });
    return m;
}

void TForm7::recree_shape() {
    for_each_record_marker([this](const QRect& b, int k, std::int32_t couleur) {
        ajoute_shape(b.x(), b.y(), b.width(), b.height(), k, couleur);
    });
}

void TForm7::supprime_shape() {
    // The frame lets go first, so it cannot stay attached to a marker about to be freed.
    cyResizer1->detach();
    free_numbered(QStringLiteral("bouton"), dernier_hotspot);
}

ManyShape* TForm7::marker(const QString& name) const { return find_marker(*this, name); }

// OK and the "Ok" menu close the sheet; the hotspot page then reads its markers back.
void TForm7::Button2Click(QObject*) { close(); }
