#pragma once
#include "editor/sheet_window.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"

#include <QImage>
#include <QString>

class GradientPanel;
class ManyShape;
class QAction;
class QMenuBar;
class QMouseEvent;
class ResizeFrame;

// The full-resolution hotspot sheet: created once at start-up, shown modally by the
// hotspot page, which reads its markers back after the close.
class TForm7 : public Form {
    Q_OBJECT
public:
    explicit TForm7(QWidget* parent = nullptr);

    QMenuBar* mm1 = nullptr;
    QAction* moinslargeur1 = nullptr;  // "Ok"
    QScrollArea* scroll = nullptr;
    QWidget* PanView = nullptr;        // the picture and the markers
    SheetPicture* Image1 = nullptr;
    ResizeFrame* cyResizer1 = nullptr; // the sheet's own frame, kept detached
    GradientPanel* Panel1 = nullptr;   // the floating tool panel
    Label* Label1 = nullptr;
    Button* Button2 = nullptr;         // "OK"

    void FormShow(QObject* sender);
    ManyShape* ajoute_shape(int x, int y, int largeur, int hauteur, int index, std::int32_t couleur);
    void recree_shape();
    void supprime_shape();
    void Image1MouseUp(QObject* sender, QMouseEvent* e);
    void Panel1MouseDown(QObject* sender, QMouseEvent* e);
    void Button2Click(QObject* sender);

    // The sheet's marker of that exact name, or nullptr.
    ManyShape* marker(const QString& name) const;
    // View pixels per sheet pixel for the picture shown (echelle_affichage when the sheet
    // shows the view's own picture).
    double facteur() const { return facteur_; }

private:
    double facteur_ = 1.0;
    QSize ecran_;
};

extern TForm7* Form7;
