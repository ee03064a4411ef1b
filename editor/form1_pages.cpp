// Entering a page, and the menu commands that only show a window or a dialog.
#include "editor/form1.h"

#include "platform/core/paths.h"
#include "platform/core/text_lines.h"
#include "platform/ui/dialogs.h"
#include "publish/http_srv.h"
#include "tools/form2.h"
#include "tools/form5.h"
#include "tour/core/tour_text.h"

#include <QCoreApplication>
#include <Qsci/qsciscintilla.h>

namespace {
// The page's own files lie in the working folder, beside the files the export writes.
QString fichier_du_tour(const QString& nom, const QString& extension) {
    return chemin_fichier_tour(dossier_travail, nom, extension);
}
// The first entry's scripts (centre the map, put the tour's marker) run in the map page,
// which comes with the geolocation page; until then there is no map to centre.
void centre_la_carte_sur_le_tour() {}
}  // namespace

void TForm1::PageControl1Change(QObject*) {
    TabSheet* page = PageControl1->page(PageControl1->activePageIndex());
    navigateur_vide();

    PageControl1->setPageVisible(geoloc, geocoder->isChecked());

    if (page == geoloc && attente_navigateur) {
        attente_navigateur = false;
        centre_la_carte_sur_le_tour();
    }

    if (page == tab_plan) {
        JvImage2->loadPicture(join_path(dossier_programme, QStringLiteral("compass"), edit_compass->text()));
        JvImage2->raise();
    }

    if (page == tab_html) {
        f1Click(PageControl1);
        const QString chemin = fichier_du_tour(Edit6->text(), QStringLiteral(".htm"));
        Label48->setText(chemin);
        charge_lignes(SynEdit1, read_lines(chemin));
        button25->setVisible(mode_quembly);
        CheckBox15->setVisible(mode_quembly);
        CheckBox15->setChecked(mode_quembly);
    }

    if (page == browser) {
        montre_page_navigateur();
        return;
    }

    if (page == fichier_pano) {
        Enregistrer1Click(PageControl1);
        Label57->setText(fichier_du_tour(Edit6->text(), QStringLiteral(".pano")));
        charge_lignes(SynEdit2, read_lines(fichier_du_tour(Edit6->text(), QStringLiteral(".temp"))));
        button25->setVisible(mode_quembly);
        CheckBox15->setVisible(mode_quembly);
        CheckBox15->setChecked(false);
    }

    if (page == tab_accessoires) Button22->setVisible(choix_applet->itemIndex() == 0);

    if (page == zoom_zone) {
        QCoreApplication::processEvents();
        if (zone_selectionnee && num_zoom_courant() >= 0) z_ecran_to_data(num_zoom_courant());
    }
}

void TForm1::Aide1Click(QObject*) {
    if (Form2) Form2->show();
}

void TForm1::Aproposde1Click(QObject*) {
    if (Form5) Form5->show();
}

// The user may make a folder in the dialog; the folder chosen is not used.
void TForm1::Crerundossier1Click(QObject*) {
    dialogs().folder(QStringLiteral("Créer un dossier"), QString());
}
