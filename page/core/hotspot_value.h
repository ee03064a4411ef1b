#pragma once
#include "tour/core/tour_records.h"

#include <QPalette>
#include <QString>
#include <cstdint>

// Colour texts: red, green, blue as two upper-case hexadecimal digits each. A negative
// colour is a system colour (its low byte the index); it is resolved through the palette
// that stands for the system's colours.
std::uint32_t resout_couleur(std::int32_t couleur, const QPalette& systeme);
QString couleur_en_hex(std::int32_t couleur, const QPalette& systeme = QPalette());
QString couleur_en_html(std::int32_t couleur, const QPalette& systeme = QPalette());

// Every "'" as "_", so that a text cannot end a viewer item.
QString remplace_apostrophe(const QString& texte);

// A file path as it stands between the apostrophes of a viewer item: "/" between folders,
// and "%", "'" and '"' percent-encoded, so that the name cannot end the item or the
// attribute and still names the file on disk.
QString chemin_dans_item(const QString& fichier);

// What a hotspot value needs beside its record.
struct contexte_hotspot {
    double echelle_affichage = 0;  // shown width / picture width
    std::int32_t decalage = 0;     // added to horizontal positions
    QString sous_dossier_images;   // "panorama"
    QPalette couleurs_systeme;
};

// The viewer's value for one hotspot. Texts are made safe inside a double-quoted HTML
// attribute: apostrophes become "_", double quotes "&quot;"; picture names go through
// chemin_dans_item so that they still name their files. Throws PlatformError when
// the scale is zero or not finite.
QString valeur_hotspot(const hotspot& h, const contexte_hotspot& c);
