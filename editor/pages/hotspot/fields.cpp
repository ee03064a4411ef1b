// Page 3 "Hot-spots": the rules of the kinds, the shape, the merge box and the panels,
// the colour, and the picture and command pickers.
#include "editor/pages/hotspot/hotspot_page.h"

#include "editor/pages/copy_chosen.h"
#include "platform/core/file_copy.h"
#include "platform/core/paths.h"
#include "platform/ui/desktop.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/many_shape.h"
#include "platform/ui/resize_frame.h"
#include "tools/form3.h"
#include "tour/core/tour_text.h"

using namespace hotspot_page;

namespace {

// The selected marker and its record, when there is one and a record is not being shown.
struct Selected {
    ManyShape* marker = nullptr;
    hotspot* record = nullptr;
    explicit operator bool() const { return record; }
};

Selected selected() {
    Selected s;
    if (showing_record) return s;
    s.marker = qobject_cast<ManyShape*>(hotspot_selectionne);
    if (!s.marker) return s;
    if (const std::optional<int> k = index_from_marker_name(s.marker->objectName())) s.record = &table_hotspots[*k];
    return s;
}

std::int32_t to_tcolor(const QColor& c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }

// The command list: the edit takes the command only when the list was left with "Ok".
void pick_command(Edit* target) {
    if (!Form3) return;
    if (const std::optional<QString> c = Form3->choisir_commande()) target->setText(nettoie_commande(*c));
}

}  // namespace

void TForm1::RadioGroup2Click(QObject* sender) {
    if (interface_deverrouillee) {
        composantEnter(showing_record && shape_courante ? static_cast<QObject*>(shape_courante) : sender);
        return;
    }
    const int item = RadioGroup2->itemIndex();
    if (item < 0) return;
    show_link_panel(*this, item);
    if (const Selected s = selected()) s.record->type_lien = item;
}

void TForm1::RadioGroup4Click(QObject*) {
    const int item = RadioGroup4->itemIndex();
    show_info_panel(*this, item);
    if (item == 1 || item == 2) CheckBox7->setChecked(false);
}

void TForm1::RadioGroup5Click(QObject*) {
    const Selected s = selected();
    if (!s) return;
    const int item = RadioGroup5->itemIndex();
    if (item == 0) {
        s.marker->setShape(ManyShape::Rectangle);
        s.record->forme = 0;
    } else if (item == 1) {
        cyResizer1->detach();
        s.marker->setShape(ManyShape::Circle);
        s.marker->resize(kPointSide, kPointSide);
        s.record->forme = 1;
        cyResizer1->setControl(s.marker);
    }
}

void TForm1::CheckBox7Click(QObject*) {
    if (const Selected s = selected()) s.record->fusion = CheckBox7->isChecked();
}

void TForm1::CheckBox3Click(QObject*) { panel_n->setVisible(CheckBox3->isChecked()); }

void TForm1::GroupBox1Click(QObject*) {
    panel_n->setVisible(CheckBox3->isChecked());
    if (CheckBox4->isChecked()) {
        panel_i->setVisible(true);
    } else {
        panel_i->setVisible(false);
        RadioGroup4->setItemIndex(-1);
    }
    panel_u->setVisible(CheckBox5->isChecked());
}

void TForm1::JvHTButton1Click(QObject*) {
    const std::optional<QColor> chosen = dialogs().colour(drawn_colour(couleur_hotspot));
    if (!chosen) return;
    const std::int32_t c = to_tcolor(*chosen);
    HotspotControls controls = read_controls(*this);
    controls.couleur = c;
    write_controls(*this, controls);
    couleur_hotspot = c;
    if (const Selected s = selected()) {
        s.record->couleur = c;
        cyResizer1->detach();
        s.marker->setColor(c, drawn_colour(c));
        cyResizer1->setControl(s.marker);
    }
}

// A picture of the hotspot goes into the working folder's "panorama" by its bare name; a
// different file already there by that name is replaced only when the user says so.
void TForm1::JvBitBtn1Click(QObject* sender) {
    if (dossier_travail.isEmpty()) {
        dialogs().message(kMessageNoWorkingFolder);
        return;
    }
    const std::optional<QString> chosen =
        dialogs().openFile(QStringLiteral("Image du hotspot"), QString(),
                           QStringLiteral("Images (*.jpg *.JPG *.jpeg *.JPEG *.gif *.GIF *.png *.PNG);;Tous les fichiers (*)"));
    if (!chosen) return;
    const QString name = file_name_part(*chosen);
    const QString target = join_path(panorama_folder(dossier_travail), name);
    if (!may_copy_over(*chosen, target)) return;
    const bool info = sender && sender->objectName().toUpper() == QLatin1String("JVBITBTN2");
    (info ? Edit12 : Edit3)->setText(name);
    copie_fichier(*chosen, target);
}

void TForm1::JvBitBtn3Click(QObject*) { pick_command(Edit15); }
void TForm1::JvBitBtn4Click(QObject*) { pick_command(Edit13); }
