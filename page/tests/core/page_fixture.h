/*
 * Provides the common starting point of the page tests: entree_de_base returns a complete tour
 * with no hotspots, hotspot_salle one filled-in hotspot, and PrintTo makes string mismatches
 * legible. Tests change the returned copies, so they share no state, but many expected lines
 * repeat these values and must follow any change made here.
 */
#pragma once
#include "page/core/page_input.h"

#include <ostream>

// A small tour for the page tests: small templates whose literal pieces show where each
// part of the page goes.
inline entree_page entree_de_base() {
    entree_page e;
    e.nom_tour = QStringLiteral("salle");
    e.largeur_applet = QStringLiteral("600");
    e.hauteur_applet = QStringLiteral("400");
    e.vitesse_auto = QStringLiteral("0.3");
    e.pan = QStringLiteral("0");
    e.tilt = QStringLiteral("10");
    e.tiltmin = QStringLiteral("-90");
    e.tiltmax = QStringLiteral("90");
    e.fov = QStringLiteral("50");
    e.fovmin = QStringLiteral("10");
    e.fovmax = QStringLiteral("180");
    e.panmin = QStringLiteral("-180");
    e.panmax = QStringLiteral("180");
    e.nom_image = QStringLiteral("pano.jpg");
    e.titre = QStringLiteral("Ma visite");
    e.commentaire = QStringLiteral("Un commentaire");
    e.description = QStringList{QStringLiteral("ligne 1"), QStringLiteral("ligne 2")};
    e.latitude = QStringLiteral("48.85");
    e.longitude = QStringLiteral("-2.5");
    e.nom_jar = QStringLiteral("ptviewer28");
    e.choix_curseur = 0;
    e.nb_roi = 5;
    e.image_attente = QStringLiteral("wait.jpg");
    e.chemin_image = QStringLiteral("/travail/panorama/pano.jpg");
    e.largeur_image = 1000;
    e.hauteur_image = 500;
    // A 1000-pixel picture centred in this width starts at (2117 - 1000) / 2, cut to 558, the x of
    // the first strip in the partial page tests.
    e.pwidth = 2117;
    e.echelle_affichage = 0.5;
    e.plan_x = 746;
    e.plan_y = 174;
    e.sous_applets.fichier_boussole = QStringLiteral("compass.gif");
    e.sous_applets.boussole_x = 105;
    e.sous_applets.boussole_y = 247;
    e.sous_applets.boussole_pan = QStringLiteral("0");
    // The lower-case title is there to show that it is left alone.
    e.modele_haut = QStringList{"<HTML>", "<HEAD><TITLE>ancien</TITLE></HEAD>", "\t<title>minuscule</title>", "<BODY>"};
    e.modele_bas = QStringList{"<P>", "</CENTER>", "</HTML>"};
    e.lignes_formulaire = QStringList{"<FORM>", "</FORM>"};
    return e;
}

// At view scale 0.5 its corners come out as x200 y100 a320 b180.
inline hotspot hotspot_salle() {
    hotspot h;
    h.x1 = 100; h.y1 = 50; h.x2 = 160; h.y2 = 90;
    h.couleur = 0x0000FF;
    h.nom_visible = true; h.nom = QStringLiteral("Salle");
    h.type_info = 0; h.texte_info = QStringLiteral("Entrée");
    h.type_lien = -1; h.cible = 0;
    return h;
}

// Readable failures.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
