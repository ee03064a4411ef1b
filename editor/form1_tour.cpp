// A new tour: clearing the placed objects and resetting the tour's values.
#include "editor/form1.h"

#include "tour/core/tour_text.h"

#include <QAction>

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
    RadioGroup1->setItemIndex(-1);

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
