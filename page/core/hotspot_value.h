#pragma once
#include "page/core/named_file.h"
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

// A file of the picture sub-folder as the page names it for the viewer: a URL path
// (url_path), so that any name, blanks, accents and apostrophes included, reaches its
// file on a web server and cannot end a viewer item or an attribute.
QString picture_folder_url(const QString& sous_dossier_images, const QString& fichier);

// What a hotspot value needs beside its record.
struct contexte_hotspot {
    double echelle_affichage = 0;  // shown width / picture width
    std::int32_t decalage = 0;     // added to horizontal positions
    QString sous_dossier_images;   // "panorama"
    QPalette couleurs_systeme;
    FileScale file_scale;          // working-picture pixels to pixels of the file named
};

// The viewer's value for one hotspot. Texts are made safe inside a double-quoted HTML
// attribute: in names, labels and commands apostrophes become "_" and double quotes
// "&quot;"; picture names are written as URL paths and a web link has its "'" and '"'
// percent-encoded, so that both still lead where they did. Throws PlatformError when
// the scale is zero or not finite.
QString valeur_hotspot(const hotspot& h, const contexte_hotspot& c);
