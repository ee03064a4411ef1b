/*
 * Turns the settings of one tour into the HTML lines of its page, with the viewer's applet element
 * in the middle. genere_page drives the work: it writes the template's top, the applet's opening
 * for the panorama kind, then sub-applets, sounds, plan and hotspots, and last the template's
 * bottom. The opening of a full-circle page and the hotspots' context both rely on named_file_of,
 * so that coordinates and picture agree. The map goes in at the very end, because it replaces
 * lines of the assembled page. No file is written here: the result carries the lines and the plan
 * strips that are still to be saved.
 */
#include "page/core/page_lines.h"

#include "page/core/hotspot_value.h"
#include "platform/core/script_literal.h"
#include "platform/core/errors.h"
#include "platform/core/numbers.h"
#include "platform/core/paths.h"
#include "platform/core/url_path.h"

#include <limits>

namespace {
QString param(const QString& nom, const QString& valeur) {
    return QStringLiteral("<PARAM name=") + nom + QStringLiteral(" value=\"") + valeur + QStringLiteral("\">");
}

// Opens the applet element and leaves it open: parameter lines follow it, and genere_page adds the
// closing tag. The jar's name comes without its extension, so ptviewer28 gives ptviewer28.jar.
// blancs is only the spacing before the code attribute, which differs between page kinds.
QString ligne_applet(const entree_page& e, const QString& blancs) {
    return QStringLiteral("<applet name=\"ptviewer\" archive=\"") + e.nom_jar + QStringLiteral(".jar\"") + blancs +
           QStringLiteral("code=\"ptviewer.class\" width=\"") + e.largeur_applet + QStringLiteral("\"  height=\"") +
           e.hauteur_applet + QStringLiteral("\" mayscript=true>");
}

QString ligne_attente(const entree_page& e) {
    return QStringLiteral("<PARAM name=wait\t\tvalue=\"images/") + url_path(e.image_attente) + QStringLiteral("\">");
}

void ouverture_cercle(const entree_page& e, QStringList& l) {
    l << ligne_applet(e, QStringLiteral("  "));
    if (e.image_attente_active) l << ligne_attente(e);
    // genere_page builds the hotspots' context from the same named_file_of result, so hotspots are
    // expressed in pixels of the file named here. Choosing the name another way would shift them.
    const QString fichier = named_file_of(e) == NamedFile::TiledFile ? e.nom_ptv : e.nom_image;
    l << QStringLiteral("<param name=file  value=\"") + picture_folder_url(e.sous_dossier_images, fichier) +
             QStringLiteral("\">")
      << param(QStringLiteral("auto"), e.vitesse_auto) << param(QStringLiteral("pan"), e.pan)
      << param(QStringLiteral("fov"), e.fov) << param(QStringLiteral("fovmin"), e.fovmin)
      << param(QStringLiteral("fovmax"), e.fovmax) << param(QStringLiteral("tilt"), e.tilt)
      << param(QStringLiteral("tiltmin"), e.tiltmin) << param(QStringLiteral("tiltmax"), e.tiltmax)
      << param(QStringLiteral("panmin"), e.panmin) << param(QStringLiteral("panmax"), e.panmax);
}

void ouverture_partielle(const entree_page& e, QStringList& l) {
    // Computed before any line is added, so a strip count below one throws while the list is still
    // untouched.
    const std::vector<bande_panorama> bandes = bandes_panorama(e);
    l << ligne_applet(e, QStringLiteral("   "));
    if (e.image_attente_active) l << ligne_attente(e);
    // No file parameter is written for this kind: the viewer gets the size of the full circle and
    // the strips placed in it. pwidth is the whole circle, while pheight is the working picture's
    // own height, since the strips divide it only from left to right.
    l << param(QStringLiteral("auto"), e.vitesse_auto) << param(QStringLiteral("fov"), e.fov)
      << param(QStringLiteral("pan"), e.pan) << param(QStringLiteral("fovmin"), e.fovmin)
      << param(QStringLiteral("fovmax"), e.fovmax) << param(QStringLiteral("tilt"), e.tilt)
      << param(QStringLiteral("tiltmin"), e.tiltmin) << param(QStringLiteral("tiltmax"), e.tiltmax)
      << QStringLiteral("<param name=pwidth    value=\"") + int_to_str(e.pwidth) + QStringLiteral("\">")
      << QStringLiteral("<param name=pheight   value=\"") + int_to_str(e.hauteur_image) + QStringLiteral("\" > ");
    // Parameters count from 0 although the strip files count from 1. For pano.jpg, 1000 pixels
    // wide in a circle of 2117, roi0 gets i'panorama/1pano.jpg' x558 y0.
    for (std::size_t k = 0; k < bandes.size(); ++k)
        l << QStringLiteral("<param name=roi") + int_to_str(std::int64_t(k)) + QStringLiteral("      value=\"i'") +
                 bandes[k].fichier + QStringLiteral("' x") + int_to_str(bandes[k].x) + QStringLiteral(" y0\" >");
    l << param(QStringLiteral("panmin"), e.panmin) << param(QStringLiteral("panmax"), e.panmax);
}

// A zoom page: its zoom applet is applet0 and has its own start line, which gives way to
// the section's start line when sub-applets follow.
void ouverture_zoom(const entree_page& e, bool avec_sous_applets, QStringList& l) {
    // The applet0 parameter is one element spread over four list entries: its quoted value opens
    // in the first and closes in the one that carries fov. Nothing may be inserted between them.
    l << ligne_applet(e, QStringLiteral("  "))
      << QStringLiteral("<param name=applet0  value=\"{code= ptzoom.class}  ")
      << QStringLiteral("{file=") + picture_folder_url(e.sous_dossier_images, e.nom_image) + QStringLiteral("} ")
      << QStringLiteral("                            {progress=true}   ")
      << QStringLiteral("                            {fov=") + e.fov + QStringLiteral("}\">    ");
    if (!avec_sous_applets) l << QStringLiteral("<param name=inits    value=\"ptviewer:startApplet(0)\"> ");
    l << QStringLiteral("<param name=panmin   value=\"") + e.panmin + QStringLiteral("\" > ")
      << QStringLiteral("<param name=panmax   value=\"") + e.panmax + QStringLiteral("\"> ")
      << QStringLiteral("<param name=tiltmin  value=\"") + e.tiltmin + QStringLiteral("\" > ")
      << QStringLiteral("<param name=tiltmax  value= \"") + e.tiltmax + QStringLiteral("\" > ");
}

// A zone without a picture would be a sub-applet that loads nothing: the user is told
// which zones they are, by their number and their centre as the zoom page shows it.
void refuse_zones_sans_image(const std::vector<zoomzo>& zones) {
    // Every zone is looked at before anything is thrown, so one message names them all.
    QStringList sans_image;
    for (std::size_t k = 0; k < zones.size(); ++k) {
        const zoomzo& z = zones[k];
        // A name made only of spaces counts as no picture. The number shown starts at 1, so index
        // 0 is reported as n° 1.
        if (z.fichier.trimmed().isEmpty())
            sans_image << QStringLiteral("n° %1 (Cx = %2, Cy = %3)")
                              .arg(k + 1)
                              .arg(z.gauche + z.largeur / 2)
                              .arg(z.haut + z.hauteur / 2);
    }
    if (sans_image.isEmpty()) return;
    const QString qui = sans_image.join(QStringLiteral(", "));
    throw PlatformError(sans_image.size() == 1
                            ? QStringLiteral("La zone de zoom %1 n'a pas d'image : choisissez son image avec « Image » sur "
                                             "la page « Zones de zoom », ou supprimez la zone.").arg(qui)
                            : QStringLiteral("Les zones de zoom %1 n'ont pas d'image : choisissez leur image avec « Image » "
                                             "sur la page « Zones de zoom », ou supprimez ces zones.").arg(qui));
}

// Replaces what the template has between its TITLE tags and keeps the text around them. The search
// is case-sensitive, and a line without the opening tag comes back unchanged, which lets
// genere_page pass each top line through here.
QString avec_titre(const QString& ligne, const QString& titre) {
    const QString ouvre = QStringLiteral("<TITLE>");
    const qsizetype debut = ligne.indexOf(ouvre);
    if (debut < 0) return ligne;
    const QString tete = ligne.left(debut + ouvre.size()) + titre;
    const qsizetype fin = ligne.indexOf(QStringLiteral("</TITLE>"));
    return fin < 0 ? tete + ligne : tete + ligne.mid(fin);
}

// Overwrites the whole of the first line that contains repere, in any letter case, and leaves
// later matches alone. Finding none is an error, because the page would otherwise come out without
// its map.
void remplace_ligne(QStringList& lignes, const QString& repere, const QString& nouvelle) {
    for (QString& l : lignes)
        if (l.contains(repere, Qt::CaseInsensitive)) {
            l = nouvelle;
            return;
        }
    throw PlatformError(QStringLiteral("Le modèle de page avec carte (hautg.txt, basg.txt) ne contient pas la ligne "
                                       "« %1 » : la carte ne peut pas être ajoutée.").arg(repere));
}

void ajoute_carte(const entree_page& e, QStringList& lignes) {
    // script_number gives back the trimmed text, not a converted value, so the digits reach the
    // script as typed. Both coordinates are checked before the first replacement.
    const auto lat = script_number(e.latitude);
    const auto lng = script_number(e.longitude);
    // Both texts go through a single arg call, which substitutes them together: a %2 typed in the
    // latitude is not taken for a placeholder.
    if (!lat || !lng)
        throw PlatformError(QStringLiteral("La position de la carte n'est pas valide (latitude « %1 », longitude « %2 ») : "
                                           "choisissez-la sur la carte de la page Géolocalisation.")
                                .arg(e.latitude, e.longitude));
    remplace_ligne(lignes, QStringLiteral("var latlng = new google.maps.LatLng("),
                   QStringLiteral("var latlng = new google.maps.LatLng(") + *lat + u',' + *lng + QStringLiteral(");"));
    remplace_ligne(lignes, QStringLiteral("<div id=\"map_canvas\""),
                   QStringLiteral("<div id=\"map_canvas\" style=\"width:") + e.largeur_applet +
                       QStringLiteral("; height:") + e.hauteur_applet + QStringLiteral(";\"></div>"));
    // The new line repeats the street view setting, since the whole line is overwritten, and adds
    // the marker after it. script_string brings its own quotes, so none are written around the
    // tour's name.
    remplace_ligne(lignes, QStringLiteral("map.set(\"streetViewControl\", false)"),
                   QStringLiteral("map.set(\"streetViewControl\", false);PutMarker(") + *lat + u',' + *lng + u',' +
                       script_string(e.nom_tour) + QStringLiteral(");"));
}
}  // namespace

// Limits of -180 and 180 give 360. The angle passed in comes back unchanged only when the maximum
// is negative and the minimum is positive.
int recalcule_angle(const QString& panmin, const QString& panmax, int angle) {
    const int mini = int_from_text(panmin);
    const int maxi = int_from_text(panmax);
    if (maxi >= 0) return maxi - mini;
    if (mini <= 0) return mini - maxi;
    return angle;
}

// The halves are taken in floating point and only their difference is cut: 2117 and 1000 give
// 1058.5 - 500 = 558.5, hence 558. Integer halves could lose a pixel before the subtraction.
std::int64_t decalage_bandes(std::int64_t pwidth, std::int64_t largeur_image) {
    return trunc_toward_zero(pwidth / 2.0 - largeur_image / 2.0);
}

bool plan_utilisable(const entree_page& e) {
    return !e.nom_plan.isEmpty() && !e.image_plan.isNull() && e.image_plan.width() > 0 && e.image_plan.height() > 0;
}

std::vector<bande_panorama> bandes_panorama(const entree_page& e) {
    // Must come first, because nb_roi divides the picture's width just below.
    if (e.nb_roi < 1)
        throw PlatformError(QStringLiteral("Le nombre de bandes du panorama doit être au moins 1."));
    const std::int64_t decal = decalage_bandes(e.pwidth, e.largeur_image);
    // Integer division gives all strips the same width: 1000 pixels in 3 strips make 333 each, so
    // with an offset of 558 they start at 558, 891 and 1224.
    const int largeur_bande = e.largeur_image / e.nb_roi;
    // Cut from the working copy, the strips carry its name.
    const QString nom = file_name_part(e.nom_image);
    std::vector<bande_panorama> bandes;
    for (int k = 0; k < e.nb_roi; ++k)
        bandes.push_back({picture_folder_url(e.sous_dossier_images, int_to_str(k + 1) + nom),
                          std::int64_t(largeur_bande) * k + decal});
    return bandes;
}

NamedFile named_file_of(const entree_page& e) { return named_file(e.panomode, e.utilise_ptv, e.ptv_present); }

contexte_hotspot contexte_de(const entree_page& e, NamedFile named) {
    // Hotspots are measured on the working picture, and the last member converts them to the named
    // file's size. With a working picture of 1000 x 500 and a named file of 2000 x 1000, a hotspot
    // otherwise written at x200 is written at x400.
    const QSize working(e.largeur_image, e.hauteur_image);
    const QSize named_size = named_file_size(named, working, e.picture_file_size, e.ptv_size);
    return {e.echelle_affichage, e.decalage, e.sous_dossier_images, e.couleurs_systeme, scale_to_file(named_size, working)};
}

page_generee genere_page(const entree_page& e) {
    // Runs before the sub-applets are declared, so no declaration is built from a zone that has no
    // picture.
    refuse_zones_sans_image(e.sous_applets.zones);
    page_generee g;
    QStringList& page = g.lignes_page;
    QStringList& applet = g.lignes_applet;

    for (const QString& l : e.modele_haut) page << avec_titre(l, e.titre);

    const bool zoom = e.panomode == 3;
    const sous_applets sous = lignes_sous_applets(e.sous_applets, zoom ? 1 : 0);
    if (e.panomode >= 1 && e.panomode <= 3 && e.nom_jar.isEmpty())
        throw PlatformError(QStringLiteral("Aucune version de l'applet n'est choisie."));
    if (e.panomode == 1) ouverture_cercle(e, applet);
    else if (e.panomode == 2) ouverture_partielle(e, applet);
    else if (zoom) ouverture_zoom(e, !sous.declarations.isEmpty(), applet);

    // Any other choice leaves the cursor parameter out.
    if (e.choix_curseur == 1) applet << QStringLiteral("<param name=cursor value=\"MOVE\">");
    else if (e.choix_curseur == 2) applet << QStringLiteral("<param name=cursor value=\"CROSSHAIR\">");

    applet << sous.declarations;
    // ouverture_zoom has already written a start line when no sub-applet follows. This condition
    // is the counterpart of the one there: if they stop matching, a zoom page gets two inits
    // parameters or none.
    if (!zoom || !sous.declarations.isEmpty()) applet << sous.ligne_inits;

    for (qsizetype k = 0; k < e.liste_sons.size(); ++k)
        applet << QStringLiteral("<PARAM name=sound") + int_to_str(k) + QStringLiteral(" value=\"") +
                      picture_folder_url(e.sous_dossier_images, e.liste_sons.at(k)) + QStringLiteral("\">");
    if (e.barre_outils) applet << QStringLiteral("<param name=showToolbar value=\"true\">");
    if (e.getview) applet << QStringLiteral("<PARAM name=getview \tvalue=\"getview\">");
    if (e.mousehs) applet << QStringLiteral("<PARAM name=mousehs \tvalue=\"mousehs\">");

    if (e.plan && plan_utilisable(e)) {
        // The two forms are alternatives because they share numbers: the strips take shotspot0 to
        // shotspot2 and the whole plan takes shotspot0. Only the strips fill bandes_plan, and
        // their files have to be saved for these lines to find a picture.
        if (e.mode_quembly) {
            g.bandes_plan = plan_en_bandes(e.nom_tour, e.image_plan.width(), e.image_plan.height(), e.plan_x,
                                           e.plan_y, e.sous_dossier_images);
            for (const bande_plan& b : g.bandes_plan) applet << b.ligne;
        } else {
            applet << QStringLiteral("<PARAM name=shotspot0 value=\"x") + int_to_str(e.plan_x) + QStringLiteral(" y") +
                          int_to_str(e.plan_y) + QStringLiteral(" q i'") +
                          picture_folder_url(e.sous_dossier_images, e.nom_plan) + QStringLiteral("'\">");
        }
    }

    const contexte_hotspot c = contexte_de(e, named_file_of(e));
    for (std::size_t k = 0; k < e.hotspots.size(); ++k)
        applet << QStringLiteral("<Param name=hotspot") + int_to_str(std::int64_t(k)) + QStringLiteral(" value=\"") +
                      valeur_hotspot(e.hotspots[k], c) + QStringLiteral("\">");
    applet << QStringLiteral(" </applet> ");

    // The applet's lines are copied into the page and also stay on their own in lignes_applet, so
    // the element must be complete, closing tag included, before this point.
    page << applet;
    if (e.boutons_javascript) page << e.lignes_formulaire;
    for (const QString& l : e.modele_bas) {
        // The comment and description go just above the line that closes the centred block. The
        // match is case-sensitive, and a bottom template without such a line shows neither.
        if (l.contains(QStringLiteral("/CENTER>"))) page << e.commentaire << e.description;
        page << l;
    }
    // Works on the assembled page because the lines to replace may come from either the top or the
    // bottom template.
    if (e.geolocalisation) ajoute_carte(e, page);
    return g;
}
