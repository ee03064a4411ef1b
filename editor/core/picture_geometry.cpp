/*
 * Works out what the picture page shows and checks, from plain values and without touching a
 * control. The kind of panorama chosen gives panomode (1 full, 2 partial, 3 zoom), and that number
 * then selects the branch in the checks, the memory estimate and the geometry. applet_memory_kb
 * turns the window's size texts into the figure that memory_estimate takes as applet_kb.
 */
#include "editor/core/picture_geometry.h"

#include "platform/core/errors.h"
#include "platform/core/numbers.h"
#include "platform/core/paths.h"
#include "tour/core/tour_text.h"

#include <algorithm>

const char* const kMessageMemoireJava =
    "Image  dépassant peut-être la mémoire disponible pour une configuration standard de Java";

// panomode is the item plus one; an unknown item leaves the defaults, with panomode at -1.
// read_only stays unset for item 2, which tells the caller to leave the fields' state alone,
// whereas false would unlock them.
KindChoice kind_for_item(int item, int extent) {
    KindChoice k;
    switch (item) {
    case 0:
        k.panomode = 1;
        k.sets_limits = true;
        if (extent == 360) {
            k.panmin = QStringLiteral("-180");
            k.panmax = QStringLiteral("180");
        } else {
            const ExtentLimits l = extent_limits(extent);
            k.panmin = int_to_str(l.panmin);
            k.panmax = int_to_str(l.panmax);
        }
        k.read_only = false;
        break;
    case 1:
        k.panomode = 2;
        k.read_only = true;
        break;
    case 2:
        k.panomode = 3;
        break;
    default:
        break;
    }
    return k;
}

ExtentLimits extent_limits(int extent) {
    const int half = extent / 2;  // C++ division truncates toward zero
    // An odd extent loses a degree so that the limits stay symmetric: 121 gives -60, 60 and 120.
    return {-half, half, 2 * half};
}

int kind_item_for_extent(int extent) { return extent == 360 ? 0 : 1; }

QString ptv_lookup_path(const QString& dossier_travail, const QString& nom_fichier_image) {
    return join_path(panorama_folder(dossier_travail), name_base(nom_fichier_image) + QStringLiteral(".ptv"));
}

QString check_picture_choices(const PictureChecks& c) {
    if (c.dossier_travail.isEmpty()) return kMessageNoWorkingFolder;
    if (c.image_source.isEmpty()) return QStringLiteral("Il faut choisir l'image source avant toute chose");
    if (c.panomode == -1)
        return QStringLiteral("Il faut choisir le type de panorama et si nécessaire indiquer son étendue angulaire");
    if (c.panomode == 2 && c.extent == 360) return QStringLiteral("Il faut modifier l'étendue angulaire du panorama partiel");
    // The .ptv file matters just for item 0 with tiling asked for; other kinds pass without it.
    if (c.kind_item == 0 && c.use_ptv && !c.ptv_exists) return QStringLiteral("Il faut  créer le fichier .ptv maintenant");
    return QString();
}

std::int64_t applet_memory_kb(const QString& width_text, const QString& height_text) {
    // Two 32-bit factors and 4 fit in 64 bits but for the extremes, which are refused.
    const std::int64_t w = int_from_text(width_text), h = int_from_text(height_text);
    std::int64_t bytes = 0;
    if (__builtin_mul_overflow(w * h, 4, &bytes))
        throw PlatformError(QStringLiteral("'%1' n'est pas une valeur entière correcte").arg(height_text));
    return div_trunc(bytes, 1024);
}

// Four bytes a pixel, before any division. A 4000 by 1000 picture has m = 16000000, so loading is
// 31250 KB. As a partial panorama of 180 degrees it also needs 31250 KB for the full circle, and
// with a 1200 KB window the total is 32450.
MemoryEstimate memory_estimate(std::int64_t w, std::int64_t h, std::int64_t applet_kb, int panomode, int angle) {
    angle = std::max(angle, 1);  // the extent control starts at 1
    const std::int64_t m = w * h * 4;
    MemoryEstimate e;
    e.window = applet_kb;
    e.loading = div_trunc(2 * m, 1024);
    // For a zoom p stays 0, so its panorama row is 0 while the total still counts the picture's
    // own bytes.
    const std::int64_t p = panomode == 2 ? div_trunc(div_trunc(m * 360, angle), 1024) : 0;
    switch (panomode) {
    case 1:
        e.panorama = div_trunc(m, 1024);
        e.total = div_trunc(applet_kb * 1024 + m, 1024);
        break;
    case 2:
        e.panorama = p;
        e.total = p + applet_kb;
        break;
    default:
        e.panorama = p;
        e.total = div_trunc(applet_kb * 1024 + m, 1024);
        break;
    }
    return e;
}

PanoramaGeometry panorama_geometry(std::int64_t w, int angle, int panomode) {
    // Keeps the divisions below from meeting a zero angle.
    angle = std::max(angle, 1);
    PanoramaGeometry g;
    g.pwidth = div_trunc(w * 360, angle);
    if (panomode == 1) g.largeur_pano = g.pwidth;
    if (panomode == 2) {
        // (w / angle * 360 - w) / 2, exactly.
        g.decalage = div_round_half_even(w * (360 - angle), 2 * static_cast<std::int64_t>(angle));
        g.largeur_pano = g.pwidth;
    }
    g.memory_warning = g.pwidth > 26000;
    return g;
}

bool remove_sound(QStringList& liste_sons, int selected, int* nb_son) {
    if (selected < 0 || selected >= liste_sons.size()) return false;
    liste_sons.removeAt(selected);
    // The count left minus one is the last valid index, so it becomes -1 when the list empties. A
    // null nb_son is allowed.
    if (nb_son) *nb_son = static_cast<int>(liste_sons.size()) - 1;
    return true;
}
