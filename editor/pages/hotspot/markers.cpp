// Page 3 "Hot-spots": the markers, the selection and its store step, adding, deleting,
// stepping, and the return from the full-resolution sheet.
#include "editor/pages/hotspot/hotspot_page.h"

#include "editor/form7.h"
#include "lang/run_text.h"
#include "platform/ui/desktop.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/guard.h"
#include "platform/ui/many_shape.h"
#include "platform/ui/resize_frame.h"

using namespace hotspot_page;

namespace {

ManyShape* as_marker(QObject* o) { return qobject_cast<ManyShape*>(o); }

std::optional<int> index_of(const QWidget* marker) {
    if (!marker) return std::nullopt;
    return index_from_marker_name(marker->objectName());
}

// The controls into record k; the texts the record takes are put back in the edits.
void store_controls_into(TForm1& f, int k, bool replace_apostrophes) {
    HotspotControls c = read_controls(f);
    store_controls(c, table_hotspots[k], replace_apostrophes);
    write_controls(f, c);
}

// The store step: the current marker's geometry, shape and colour, then the controls.
void store_current(TForm1& f) {
    ManyShape* m = as_marker(shape_courante);
    const std::optional<int> k = index_of(m);
    if (!k) return;
    hotspot& h = table_hotspots[*k];
    if (h.forme == 0) {
        m->setShape(ManyShape::Rectangle);
    } else {
        m->setShape(ManyShape::Circle);
        m->resize(kPointSide, kPointSide);
    }
    store_geometry(h, m->geometry());
    h.couleur = m->backColor();
    store_controls_into(f, *k, true);
}

struct ShowingRecord {
    ShowingRecord() { showing_record = true; }
    ~ShowingRecord() { showing_record = false; }
};

void show_into_controls(TForm1& f, int k) {
    ShowingRecord showing;
    HotspotControls c = read_controls(f);
    show_record(table_hotspots[k], c);
    write_controls(f, c);
    f.panel_n->setVisible(c.CheckBox3);
    f.panel_i->setVisible(c.CheckBox4);
    f.panel_u->setVisible(c.CheckBox5);
    if (c.RadioGroup2 >= 0) show_link_panel(f, c.RadioGroup2);
    show_info_panel(f, c.RadioGroup4);
}

// With no marker selected, Label22 shows its own caption, in the language chosen.
void name_no_marker(TForm1& f) { show_run_text(f.Label22, {QString(), QStringLiteral("nom du hs")}); }

void deselect(TForm1& f) {
    f.cyResizer1->detach();
    shape_courante = nullptr;
    hotspot_selectionne = nullptr;
    name_no_marker(f);
}

void step(TForm1& f, int delta) {
    std::optional<int> k = index_of(hotspot_selectionne);
    if (!k && remembered_index >= 0 && remembered_index <= dernier_hotspot) k = remembered_index;
    if (!k || dernier_hotspot < 0) return;
    ManyShape* m = find_marker(f, marker_name(step_index(*k, dernier_hotspot, delta)));
    if (!m) return;
    hotspot_selectionne = m;
    f.DragMouseDown(m);
    f.cyResizer1->setControl(m);
}

}  // namespace

ManyShape* TForm1::ajoute_shape(int x, int y, int width, int height, int index, std::int32_t couleur) {
    auto* m = make<ManyShape>(marker_name(index), tab_hotspot->content());
    m->setGeometry(x, y, width, height);
    dress_marker(m, index, couleur, [this](QObject* s) { DragMouseDown(s); });
    m->stackUnder(Panel2);
    m->show();
    cyResizer1->setControl(m);
    return m;
}

void TForm1::recree_shape() {
    for_each_record_marker([this](const QRect& b, int k, std::int32_t couleur) {
        ajoute_shape(b.x(), b.y(), b.width(), b.height(), k, couleur);
    });
}

void TForm1::supprime_shape() {
    cyResizer1->detach();
    free_numbered(QStringLiteral("bouton"), dernier_hotspot);
    shape_courante = nullptr;
    hotspot_selectionne = nullptr;
    remembered_index = -1;
    name_no_marker(*this);
}

void TForm1::DragMouseDown(QObject* sender) {
    ManyShape* m = as_marker(sender);
    const std::optional<int> k = index_of(m);
    if (!k) return;
    store_current(*this);
    hotspot_selectionne = m;
    remembered_index = -1;
    show_run_value(Label22, m->objectName());
    if (m != shape_courante) {
        shape_courante = m;
        show_into_controls(*this, *k);
        cyResizer1->setControl(m);
    }
}

// "OK": the selected marker's record takes the controls, then the store step.
void TForm1::Button3Click(QObject*) {
    const std::optional<int> k = index_of(hotspot_selectionne);
    if (!k) return;
    store_controls_into(*this, *k, true);
    DragMouseDown(hotspot_selectionne);
}

void TForm1::Image1MouseDown(QObject*, int x, int y) {
    if (Edit1->text().isEmpty()) Edit1->setText(QStringLiteral("sans nom"));
    if (dernier_hotspot >= kDernierIndex) {
        dialogs().information(QStringLiteral("le nombre de hotspots est limité à 100"));
        return;
    }
    if (!JvSwitch1->isChecked() || y > Image1->height()) return;
    const int k = ++dernier_hotspot;
    HotspotControls c = read_controls(*this);
    fill_new_hotspot(table_hotspots[k], c, x, y, echelle_affichage, Image1->picture().size(), couleur_hotspot);
    write_controls(*this, c);
    const int s = table_hotspots[k].forme == 1 ? kPointSide : kNewSurfaceSide;
    ManyShape* m = ajoute_shape(x, y, s, s, k, couleur_hotspot);
    show_run_value(Label22, m->objectName());
    hotspot_selectionne = m;
    shape_courante = m;
    remembered_index = -1;
    JvSwitch1->setChecked(false);
    type_precedent = RadioGroup1->itemIndex();
}

// "Ajouter". Switched on, the selected hotspot is stored and then let go, so that the
// emptied controls can never be stored over it; ">>" and "<<" start from its index.
// Switched off without a hotspot added, nothing is stored.
void TForm1::JvSwitch1Click(QObject*) {
    if (JvSwitch1->isChecked()) {
        if (const std::optional<int> k = index_of(hotspot_selectionne)) {
            if (hotspot_selectionne == shape_courante) {
                auto* m = as_marker(shape_courante);
                hotspot& h = table_hotspots[*k];
                if (h.forme == 1) m->resize(kPointSide, kPointSide);
                store_geometry(h, m->geometry());
            }
            store_controls_into(*this, *k, false);
            remembered_index = *k;
        }
        deselect(*this);
    } else if (hotspot_selectionne) {
        return;
    }
    HotspotControls c = read_controls(*this);
    c.Edit2.clear();
    c.Edit3.clear();
    c.Edit1.clear();
    c.Edit13.clear();
    c.Edit14.clear();
    c.RadioGroup3 = c.RadioGroup2 = c.RadioGroup4 = -1;
    write_controls(*this, c);
    show_info_panel(*this, -1);
}

// "+": the next click on the picture adds a hotspot; the current marker stays current.
void TForm1::Button2Click(QObject*) {
    cyResizer1->detach();
    hotspot_selectionne = nullptr;
    Edit1->clear();
    JvSwitch1->setChecked(true);
}

void TForm1::Button4Click(QObject*) {
    const std::optional<int> k = index_of(hotspot_selectionne);
    if (!k) return;
    if (dialogs().confirm(QStringLiteral("Suppression de l'objet .  Confirmation ?"))) {
        cyResizer1->detach();
        for (int j = *k; j < dernier_hotspot; ++j) table_hotspots[j] = table_hotspots[j + 1];
        supprime_shape();
        --dernier_hotspot;
        recree_shape();
    }
    deselect(*this);
    remembered_index = -1;
}

void TForm1::Button8Click(QObject*) {
    deselect(*this);
    remembered_index = -1;
}

void TForm1::B_avantClick(QObject*) { step(*this, 1); }
void TForm1::B_arriereClick(QObject*) { step(*this, -1); }

// "Ajuster dans l'image en pleine résolution": the sheet's geometry comes back to the
// editor's markers at the scale between the sheet's picture and the view. An error while
// the sheet is shown reaches the error box, and its markers are read back all the same.
void TForm1::Button17Click(QObject*) {
    if (!Form7) return;
    // The sheet's markers select as the page's own do.
    Form7->marker_pressed = [page = QPointer<TForm1>(this)](QObject* s) {
        if (page) page->DragMouseDown(s);
    };
    guarded([] {
        Form7->FormShow(Form7);
        desktop().show_modal(Form7);
    });
    const double factor = Form7->facteur();
    const int last = dernier_hotspot;
    ManyShape* took = nullptr;
    for (int k = 0; k <= last && k <= kDernierIndex; ++k) {
        const QString n = marker_name(k);
        ManyShape* sheet = Form7->marker(n);
        ManyShape* ed = find_marker(*this, n);
        hotspot_selectionne = ed;
        if (!sheet) continue;
        const QRect b = editor_bounds(sheet->geometry(), factor);
        if (ed) {
            cyResizer1->detach();
            ed->setGeometry(b);
            DragMouseDown(ed);
            took = ed;
        } else {
            Image1MouseDown(Image1, b.x(), b.y());
        }
    }
    if (took && took == shape_courante) store_current(*this);
    Form7->supprime_shape();
    Button8Click(this);
    // The frame went onto the sheet with its markers; it belongs to this window.
    cyResizer1->setParent(tab_hotspot->content());
    cyResizer1->hide();
}
