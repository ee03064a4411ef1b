// Page 3 "Hot-spots": the hotspot picture, on which the markers "bouton" + index sit,
// and the hotspot tools.
#include "editor/form1.h"

#include "platform/ui/page_builder.h"
#include "platform/ui/window_drag.h"

using namespace page_builder;

namespace {
constexpr int kPetitPanel2 = 170;
const char* const kPanel2Grand = "grand";
}  // namespace

void TForm1::build_hotspot_page() {
    QWidget* p = tab_hotspot->content();
    p->resize(1260, 720);

    Image1 = at(make<PictureView>(QStringLiteral("Image1"), p), 0, 0, 1260, 420);
    Image1->proportional = true;

    Panel2 = at(make<GradientPanel>(QStringLiteral("Panel2"), p), 0, 430, 1256, 280);
    Button3 = at(make<Button>(QStringLiteral("Button3"), Panel2), 10, 10, 80, 30);
    Button3->setText(QStringLiteral("OK"));
    Label4 = at(make<Label>(QStringLiteral("Label4"), Panel2), 100, 50, 80, 22);
    Label6 = at(make<Label>(QStringLiteral("Label6"), Panel2), 190, 50, 80, 22);
    JvSpeedButton2 = at(make<Button>(QStringLiteral("JvSpeedButton2"), Panel2), 100, 10, 60, 30);
    JvSpeedButton2->setText(QStringLiteral("Clic"));

    JvSpeedButton2->onClick = [this] { JvSpeedButton2Click(JvSpeedButton2); };
    on_mouse_down(Panel2, [this](QMouseEvent* e) { Panel2MouseDown(Panel2, e); });
}

// Completed with the hotspot editing: stores the selected marker's controls into its record.
void TForm1::Button3Click(QObject*) {}

// Completed with the hotspot editing (the resize frame).
void TForm1::supprime_shape() {
    free_numbered(QStringLiteral("bouton"), dernier_hotspot);
    shape_courante = nullptr;
    hotspot_selectionne = nullptr;
}

// Panel2 alternates between the large state (the window's width, a third of its height
// plus 60) and the small one (170 x 170); it starts small.
void TForm1::JvSpeedButton2Click(QObject*) {
    const bool grand = !Panel2->property(kPanel2Grand).toBool();
    Panel2->setProperty(kPanel2Grand, grand);
    if (grand) Panel2->resize(width(), height() / 3 + 60);
    else Panel2->resize(kPetitPanel2, kPetitPanel2);
}

void TForm1::Panel2MouseDown(QObject* sender, QMouseEvent* e) { drag_like_window(sender, e); }
