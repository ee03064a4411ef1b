#pragma once
#include "page/core/hotspot_value.h"
#include "page/core/page_input.h"
#include "page/core/plan_strips.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

// The pan extent after an export, from the pan limits' texts. Throws PlatformError when
// either is not a whole number.
int recalcule_angle(const QString& panmin, const QString& panmax, int angle);

// Where a partial panorama's picture starts in the full circle of pwidth pixels that the
// viewer builds: the x of its first strip.
std::int64_t decalage_bandes(std::int64_t pwidth, std::int64_t largeur_image);

// The plan can be shown: a plan name and a picture with pixels.
bool plan_utilisable(const entree_page& e);

struct page_generee {
    QStringList lignes_page;
    QStringList lignes_applet;
    std::vector<bande_plan> bandes_plan;  // strips to write beside the page
};

// The page's lines. Throws PlatformError for a map position that is not numeric, a map
// template line that is missing, an unusable scale with hotspots, no applet version, or
// zoom zones without a picture.
page_generee genere_page(const entree_page& e);

// A partial panorama's strips as the viewer places them in the full panorama: the file
// as the page names it and its left edge. Throws PlatformError for fewer than one strip.
struct bande_panorama {
    QString fichier;   // URL path in the picture sub-folder
    std::int64_t x = 0;
};
std::vector<bande_panorama> bandes_panorama(const entree_page& e);

// The hotspot context of the tour, for a page that names `named`.
contexte_hotspot contexte_de(const entree_page& e, NamedFile named);

// The file the page names for the panorama.
NamedFile named_file_of(const entree_page& e);
