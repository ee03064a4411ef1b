/*
 * Copies a tour's values into the page input, field by field, and reads the loosely typed options
 * through one helper with a default for each. Fields not assigned here keep the initial values of
 * entree_page.
 */
#include "page/core/page_input.h"

#include <variant>

namespace {

// The option of that key, or otherwise when the values do not hold it as a T.
template <class T>
T option(const TourOptions& options, const char* key, T otherwise) {
    const auto it = options.find(QLatin1String(key));
    if (it == options.end()) return otherwise;
    // get_if gives null when the value holds another type, so a number stored under a bool's key
    // is not converted: the default is used.
    const T* value = std::get_if<T>(&it->second);
    return value ? *value : otherwise;
}

}  // namespace

entree_page page_input_from_tour(const valeurs_tour& v) {
    entree_page e;
    e.nom_tour = v.nom;
    e.largeur_applet = v.largeur;
    e.hauteur_applet = v.hauteur;
    e.vitesse_auto = v.auto_rotation;
    e.pan = v.inipan;
    e.tilt = v.tilt;
    e.tiltmin = v.tiltmin;
    e.tiltmax = v.tiltmax;
    e.fov = v.fov;
    e.fovmin = v.fovmin;
    e.fovmax = v.fovmax;
    e.panmin = v.panmin;
    e.panmax = v.panmax;
    e.nom_image = v.image;
    e.titre = v.title;
    e.commentaire = v.comment;
    e.description = v.description;
    e.latitude = v.latitude;
    e.longitude = v.longitude;
    e.geolocalisation = v.geocoder;

    // The default's type also selects the type looked for: false reads a bool, 0 an int.
    e.image_attente_active = option(v.options, "attente_active", false);
    e.image_attente = option(v.options, "image_attente", QString());
    e.choix_curseur = option(v.options, "curseur", 0);
    e.utilise_ptv = option(v.options, "avec_ptv", false);
    e.barre_outils = option(v.options, "barre_outils", false);
    e.boutons_javascript = option(v.options, "boutons_javascript", false);
    // Each box adds the parameter that its caption names.
    e.getview = option(v.options, "getview", false);
    e.mousehs = option(v.options, "mousehs", false);

    e.sous_applets.boussole = v.boussole;
    e.sous_applets.fichier_boussole = v.compass_file;
    e.sous_applets.boussole_x = v.compass_x;
    e.sous_applets.boussole_y = v.compass_y;
    e.sous_applets.boussole_pan = v.compass_pan;
    e.sous_applets.zones = v.zones;

    e.pwidth = v.pwidth;
    e.liste_sons = v.sons;
    e.nom_plan = v.nom_plan;
    e.plan_x = v.plan_x;
    e.plan_y = v.plan_y;
    // The display scale is still 0 at this point, and valeur_hotspot throws on 0, so it must be
    // set before these are written to a page.
    e.hotspots = v.hotspots;
    return e;
}
