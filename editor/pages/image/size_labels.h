#pragma once
// The picture page's size labels, in the language in use: the picture's width and
// height once it is chosen or checked, the panorama's width once it is known, and their
// own texts for a new tour.
#include "editor/form1.h"
#include "lang/run_text.h"

inline void show_picture_size(TForm1& f, int w, int h) {
    show_run_text(f.hauteur, {QStringLiteral("image"), QStringLiteral("hauteur de l'image : %1"), QString::number(h)});
    show_run_text(f.largeur, {QStringLiteral("image"), QStringLiteral("Largeur de l'image : %1"), QString::number(w)});
}

inline void show_panorama_width(TForm1& f, std::int64_t width) {
    show_run_text(f.largeur_pano,
                  {QStringLiteral("panorama"), QStringLiteral("Largeur du panorama : %1"), QString::number(width)});
}

inline void show_no_sizes(TForm1& f) {
    show_run_text(f.largeur, {QString(), QStringLiteral("Largeur")});
    show_run_text(f.hauteur, {QString(), QStringLiteral("Hauteur")});
    show_run_text(f.largeur_pano, {QString(), QStringLiteral("Largeur pano")});
}
