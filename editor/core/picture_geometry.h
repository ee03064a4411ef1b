#pragma once
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

// Pure arithmetic of the picture page: panorama kind, extent, the checks of
// "Valider les choix", the memory estimate and the full panorama's width and offset.
// Sizes and memory figures are 64-bit so that nothing wraps on a widened picture.

// What the kind handler does for an item of RadioGroup1 (-1: none).
struct KindChoice {
    int panomode = -1;
    bool sets_limits = false;       // Edit10/Edit11 take panmin/panmax
    QString panmin, panmax;
    std::optional<bool> read_only;  // new read-only state of Edit10/Edit11, when it changes
};
KindChoice kind_for_item(int item, int extent);

// The extent handler: half = trunc(v / 2); limits -half and half, Edit24 shows 2 * half.
struct ExtentLimits {
    int panmin = 0, panmax = 0, shown = 0;
};
ExtentLimits extent_limits(int extent);

// Item of RadioGroup1 for an extent read from a stitcher project: 360° or partial.
int kind_item_for_extent(int extent);

// The checks of "Valider les choix" in order; the first failing one's message, or empty.
struct PictureChecks {
    QString dossier_travail;
    QString image_source;
    int panomode = -1;
    int extent = 360;          // JvSpinEdit1
    int kind_item = -1;        // RadioGroup1
    bool use_ptv = true;       // CheckBox15
    bool ptv_exists = false;   // the tiled file at ptv_lookup_path
};
QString check_picture_choices(const PictureChecks& checks);

// dossier_travail + "/panorama/" + base of the picture's file name + ".ptv".
QString ptv_lookup_path(const QString& dossier_travail, const QString& nom_fichier_image);

// The applet window's memory, (width * height * 4) div 1024 KB. Throws the conversion
// error (PlatformError) naming the first text that is not a 32-bit whole number, so that
// a caller changes nothing before it.
std::int64_t applet_memory_kb(const QString& width_text, const QString& height_text);

// The memory rows, in KB, as they stand once the checks are done.
struct MemoryEstimate {
    std::int64_t panorama = 0;  // Edit26
    std::int64_t loading = 0;   // Edit29
    std::int64_t window = 0;    // Edit27
    std::int64_t total = 0;     // Edit28
};
MemoryEstimate memory_estimate(std::int64_t w, std::int64_t h, std::int64_t applet_kb, int panomode, int angle);

// Width of the full circle and the offset of the picture inside it.
struct PanoramaGeometry {
    std::int64_t pwidth = 0;                   // trunc(w * 360 / angle)
    std::int64_t decalage = 0;                 // partial: Round((w / angle * 360 - w) / 2); else 0
    std::optional<std::int64_t> largeur_pano;  // shown in "Largeur du panorama : "; not for a zoom
    bool memory_warning = false;               // pwidth above 26 000
};
PanoramaGeometry panorama_geometry(std::int64_t w, int angle, int panomode);

extern const char* const kMessageMemoireJava;  // the warning of a very wide panorama

// Deletes entry `selected` of the sound list; false (and nothing changed) when none is
// selected. nb_son becomes the number left - 1.
bool remove_sound(QStringList& liste_sons, int selected, int* nb_son);
