#include "editor/form7.h"

#include "editor/core/hotspot_edit.h"
#include "editor/form1.h"
#include "editor/pages/hotspot/hotspot_page.h"
#include "platform/ui/gradient_panel.h"
#include "platform/ui/many_shape.h"
#include "platform/ui/resize_frame.h"
#include "platform/ui/window_drag.h"
#include "tour/core/tour_state.h"

#include <QMouseEvent>

TForm7* Form7 = nullptr;

TForm7::TForm7(QWidget* parent) : Form(QStringLiteral("Form7"), parent) {
    setWindowTitle(QStringLiteral("Form7"));
    const SheetParts parts = build_sheet(*this, {"Image1", "cyResizer1", "Label1", "Button2", QSize(330, 80)}, ecran_);
    mm1 = parts.mm1;
    moinslargeur1 = parts.moinslargeur1;
    scroll = parts.scroll;
    PanView = parts.PanView;
    Image1 = parts.picture;
    cyResizer1 = parts.frame;
    Panel1 = parts.Panel1;
    Label1 = parts.label;
    Button2 = parts.button;

    Button2->onClick = [this] { Button2Click(Button2); };
    connect(moinslargeur1, &QAction::triggered, this, [this] { Button2Click(moinslargeur1); });
    Panel1->onMouseDown = [this](QMouseEvent* e) { Panel1MouseDown(Panel1, e); };
    Image1->onMouseUp = [this](QMouseEvent* e) { Image1MouseUp(Image1, e); };
}

void TForm7::FormShow(QObject*) {
    facteur_ = echelle_affichage;
    if (!load_sheet_picture(Image1, PanView)) return;
    facteur_ = sheet_factor(echelle_affichage, largeur_image, Image1->picture().width());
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
void TForm7::Image1MouseUp(QObject*, QMouseEvent* e) { bring_tool_panel(Panel1, e, ecran_); }

void TForm7::Panel1MouseDown(QObject*, QMouseEvent* e) { begin_window_drag(Panel1, Panel1, e); }

void TForm7::Button2Click(QObject*) { close(); }
