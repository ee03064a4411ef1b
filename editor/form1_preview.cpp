// Handing the generated page to something outside the editor: the preview in the user's
// browser and the list of files to upload. The code test is the "Code Html" page's, the
// internal browser its own page's.
#include "editor/form1.h"

#include "platform/ui/desktop.h"
#include "platform/ui/dialogs.h"
#include "publish/core/preview.h"
#include "publish/core/upload_list.h"
#include "publish/ftp_form.h"
#include "publish/http_srv.h"
#include "tour/core/tour_text.h"

#include <QUrl>

// A switch on with no server listening (its port was taken) falls back to the disk, saying so.
QUrl TForm1::page_address() {
    if (chk1->isChecked()) {
        if (http_srv && http_srv->Active())
            return QUrl(preview_address(http_srv->listening_port(), nom_fichier_tour(Edit6->text())));
        dialogs().information(QStringLiteral(
            "Le serveur web local n'est pas actif : la page est ouverte depuis le disque."));
    }
    return QUrl::fromLocalFile(tour_file(QStringLiteral(".htm"), false).value_or(QString()));
}

// Pages are opened by absolute paths: the process's current folder is left alone.
void TForm1::Visualiser2Click(QObject* sender) {
    if (num_zoom_courant() >= 0) z_ecran_to_data(num_zoom_courant());
    Button3Click(sender);
    f1Click(sender);
    if (!tour_file(QStringLiteral(".htm"), false)) return;  // the export said why and wrote nothing
    if (chk1->isChecked() && http_srv) http_srv->set_dossier_racine(dossier_travail);
    desktop().open(page_address());
    // The tab follows the geolocation switch, as on every page change.
    PageControl1->setPageVisible(geoloc, geocoder->isChecked());
}

void TForm1::upload_ftpClick(QObject*) {
    UploadTour t;
    t.choix_applet = choix_applet->itemIndex();
    t.dossier_travail = dossier_travail;
    t.dossier_page = dossier_travail;  // where the export wrote the page
    t.nom_tour = Edit6->text();
    t.image_attente = image_attente;
    t.genre = RadioGroup1->itemIndex();
    t.avec_ptv = CheckBox15->isChecked();
    t.nom_ptv = nom_ptv;
    t.image = Label16->text();
    t.chemin_image = chemin_image;
    t.nb_roi = nb_roi->value();
    t.sons = liste_sons;
    t.images_hotspots = hotspot_pictures(table_hotspots, dernier_hotspot);
    t.plan = CheckBox9->isChecked();
    t.plan_en_bandes = mode_quembly;
    t.nom_plan = nom_plan;
    t.largeur_plan = shape1->picture().width();
    t.hauteur_plan = shape1->picture().height();
    t.fichiers_zones = zone_pictures(zones_zoom, derniere_zone);
    t.boussole = CheckBox8->isChecked();
    t.image_boussole = edit_compass->text();

    if (!ftp_form) return;
    ftp_form->Memo1->setLines(mark_missing(upload_list(t)));
    desktop().show_modal(ftp_form);
}
