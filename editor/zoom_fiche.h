#pragma once
#include "editor/sheet_window.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"

#include <QPointer>
#include <QString>

class GradientPanel;
class QAction;
class QMenuBar;
class QMouseEvent;
class ResizeFrame;
class ScaledPicture;

// The full-resolution zoom sheet: created once at start-up, shown modally by the zoom
// page. Its zone pictures "zoom_zone_b" + index lie at the sheet picture's scale; clicks
// store the zone left behind into its record, and Ok writes every zone back into its
// record and the editor's zone picture.
class Tzoom_fiche : public Form {
    Q_OBJECT
public:
    explicit Tzoom_fiche(QWidget* parent = nullptr);

    QMenuBar* mm1 = nullptr;
    QAction* moinslargeur1 = nullptr;  // "Ok"
    QScrollArea* scroll = nullptr;
    QWidget* PanView = nullptr;        // the picture and the zone pictures
    SheetPicture* image1 = nullptr;
    ResizeFrame* cyszoomResizer1 = nullptr;
    GradientPanel* Panel1 = nullptr;   // the floating tool panel
    Label* lbl1 = nullptr;
    Button* btn1 = nullptr;            // "OK"

    void FormShow(QObject* sender);
    ScaledPicture* ajoute_zoom(int left, int top, int width, int height, int index, const QString& fichier);
    void recree_zoom();
    void supprime_zoom();
    void z_ecran_to_data(int index);
    void zoomDragMouseDown(QObject* sender);
    void Panel1MouseDown(QObject* sender, QMouseEvent* e);
    void Image1MouseUp(QObject* sender, QMouseEvent* e);
    void moinslargeur1Click(QObject* sender);

    // The sheet's zone picture of that index, or nullptr.
    ScaledPicture* zone(int index) const;
    // View pixels per sheet pixel for the picture shown.
    double facteur() const { return facteur_; }

private:
    double facteur_ = 1.0;
    QSize ecran_;
    QPointer<QWidget> courante_;  // the current zone picture
};

extern Tzoom_fiche* zoom_fiche;
