#pragma once
#include "editor/sheet_window.h"
#include "editor/zoom_zones.h"

#include <QPointer>
#include <QString>

class ScaledPicture;

// The full-resolution zoom sheet: created once at start-up, shown modally by the zoom
// page. Its zone pictures "zoom_zone_b" + index lie at the sheet picture's scale; clicks
// store the zone left behind into its record, and Ok writes every zone back into its
// record and the editor's zone picture.
class Tzoom_fiche : public SheetWindow {
    Q_OBJECT
public:
    explicit Tzoom_fiche(QWidget* parent = nullptr);

    SheetPicture* image1 = nullptr;
    ResizeFrame* cyszoomResizer1 = nullptr;
    Label* lbl1 = nullptr;
    Button* btn1 = nullptr;            // "OK"

    void FormShow(QObject* sender);
    ScaledPicture* ajoute_zoom(int left, int top, int width, int height, int index, const QString& fichier);
    void recree_zoom();
    void supprime_zoom();
    void z_ecran_to_data(int index);
    void zoomDragMouseDown(QObject* sender);
    void moinslargeur1Click(QObject* sender);

    // The sheet's zone picture of that index, or nullptr.
    ScaledPicture* zone(int index) const;

    // The zoom page, handed over by the page when it shows the sheet.
    ZoomPageLink page;

private:
    QPointer<QWidget> courante_;  // the current zone picture
};

extern Tzoom_fiche* zoom_fiche;
