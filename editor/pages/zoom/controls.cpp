// Page 4 "Zones de zoom": the zoom picture, on which the zone pictures "zoom_zone" +
// index sit, and the zone tools on cyAdvPanel1.
#include "editor/pages/zoom/zoom_page.h"

#include "platform/ui/page_builder.h"
#include "platform/ui/resize_frame.h"
#include "platform/ui/window_drag.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMouseEvent>

using namespace page_builder;

namespace {

// The zoom picture keeps the hotspot picture's width, so that both show the working
// picture at echelle_affichage.
class FollowWidth : public QObject {
public:
    // Parented to the follower, so the filter is deleted with it. It sees only later resizes, so
    // the caller has to give the follower its first width itself.
    FollowWidth(QWidget* model, QWidget* follower) : QObject(follower), follower_(follower) {
        model->installEventFilter(this);
    }
    bool eventFilter(QObject* o, QEvent* e) override {
        // Qt sends this event once the size has changed, so width() is already the new one.
        if (e->type() == QEvent::Resize) follower_->resize(static_cast<QWidget*>(o)->width(), follower_->height());
        return false;
    }

private:
    QWidget* follower_;
};

}  // namespace

// Image1 must already exist, as its width is read and watched here.
void TForm1::build_zoom_page() {
    QWidget* p = zoom_zone->content();
    p->resize(1260, 720);

    // Zones lie in view pixels: the view shows the picture at exactly echelle_affichage,
    // as tall as the scaled picture (the page scrolls), never letterboxed.
    JvImage5 = at(make<PictureView>(QStringLiteral("JvImage5"), p), 0, 0, Image1->width(), 420);
    JvImage5->proportional = true;
    JvImage5->setFitWidth(true);
    new FollowWidth(Image1, JvImage5);

    // Shares the parent of the zone pictures, so that frame and zones use the same coordinates. It
    // stays detached until a zone is added or selected.
    cysResizer1 = make<ResizeFrame>(QStringLiteral("cysResizer1"), p);
    cysResizer1->detach();

    cyAdvPanel1 = at(make<QFrame>(QStringLiteral("cyAdvPanel1"), p), 10, 440, 620, 150);
    cyAdvPanel1->setFrameShape(QFrame::Panel);
    cyAdvPanel1->setFrameShadow(QFrame::Raised);
    cyAdvPanel1->setAutoFillBackground(true);
    auto button = [&](Button*& b, const char* name, QWidget* parent, const QString& text, int x, int y, int w) {
        b = at(make<Button>(QString::fromLatin1(name), parent), x, y, w, 28);
        b->setText(text);
    };
    auto label = [&](Label*& l, const char* name, const QString& text, int x, int y, int w) {
        l = at(make<Label>(QString::fromLatin1(name), cyAdvPanel1), x, y, w, 22);
        l->setText(text);
    };
    button(JvSwitch2, "JvSwitch2", cyAdvPanel1, QStringLiteral("Ajouter"), 10, 10, 80);
    // Stays down after a click: JvImage5MouseDown adds a zone only while it is checked, then
    // unchecks it.
    JvSwitch2->setCheckable(true);
    edt1 = at(make<Edit>(QStringLiteral("edt1"), cyAdvPanel1), 100, 10, 220, 26);
    button(btn2, "btn2", cyAdvPanel1, QStringLiteral("Image"), 326, 10, 70);
    label(lbl2, "lbl2", QStringLiteral("Rotation"), 410, 12, 70);
    JvSpinEdit3 = at(make<SpinEdit>(QStringLiteral("JvSpinEdit3"), cyAdvPanel1), 484, 10, 70, 26);
    JvSpinEdit3->setRange(0, 360);

    label(lbl3, "lbl3", QStringLiteral("Cx ="), 10, 50, 40);
    label(cx_label, "cx_label", QStringLiteral("cx_"), 52, 50, 60);
    label(lbl4, "lbl4", QStringLiteral("Cy ="), 120, 50, 40);
    label(Cy_label, "Cy_label", QStringLiteral("Cy_"), 162, 50, 60);
    label(lbl5, "lbl5", QStringLiteral("Tilt"), 230, 50, 36);
    label(tilt_label, "tilt_label", QStringLiteral("tilt_"), 268, 50, 70);
    label(lbl6, "lbl6", QStringLiteral("Pan"), 346, 50, 36);
    label(pan_label, "pan_label", QStringLiteral("pan_"), 384, 50, 70);
    label(lbl7, "lbl7", QStringLiteral("Fov"), 462, 50, 36);
    label(fov_label, "fov_label", QStringLiteral("fov_"), 500, 50, 70);

    button(btn4, "btn4", cyAdvPanel1, QStringLiteral("Ajuster dans l'image en pleine résolution"), 10, 110, 300);
    // The three buttons inside the panel's frame, which would cut them.
    pnl1 = at(make<Panel>(QStringLiteral("pnl1"), cyAdvPanel1), 10, 78, 172, 30);
    button(btn3, "btn3", pnl1, QStringLiteral("-"), 3, 1, 40);
    btn3->setToolTip(QStringLiteral("Supprime la zone courante"));
    button(btn5, "btn5", pnl1, QStringLiteral("<<"), 49, 1, 56);
    button(btn6, "btn6", pnl1, QStringLiteral(">>"), 111, 1, 56);
    // A picture scaled taller than 440 reaches under this panel, which has to stay on top to be
    // usable; ajoute_zoom_zone stacks new zones beneath it.
    cyAdvPanel1->raise();

    // The click is in JvImage5's coordinates and is used unchanged to place a zone on the page
    // content, which holds only while the picture lies at 0, 0.
    on_mouse_down(JvImage5, [this](QMouseEvent* e) { JvImage5MouseDown(JvImage5, e->pos().x(), e->pos().y()); });
    on_mouse_down(cyAdvPanel1, [this](QMouseEvent* e) { begin_window_drag(cyAdvPanel1, cyAdvPanel1, e); });
    JvSwitch2->onClick = [this] { JvSwitch2Click(JvSwitch2); };
    btn2->onClick = [this] { btn2Click(btn2); };
    btn3->onClick = [this] { btn3Click(btn3); };
    btn4->onClick = [this] { btn4Click(btn4); };
    btn5->onClick = [this] { btn5Click(btn5); };
    btn6->onClick = [this] { btn6Click(btn6); };
    // Runs before the change, with the bounds by reference, so the handler can set the height from
    // the width; onBoundsChange then refreshes the view labels.
    cysResizer1->beforeBoundsChange = [this](QWidget* c, QRect& b) { return cysResizer1BeforeBoundsRectChange(c, b); };
    cysResizer1->onBoundsChange = [this](QWidget* c) { cysResizer1BoundsRectChange(c); };
}

void TForm1::montre_image_zoom(const QImage& picture) {
    // Qt holds back resize events for a hidden widget until it is shown, so the width is read from
    // Image1 here rather than left to FollowWidth.
    JvImage5->setGeometry(0, 0, Image1->width(), JvImage5->height());
    JvImage5->setPicture(picture);
    JvImage5->setVisible(true);
}

// The selected zone's place goes into its record once the page is laid out.
void TForm1::enter_zoom_page() {
    // Pending layout events run first, or geometry() could still be the old one. Other handlers
    // may run too, so the selection is tested afterwards.
    QCoreApplication::processEvents();
    // The store also takes edt1 and the rotation, so both must be showing the selected zone.
    if (zone_selectionnee && num_zoom_courant() >= 0) z_ecran_to_data(num_zoom_courant());
}
