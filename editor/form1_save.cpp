// Saving the tour file: the menu's save (".pano"), the copy for the tour-file page
// (".temp") and that page's own save.
#include "editor/form1.h"

#include "platform/core/errors.h"
#include "platform/core/paths.h"
#include "platform/core/text_lines.h"
#include "platform/ui/dialogs.h"
#include "tour/core/tour_text.h"

#include <QFileInfo>
#include <algorithm>

namespace {

// The tour file's path in a folder, or nothing after telling the user why it cannot be.
std::optional<QString> chemin_fichier_tour(const QString& folder, const QString& nom, const char* ext) {
    if (folder.isEmpty()) {
        dialogs().information(QStringLiteral(
            "Aucun dossier de travail n'est défini : définissez-le avant d'enregistrer le tour."));
        return std::nullopt;
    }
    if (auto why = refus_nom_tour(nom)) {
        dialogs().information(*why);
        return std::nullopt;
    }
    return join_path(folder, nom_fichier_tour(nom) + QLatin1String(ext));
}

}  // namespace

valeurs_tour TForm1::rassemble_valeurs_tour() {
    if (Edit5->text().isEmpty()) Edit5->setText(join_path(dossier_travail, QStringLiteral("panorama")));

    valeurs_tour v;
    v.nom = Edit6->text();
    v.datadir = dossier_travail;
    v.imagedir = Edit5->text();
    v.largeur = Edit7->text();
    v.hauteur = Edit8->text();
    v.type = RadioGroup6->itemIndex();
    v.applet_version = choix_applet->itemIndex();
    v.tilt = Edit17->text();
    v.tiltmin = Edit18->text();
    v.tiltmax = Edit19->text();
    v.fov = Edit20->text();
    v.inipan = panedit->text();
    v.fovmin = Edit21->text();
    v.fovmax = Edit22->text();
    v.auto_rotation = Edit9->text();
    v.panmin = Edit10->text();
    v.panomode = Edit30->text();
    v.panmax = Edit11->text();
    v.decalage = Edit25->text();
    v.image = Label16->text();
    v.sons = liste_sons;
    v.title = title->text();
    v.comment = comment->text();
    v.description = description->lines();
    v.nom_plan = nom_plan;
    v.plan_x = plan_x;
    v.plan_y = plan_y;
    v.plan_w = plan_w;
    v.plan_h = plan_h;
    v.pwidth = pwidth;
    v.angle = angle;
    v.boussole = CheckBox8->isChecked();
    v.compass_file = edit_compass->text();
    v.compass_x = JvImage2->x();
    v.compass_y = JvImage2->y();
    v.compass_pan = Edit16->text();
    const int last_hotspot = std::clamp<int>(dernier_hotspot, -1, kDernierIndex);
    v.hotspots.assign(table_hotspots.begin(), table_hotspots.begin() + (last_hotspot + 1));
    const int last_zone = std::clamp<int>(derniere_zone, -1, kDernierIndex);
    v.zones.assign(zones_zoom.begin(), zones_zoom.begin() + (last_zone + 1));
    v.geocoder = geocoder->isChecked();
    v.latitude = Latitude->text();
    v.longitude = Longitude->text();
    return v;
}

void TForm1::Enregistrer1Click(QObject* sender) {
    // The page control sends it when the tour-file page is entered: that page shows a copy.
    const bool copie = sender != nullptr && sender == PageControl1;
    const auto path = chemin_fichier_tour(dossier_travail, Edit6->text(), copie ? ".temp" : ".pano");
    if (!path) return;

    z_ecran_to_data(num_zoom_courant());
    Button3Click(sender);
    const QStringList lines = lignes_fichier_tour(rassemble_valeurs_tour());

    // A tour never saved gets its file here too; an existing one is replaced only on Yes.
    if (!copie && QFileInfo::exists(*path) &&
        !dialogs().confirm(QStringLiteral("Ce ficher existe déjà . Le remplacer ?")))
        return;
    write_lines(*path, lines);
}

void TForm1::Button7panoClick(QObject*) {
    // The working folder, not the text of Edit4: the page shows and edits the files there.
    const auto path = chemin_fichier_tour(dossier_travail, Edit6->text(), ".pano");
    if (!path) return;
    write_lines(*path, lignes_editeur(SynEdit2));

    // The text just saved becomes the editor's tour, read without the file dialog.
    struct SansDialogue {
        SansDialogue() { sans_dialogue = true; }
        ~SansDialogue() { sans_dialogue = false; }
    } sans;
    ouvre_tour(*path);
}
