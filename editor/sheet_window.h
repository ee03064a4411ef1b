#pragma once
// What both full-resolution sheets are made of: the picture at its own size painted from
// one decoded copy, the panel that holds it and the zones or markers, the sheet's frame,
// the floating tool panel with its OK button, and the "Ok" menu.
#include "editor/core/sheet_scale.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <functional>

class GradientPanel;
class QAction;
class QMenuBar;
class QMouseEvent;
class ResizeFrame;

// The picture at its own size, painted from one decoded picture, only the exposed area
// at each paint (a pixmap of the whole would double the memory, and X11 refuses pixmaps
// past 32767 pixels).
class SheetPicture : public QWidget {
    Q_OBJECT
public:
    explicit SheetPicture(QWidget* parent = nullptr);
    void setPicture(QImage image);
    const QImage& picture() const { return image_; }
    std::function<void(QMouseEvent*)> onMouseUp;

protected:
    void paintEvent(QPaintEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    QImage image_;
};

struct SheetNames {
    const char* picture;  // the picture view
    const char* frame;    // the sheet's resize frame
    const char* label;    // the tool panel's caption
    const char* button;   // the tool panel's OK
    QSize panel;          // the tool panel's size
};

// A full-resolution sheet window, titled with its name: maximised, the "Ok" menu, the
// picture at its own size on PanView in a scroll area, the sheet's own resize frame
// (detached), and the floating tool panel Panel1 (304 from the left, 24 from the top) with
// its caption and OK button. A press on the panel drags it like a window; a right-button
// release on the picture brings it back within one screen of the click (the screen size
// taken at creation). What lies on the sheet is placed at the sheet picture's scale.
class SheetWindow : public Form {
    Q_OBJECT
public:
    // ok runs for the tool panel's OK and for the "Ok" menu, with the one clicked.
    SheetWindow(const QString& name, const SheetNames& names, std::function<void(QObject*)> ok,
                QWidget* parent = nullptr);

    QMenuBar* mm1 = nullptr;
    QAction* moinslargeur1 = nullptr;  // "Ok"
    QScrollArea* scroll = nullptr;
    QWidget* PanView = nullptr;        // the picture at its origin, and what lies on it
    GradientPanel* Panel1 = nullptr;

    void Panel1MouseDown(QObject* sender, QMouseEvent* e);
    void Image1MouseUp(QObject* sender, QMouseEvent* e);

    // View pixels per sheet pixel for the picture shown (echelle_affichage when the sheet
    // shows the view's own picture).
    double facteur() const { return facteur_; }

protected:
    // Shows chemin_image at its own size and takes its scale: false, with the user told
    // why, when its name is neither JPEG nor GIF or it cannot be decoded (the picture then
    // keeps what it showed, and the scale is the view's).
    bool load_sheet_picture();

    // A control named name on PanView, at the sheet's scale of the editor's bounds, shown.
    template <class T>
    T* place_on_sheet(const QString& name, const QRect& editor) {
        T* c = make<T>(name, PanView);
        c->setGeometry(sheet_bounds(editor, facteur_));
        c->show();
        return c;
    }

    // A closed sheet holds no decoded picture, neither the panorama nor the zones' copies:
    // the panorama alone can take gigabytes, and each show decodes it again.
    void closeEvent(QCloseEvent* e) override;
    void hideEvent(QHideEvent* e) override;

    SheetPicture* sheet_picture_ = nullptr;
    ResizeFrame* sheet_frame_ = nullptr;
    Label* tool_label_ = nullptr;
    Button* tool_button_ = nullptr;

private:
    void release_pictures();

    QSize ecran_;
    double facteur_ = 1.0;
};
