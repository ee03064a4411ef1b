/*
 * Builds the list of local files that a tour needs online, and marks those that are not on disk.
 * upload_list writes the first lines by position, then the panorama lines by kind of view, then
 * further names through a lambda that filters and removes duplicates. The picture names of
 * hotspots and zones come from hotspot_pictures and zone_pictures, which copy them unfiltered.
 * mark_missing and upload_line_path are inverse steps around one prefix, so a shown list can be
 * marked again or turned back into paths.
 */
#include "publish/core/upload_list.h"

#include "page/core/plan_strips.h"
#include "tour/core/tour_text.h"
#include "platform/core/paths.h"

#include <QFileInfo>

namespace {

// Indexed by choix_applet, so the order is part of the meaning: 0 gives "ptviewer28.jar", 3 gives
// "ptviewer254.jar". A new entry also needs the bound of 5 in upload_list changed.
const char* const kJars[] = {"ptviewer28.jar", "ptviewer21.jar", "ptviewer25.jar", "ptviewer254.jar",
                             "ptviewer31.jar"};

// A name that stays inside the folder it is joined to.
bool stays_inside(const QString& name) {
    // Slashes are unified first so that the split sees each part. "a/b.jpg" and "..b.jpg" pass;
    // "a/../b.jpg" is refused, although it would end inside, because any ".." part is enough.
    const QString n = to_slashes(name);
    if (n.isEmpty() || n.startsWith(u'/')) return false;
    for (const QString& part : n.split(u'/'))
        if (part == QLatin1String("..")) return false;
    return true;
}

}  // namespace

QStringList upload_list(const UploadTour& t) {
    QStringList lines;
    const QString& w = t.dossier_travail;
    // Lines are placed by position: a missing version keeps its place as an empty line.
    lines << (t.choix_applet >= 0 && t.choix_applet < 5 ? join_path(w, QLatin1String(kJars[t.choix_applet])) : QString());
    lines << join_path(t.dossier_page, nom_fichier_tour(t.nom_tour) + ".htm");  // as the export names it
    lines << join_path(w, "images", t.image_attente);
    lines << join_path(w, "images", "control.gif");
    lines << join_path(w, "images", "compass.gif");

    const QString panorama = panorama_folder(w);
    switch (t.genre) {
    case 0: {
        const bool ptv = t.avec_ptv && !t.nom_ptv.isEmpty() &&
                         QFileInfo(join_path(panorama, t.nom_ptv)).isFile();
        lines << join_path(panorama, ptv ? t.nom_ptv : t.image);
        break;
    }
    case 1:
        // Strips are numbered from 1, the number put before the picture's file name: nb_roi 3 with
        // "pano.jpg" gives "1pano.jpg", "2pano.jpg" and "3pano.jpg". With nb_roi 0 there is no
        // line.
        for (int k = 1; k <= t.nb_roi; ++k)
            lines << join_path(panorama, QString::number(k) + file_name_part(t.image));
        break;
    case 2:
        lines << join_path(panorama, t.image);
        break;
    default:
        break;
    }

    // The duplicate test looks at the whole list, the lines placed by position included, so a
    // hotspot that links to the panorama's own picture adds nothing. Paths are compared as exact
    // text, case included.
    auto add = [&lines](const QString& folder, const QString& name) {
        if (!stays_inside(name)) return;
        const QString path = join_path(folder, name);
        if (!lines.contains(path)) lines << path;
    };
    for (const QString& s : t.sons) add(panorama, s);
    for (const QString& p : t.images_hotspots) add(panorama, p);
    if (t.plan && !t.nom_plan.isEmpty() && t.largeur_plan > 0 && t.hauteur_plan > 0) {
        if (t.plan_en_bandes) {
            // The strips the export writes, named as the page names them.
            for (const bande_plan& b : plan_en_bandes(t.nom_tour, t.largeur_plan, t.hauteur_plan, 0, 0, kPanoramaFolder))
                add(panorama, b.fichier);
        } else {
            add(panorama, t.nom_plan);
        }
    }
    // Zone pictures are joined to the working folder itself, not to "panorama" as the names above
    // are.
    for (const QString& z : t.fichiers_zones) add(w, z);
    if (t.boussole && t.image_boussole != QLatin1String("compass.gif")) add(join_path(w, "images"), t.image_boussole);
    return lines;
}

namespace {

// Written by missing_file_line and recognised by upload_line_path: both must use the same text, or
// a marked line would be taken for a path.
const QString kMissing = QStringLiteral("Fichier manquant : ");

}  // namespace

QString missing_file_line(const QString& path) { return kMissing + path; }

QString upload_line_path(const QString& line) { return line.startsWith(kMissing) ? line.mid(kMissing.size()) : line; }

bool is_file_on_disk(const QString& path) { return !path.isEmpty() && QFileInfo(path).isFile(); }

QStringList mark_missing(const QStringList& lines) {
    QStringList shown;
    for (const QString& line : lines) {
        // The old mark is taken off before the disk is asked, so marks do not pile up, and a file
        // that has appeared since loses its mark.
        const QString path = upload_line_path(line);
        shown << (path.isEmpty() || is_file_on_disk(path) ? path : missing_file_line(path));
    }
    return shown;
}

// A hotspot can give two names, one or none, according to its two types. Empty names and
// duplicates are kept here; upload_list drops them when it adds the names.
QStringList hotspot_pictures(const table_hotspots_t& table, int dernier_hotspot) {
    QStringList names;
    for (int k = 0; k < used_count(dernier_hotspot); ++k) {
        if (table[k].type_info == 1) names << table[k].texte_info;
        if (table[k].type_lien == 1) names << table[k].lien;
    }
    return names;
}

QStringList zone_pictures(const zones_zoom_t& zones, int derniere_zone) {
    QStringList names;
    for (int k = 0; k < used_count(derniere_zone); ++k) names << zones[k].fichier;
    return names;
}
