#pragma once
// What both full-resolution sheets are made of: the picture at its own size painted from
// one decoded copy, the panel that holds it and the zones or markers, the sheet's frame,
// the floating tool panel with its OK button, and the "Ok" menu.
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

struct SheetParts {
    QMenuBar* mm1 = nullptr;
    QAction* moinslargeur1 = nullptr;  // "Ok"
    QScrollArea* scroll = nullptr;
    QWidget* PanView = nullptr;        // the picture at its origin, and what lies on it
    SheetPicture* picture = nullptr;
    ResizeFrame* frame = nullptr;      // detached
    GradientPanel* Panel1 = nullptr;   // the floating tool panel, 304 from the left, 24 from the top
    Label* label = nullptr;
    Button* button = nullptr;
};

// Makes the parts on the window, maximised, with the window's screen size kept in screen.
SheetParts build_sheet(Form& window, const SheetNames& names, QSize& screen);

// Shows chemin_image at its own size: false, with the user told why, when its name is
// neither JPEG nor GIF or it cannot be decoded (the picture then keeps what it showed).
bool load_sheet_picture(SheetPicture* picture, QWidget* pan_view);

// A right-button release on the picture brings the tool panel back within one screen.
void bring_tool_panel(QWidget* panel, QMouseEvent* release, const QSize& screen);
