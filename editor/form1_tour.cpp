// The tour as a whole: a new tour, the tour file's path and its save from the menu, and
// opening a tour.
#include "editor/form1.h"

#include "platform/core/paths.h"
#include "platform/core/text_lines.h"
#include "platform/ui/dialogs.h"
#include "tour/core/tour_text.h"

#include <QAction>
#include <QFileInfo>

void TForm1::efface_objets() {
    // The markers are found by their indexes, so they go before the indexes are reset.
    supprime_shape();
    supprime_zoom_zone();
    dernier_hotspot = -1;
    derniere_zone = -1;
    Image1->loadPicture(dossier_programme + QStringLiteral("blanc.jpg"));
    PageControl1->setPageVisible(fichier_pano, false);
}

// "Nouveau tour". What it does not name keeps its value: working folder, applet size and
// version, view limits, sounds, plan, compass position, picture, map position.
void TForm1::nouvelexercice2Click(QObject*) {
    attente_navigateur = true;
    efface_objets();
    verrou_dossier = 1;
    image_dans_dossier = false;

    upload_ftp->setEnabled(false);
    choix->setVisible(true);
    modif_image->setVisible(false);
    valider->setVisible(false);

    montre_cache_tab(false);
    Edit5->clear();
    Edit6->setText(nom_tour_aleatoire());

    RadioGroup1->setEnabled(true);
    RadioGroup1->setVisible(true);
    RadioGroup6->setItemIndex(0);
    panomode = -1;
    Label52->setVisible(false);
    // No kind is a reset, not a kind change: Edit30, image_modifiee and type_precedent keep
    // what the last kind set.
    RadioGroup1->setItemIndexWithoutHandler(-1);

    pan_width->clear();
    Edit25->clear();

    PageControl1->setActivePage(TabSheet1);
    JvImage4->setVisible(false);
    tab_image->setEnabled(true);

    largeur->setText(QStringLiteral("Largeur"));
    hauteur->setText(QStringLiteral("Hauteur"));
    largeur_pano->setText(QStringLiteral("Largeur pano"));
    Edit26->clear();
    Edit27->clear();
    Edit28->clear();
    Edit29->clear();

    charge_lignes(SynEdit2, {});
    description->clearLines();
    title->clear();

    geocoder->setChecked(false);
    RadioGroup6->setItemIndex(0);
    comment->clear();

    hotspot_selectionne = nullptr;
    zone_selectionnee = nullptr;
    shape_courante = nullptr;

    f1->setEnabled(false);
    f2->setEnabled(false);
    edit_compass->setText(QStringLiteral("compass.gif"));
}

std::optional<QString> TForm1::tour_file(const QString& extension, bool say_why) {
    std::optional<QString> why;
    if (dossier_travail.isEmpty()) why = kMessageNoWorkingFolder;
    else why = refus_nom_tour(Edit6->text());
    if (why) {
        if (say_why) dialogs().information(*why);
        return std::nullopt;
    }
    return chemin_fichier_tour(dossier_travail, Edit6->text(), extension);
}

valeurs_tour TForm1::rassemble_valeurs_tour() {
    if (Edit5->text().isEmpty()) Edit5->setText(panorama_folder(dossier_travail));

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
    v.hotspots = used_entries(table_hotspots, dernier_hotspot);
    v.zones = used_entries(zones_zoom, derniere_zone);
    v.geocoder = geocoder->isChecked();
    v.latitude = Latitude->text();
    v.longitude = Longitude->text();
    return v;
}

void TForm1::Enregistrer1Click(QObject* sender) {
    // The page control sends it when the tour-file page is entered: that page shows a copy.
    const bool copie = sender != nullptr && sender == PageControl1;
    const auto path = tour_file(copie ? QStringLiteral(".temp") : QStringLiteral(".pano"));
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

// Completed with the tour reader.
void TForm1::ouvre_tour(const QString&) {}

void TForm1::ouvrirunexercice1Click(QObject*) {
    dialogs().information(QStringLiteral("L'ouverture d'un tour n'est pas encore disponible."));
}
