#pragma once
#include "editor/sheet_window.h"

#include <QString>

#include <functional>

class ManyShape;

// The full-resolution hotspot sheet: created once at start-up, shown modally by the
// hotspot page, which reads its markers back after the close.
class TForm7 : public SheetWindow {
    Q_OBJECT
public:
    explicit TForm7(QWidget* parent = nullptr);

    SheetPicture* Image1 = nullptr;
    ResizeFrame* cyResizer1 = nullptr; // the sheet's own frame, kept detached
    Label* Label1 = nullptr;
    Button* Button2 = nullptr;         // "OK"

    void FormShow(QObject* sender);
    ManyShape* ajoute_shape(int x, int y, int largeur, int hauteur, int index, std::int32_t couleur);
    void recree_shape();
    void supprime_shape();
    void Button2Click(QObject* sender);

    // The sheet's marker of that exact name, or nullptr.
    ManyShape* marker(const QString& name) const;

    // What a press on a marker runs: the hotspot page hands over its selection handler
    // when it shows the sheet, so that the sheet knows no page.
    std::function<void(QObject*)> marker_pressed;
};

extern TForm7* Form7;
