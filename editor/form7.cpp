#include "editor/form7.h"
#include "lang/ini_lang2.h"

#include "editor/core/hotspot_edit.h"
#include "editor/hotspot_markers.h"
#include "platform/ui/many_shape.h"
#include "platform/ui/resize_frame.h"
#include "tour/core/tour_state.h"

#include <QAction>

TForm7* Form7 = nullptr;

TForm7::TForm7(QWidget* parent)
    : SheetWindow(QStringLiteral("Form7"), {"Image1", "cyResizer1", "Label1", "Button2", QSize(330, 80)}, parent) {
    setWindowTitle(QStringLiteral("Form7"));
    Image1 = sheet_picture_;
    cyResizer1 = sheet_frame_;
    Label1 = tool_label_;
    Button2 = tool_button_;
    Button2->onClick = [this] { Button2Click(Button2); };
    connect(moinslargeur1, &QAction::triggered, this, [this] { Button2Click(moinslargeur1); });
    traduit_si_choisi(this);
}

void TForm7::FormShow(QObject*) {
    facteur_ = echelle_affichage;
    if (!load_sheet_picture()) return;
    facteur_ = sheet_factor(echelle_affichage, largeur_image, Image1->picture().width());
    recree_shape();
}

ManyShape* TForm7::ajoute_shape(int x, int y, int largeur, int hauteur, int index, std::int32_t couleur) {
    auto* m = make<ManyShape>(marker_name(index), PanView);
    m->setGeometry(sheet_bounds(QRect(x, y, largeur, hauteur), facteur_));
    dress_marker(m, index, couleur);
    m->show();
    return m;
}

void TForm7::recree_shape() {
    for_each_record_marker([this](const QRect& b, int k, std::int32_t couleur) {
        ajoute_shape(b.x(), b.y(), b.width(), b.height(), k, couleur);
    });
}

void TForm7::supprime_shape() {
    cyResizer1->detach();
    free_numbered(QStringLiteral("bouton"), dernier_hotspot);
}

ManyShape* TForm7::marker(const QString& name) const { return find_marker(*this, name); }

// A right-button release brings the tool panel back within one screen of the click.
void TForm7::Button2Click(QObject*) { close(); }
