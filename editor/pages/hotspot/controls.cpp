// Page 3 "Hot-spots": the hotspot picture, on which the markers "bouton" + index sit, and
// the hotspot tools on Panel2; the controls as plain values for the store and show steps.
#include "editor/pages/hotspot/hotspot_page.h"

#include "platform/ui/control_events.h"
#include "platform/ui/page_builder.h"
#include "platform/ui/window_drag.h"

#include <QMouseEvent>

using namespace page_builder;

// The colour that clear_hotspot_controls gives back to the page when it empties the controls.
std::int32_t couleur_hotspot = 0x0000FF;

namespace {
constexpr int kPetitPanel2 = 170;
const char* const kPanel2Grand = "grand";

// The page grows with the picture, so that a tall picture scrolls instead of being cut.
class GrowWithPicture : public QObject {
public:
    using QObject::QObject;
    // Watches the picture view for a change of size. The watched object must be a widget that has
    // a parent, as neither the cast nor the parent is checked.
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Resize) {
            auto* view = static_cast<QWidget*>(o);
            QWidget* page = view->parentWidget();
            const QRect g = view->geometry();
            // QRect::right() and bottom() name the last pixel inside, hence the + 1: a view at 0
            // and 900 high has bottom 899 and needs a page of 900. The page takes the larger of
            // the two sizes, so it grows for a tall picture and does not shrink again for a small
            // one.
            page->resize(std::max(page->width(), g.right() + 1), std::max(page->height(), g.bottom() + 1));
        }
        // False lets the view go on to handle the event itself.
        return false;
    }
};

// A kind chooser of the page: a radio group at its place, with its title, items and
// columns.
struct MakeKinds {
    TForm1& f;
    void operator()(RadioGroup*& g, const char* name, QWidget* parent, const QRect& r, const QString& caption_text,
                    const QStringList& items, int columns) const {
        // g is a reference to the form's own pointer, so the new group is stored in the member
        // that the caller names.
        g = at(f.make<RadioGroup>(QString::fromLatin1(name), parent), r.x(), r.y(), r.width(), r.height());
        g->setTitle(caption_text);
        g->setItems(items);
        g->setColumns(columns);
    }
};
}  // namespace

namespace hotspot_page {

bool showing_record = false;
int remembered_index = -1;

namespace {

// Each control of the page beside the value it holds.
template <class Control, class Value>
struct Field {
    // Pointers to members, not to objects: one constant table serves whichever form and record are
    // passed in, and can be built before any control exists.
    Control* TForm1::*control;
    Value HotspotControls::*value;
};
// read_controls and write_controls both walk these tables. A control added here, with its field in
// HotspotControls, is covered in both directions at once; one left out is neither stored nor
// shown.
const Field<Edit, QString> kEdits[] = {
    {&TForm1::Edit1, &HotspotControls::Edit1},   {&TForm1::Edit2, &HotspotControls::Edit2},
    {&TForm1::Edit3, &HotspotControls::Edit3},   {&TForm1::Edit12, &HotspotControls::Edit12},
    {&TForm1::Edit13, &HotspotControls::Edit13}, {&TForm1::Edit14, &HotspotControls::Edit14},
    {&TForm1::Edit15, &HotspotControls::Edit15},
};
const Field<RadioGroup, int> kGroups[] = {
    {&TForm1::RadioGroup2, &HotspotControls::RadioGroup2},
    {&TForm1::RadioGroup3, &HotspotControls::RadioGroup3},
    {&TForm1::RadioGroup4, &HotspotControls::RadioGroup4},
    {&TForm1::RadioGroup5, &HotspotControls::RadioGroup5},
};
const Field<CheckBox, bool> kBoxes[] = {
    {&TForm1::CheckBox1, &HotspotControls::CheckBox1}, {&TForm1::CheckBox3, &HotspotControls::CheckBox3},
    {&TForm1::CheckBox4, &HotspotControls::CheckBox4}, {&TForm1::CheckBox5, &HotspotControls::CheckBox5},
    {&TForm1::CheckBox7, &HotspotControls::CheckBox7}, {&TForm1::CheckBox14, &HotspotControls::CheckBox14},
};

}  // namespace

// Takes a snapshot of the page as plain values, without changing a control. The controls must all
// have been built, since each pointer in the tables is followed unchecked.
HotspotControls read_controls(const TForm1& f) {
    HotspotControls c;
    for (const auto& e : kEdits) c.*e.value = (f.*e.control)->text();
    for (const auto& g : kGroups) c.*g.value = (f.*g.control)->itemIndex();
    for (const auto& b : kBoxes) c.*b.value = (f.*b.control)->isChecked();
    // The colour is kept as a number in a property of the button. The palette holds just the drawn
    // form of it, so the number is not read back from there.
    c.couleur = f.JvHTButton1->property("couleur").toInt();
    return c;
}

// In the order of the fields: the edits first, then the kinds, then the boxes.
void write_controls(TForm1& f, const HotspotControls& c) {
    // An edit that already holds the text is left alone, as is a box in the right state further
    // down: no change of text, cursor or state comes from writing the same record twice. The
    // groups are set without that test.
    for (const auto& e : kEdits)
        if ((f.*e.control)->text() != c.*e.value) (f.*e.control)->setText(c.*e.value);
    for (const auto& g : kGroups) (f.*g.control)->setItemIndex(c.*g.value);
    for (const auto& b : kBoxes)
        if ((f.*b.control)->isChecked() != c.*b.value) (f.*b.control)->setChecked(c.*b.value);
    f.JvHTButton1->setProperty("couleur", c.couleur);
    // Works on a copy of the palette; the button shows the new colour once setPalette has handed
    // it back.
    QPalette p = f.JvHTButton1->palette();
    p.setColor(QPalette::ButtonText, drawn_colour(c.couleur));
    f.JvHTButton1->setPalette(p);
}

// kind is the item index of RadioGroup2: 0 a command, 1 an image, 2 a web page. The three panels
// lie on the same rectangle of panel_u, so at most one may be visible. Another value, such as -1
// for no choice, hides them all.
void show_link_panel(TForm1& f, int kind) {
    f.Panel9->setVisible(kind == 2);
    f.Panel10->setVisible(kind == 0);
    f.Panel8->setVisible(kind == 1);
}

// The same for RadioGroup4 and the panels of panel_i: 0 the label's text, 1 the image, 2 the
// command.
void show_info_panel(TForm1& f, int kind) {
    f.Panel6->setVisible(kind == 0);
    f.Panel4->setVisible(kind == 1);
    f.Panel3->setVisible(kind == 2);
}

}  // namespace hotspot_page

// The order of the steps matters: the panels are children of the Panel2 made with the tools, the
// clearing needs every control of the tables, and the handlers come last.
void TForm1::build_hotspot_page() {
    QWidget* p = tab_hotspot->content();
    p->resize(1260, 720);

    // Markers lie in view pixels: the view shows the picture at exactly echelle_affichage,
    // as tall as the scaled picture (the page scrolls), never letterboxed.
    Image1 = at(make<PictureView>(QStringLiteral("Image1"), p), 0, 0, 1260, 420);
    Image1->proportional = true;
    Image1->setFitWidth(true);
    // The filter is a child of the view it watches, so it is deleted along with it.
    Image1->installEventFilter(new GrowWithPicture(Image1));

    build_hotspot_tools(p);
    build_hotspot_panels();

    Memo1 = at(make<Memo>(QStringLiteral("Memo1"), p), 10, 440, 300, 120);
    Memo1->setVisible(false);

    // After both builders, as write_controls follows the pointers of all the controls in the
    // tables. Before the wiring, so that emptying the page does not set off the handlers attached
    // there.
    clear_hotspot_controls();
    wire_hotspot_page();
}

// Panel2: the buttons, the marker's name and size, the shape and the parameters' boxes.
void TForm1::build_hotspot_tools(QWidget* p) {
    Panel2 = at(make<GradientPanel>(QStringLiteral("Panel2"), p), 0, 430, 1256, 280);
    // One row of buttons, all at height 10 and 30 tall; the calls give the left edge and the
    // width. b refers to the form's member, which receives the new button.
    auto button = [&](Button*& b, const char* name, const QString& text, int x, int w) {
        b = at(make<Button>(QString::fromLatin1(name), Panel2), x, 10, w, 30);
        b->setText(text);
    };
    button(Button3, "Button3", QStringLiteral("OK"), 10, 80);
    button(JvSpeedButton2, "JvSpeedButton2", QStringLiteral("Clic"), 100, 60);
    button(Button2, "Button2", QStringLiteral("+"), 170, 30);
    button(Button4, "Button4", QStringLiteral("-"), 205, 30);
    button(B_arriere, "B_arriere", QStringLiteral("<<"), 240, 40);
    button(B_avant, "B_avant", QStringLiteral(">>"), 285, 40);
    button(JvSwitch1, "JvSwitch1", QStringLiteral("Ajouter"), 330, 80);
    // Makes the button stay down when clicked, so its checked state can serve as a mode.
    // clear_hotspot_controls releases it.
    JvSwitch1->setCheckable(true);
    button(JvHTButton1, "JvHTButton1", QStringLiteral("couleur du hotspot"), 415, 140);
    button(Button8, "Button8", QStringLiteral("Tout déselectionner"), 560, 150);
    button(Button17, "Button17", QStringLiteral("Ajuster dans l'image en pleine résolution"), 715, 300);
    Label22 = at(make<Label>(QStringLiteral("Label22"), Panel2), 10, 50, 85, 22);
    Label22->setText(QStringLiteral("nom du hs"));
    Label4 = at(make<Label>(QStringLiteral("Label4"), Panel2), 100, 50, 80, 22);
    Label6 = at(make<Label>(QStringLiteral("Label6"), Panel2), 190, 50, 80, 22);

    const MakeKinds kinds{*this};
    kinds(RadioGroup5, "RadioGroup5", Panel2, QRect(10, 80, 120, 80), QStringLiteral("forme"),
          {QStringLiteral("surface"), QStringLiteral("point")}, 1);
    // A first value only: clear_hotspot_controls, at the end of the build, writes the default of
    // HotspotControls over it.
    RadioGroup5->setItemIndex(0);

    GroupBox1 = at(make<QGroupBox>(QStringLiteral("GroupBox1"), Panel2), 140, 80, 200, 190);
    GroupBox1->setTitle(QStringLiteral("Paramêtres"));
    auto check = [&](CheckBox*& c, const char* name, const QString& text, int y) {
        c = at(make<CheckBox>(QString::fromLatin1(name), GroupBox1), 10, y, 180, 24);
        c->setText(text);
    };
    check(CheckBox1, "CheckBox1", QStringLiteral("Popup "), 20);
    check(CheckBox14, "CheckBox14", QStringLiteral("Toujours visible"), 52);
    check(CheckBox3, "CheckBox3", QStringLiteral("Nom (n)"), 84);
    check(CheckBox4, "CheckBox4", QStringLiteral("image (i)"), 116);
    check(CheckBox5, "CheckBox5", QStringLiteral("cible (u)"), 148);
}

// The panels that follow the boxes and the kinds: the name, the info and the link, each
// field with its caption and its picker.
void TForm1::build_hotspot_panels() {
    // Panels start hidden; show_link_panel and show_info_panel bring out the ones that depend on a
    // kind.
    auto panel = [&](GradientPanel*& g, const char* name, QWidget* parent, int x, int y, int w, int h) {
        g = at(make<GradientPanel>(QString::fromLatin1(name), parent), x, y, w, h);
        g->setVisible(false);
    };
    // A caption over an edit, on one of the panels that share a place.
    auto field = [&](GradientPanel* holder, const char* label, const QString& text, Edit*& e, const char* edit,
                     int width) {
        if (label) at(make<Label>(QString::fromLatin1(label), holder), 5, 3, 300, 22)->setText(text);
        // Without a caption the edit moves up from 30 to 5. Panel4 uses this: its edit ends at 31,
        // which leaves room for CheckBox7 at 40.
        e = at(make<Edit>(QString::fromLatin1(edit), holder), 5, label ? 30 : 5, width, 26);
    };
    panel(panel_n, "panel_n", Panel2, 350, 80, 200, 70);
    field(panel_n, "Label24", QStringLiteral("nom du hotspot"), Edit14, "Edit14", 190);

    // The picker button beside a field's edit.
    auto picker = [&](Button*& b, const char* name, const Edit* e, const QString& text) {
        // Placed from the edit's geometry, so the edit must be made first. Edit12 starts at 5 and
        // is 220 wide, so its right() is 224: the button starts at 230 and ends at 305, inside the
        // 310 of Panel4.
        b = at(make<Button>(QString::fromLatin1(name), e->parentWidget()), e->geometry().right() + 6, e->y(), 75, 26);
        b->setText(text);
    };
    const QString image = QStringLiteral("Image..."), list = QStringLiteral("Liste...");

    const MakeKinds kinds{*this};
    panel(panel_i, "panel_i", Panel2, 560, 80, 320, 190);
    // The items follow the numbers show_info_panel expects, so their order cannot change alone.
    kinds(RadioGroup4, "RadioGroup4", panel_i, QRect(5, 5, 310, 58), QStringLiteral("Infos (i)"),
          {QStringLiteral("Etiquette"), QStringLiteral("Image"), QStringLiteral("Commande")}, 3);
    // Panel6, Panel4 and Panel3 are given the same rectangle, under the group that chooses between
    // them.
    panel(Panel6, "Panel6", panel_i, 5, 65, 310, 115);
    field(Panel6, "Label9", QStringLiteral("Texte de l'étiquette"), Edit1, "Edit1", 300);
    panel(Panel4, "Panel4", panel_i, 5, 65, 310, 115);
    field(Panel4, nullptr, QString(), Edit12, "Edit12", 220);
    picker(JvBitBtn2, "JvBitBtn2", Edit12, image);
    CheckBox7 = at(make<CheckBox>(QStringLiteral("CheckBox7"), Panel4), 5, 40, 300, 24);
    CheckBox7->setText(QStringLiteral("Fusionner l'image avec le panorama"));
    panel(Panel3, "Panel3", panel_i, 5, 65, 310, 115);
    field(Panel3, "Label33", QStringLiteral("commande"), Edit15, "Edit15", 220);
    picker(JvBitBtn3, "JvBitBtn3", Edit15, list);

    panel(panel_u, "panel_u", Panel2, 890, 76, 360, 200);
    at(make<Label>(QStringLiteral("Label25"), panel_u), 5, 0, 100, 18)->setText(QStringLiteral("Lien"));
    // Here the order is bound to show_link_panel, which picks Panel10, Panel8 or Panel9 for items
    // 0, 1 and 2.
    kinds(RadioGroup2, "RadioGroup2", panel_u, QRect(5, 18, 350, 56), QStringLiteral("Type de lien"),
          {QStringLiteral("Commande"), QStringLiteral("image"), QStringLiteral("page web")}, 3);
    panel(Panel10, "Panel10", panel_u, 5, 76, 350, 62);
    field(Panel10, "Label26", QStringLiteral("Commande"), Edit13, "Edit13", 260);
    picker(JvBitBtn4, "JvBitBtn4", Edit13, list);
    panel(Panel8, "Panel8", panel_u, 5, 76, 350, 62);
    field(Panel8, "Label13", QStringLiteral("source de l'image"), Edit3, "Edit3", 260);
    picker(JvBitBtn1, "JvBitBtn1", Edit3, image);
    panel(Panel9, "Panel9", panel_u, 5, 76, 350, 62);
    field(Panel9, "Label10", QStringLiteral("adresse du lien web"), Edit2, "Edit2", 340);
    kinds(RadioGroup3, "RadioGroup3", panel_u, QRect(5, 140, 350, 56), QStringLiteral("cible html du lien"),
          {QStringLiteral("_blank"), QStringLiteral("_top"), QStringLiteral("_parent"), QStringLiteral("_self")}, 4);
}

// Every control of the page to its handler.
void TForm1::wire_hotspot_page() {
    // Each handler is passed its own control as sender, so that one method can serve several
    // controls. CheckBox14 gets no handler here; read_controls picks up its state.
    JvSpeedButton2->onClick = [this] { JvSpeedButton2Click(JvSpeedButton2); };
    on_mouse_down(Panel2, [this](QMouseEvent* e) { Panel2MouseDown(Panel2, e); });
    on_mouse_down(Memo1, [this](QMouseEvent* e) { Memo1MouseDown(Memo1, e); });
    // The position is in the view's own pixels, the same measure in which the markers lie.
    on_mouse_down(Image1, [this](QMouseEvent* e) { Image1MouseDown(Image1, e->pos().x(), e->pos().y()); });
    Button3->onClick = [this] { Button3Click(Button3); };
    Button2->onClick = [this] { Button2Click(Button2); };
    Button4->onClick = [this] { Button4Click(Button4); };
    Button8->onClick = [this] { Button8Click(Button8); };
    B_avant->onClick = [this] { B_avantClick(B_avant); };
    B_arriere->onClick = [this] { B_arriereClick(B_arriere); };
    JvSwitch1->onClick = [this] { JvSwitch1Click(JvSwitch1); };
    JvHTButton1->onClick = [this] { JvHTButton1Click(JvHTButton1); };
    Button17->onClick = [this] { Button17Click(Button17); };
    RadioGroup2->onClick = [this] { RadioGroup2Click(RadioGroup2); };
    RadioGroup4->onClick = [this] { RadioGroup4Click(RadioGroup4); };
    RadioGroup5->onClick = [this] { RadioGroup5Click(RadioGroup5); };
    on_click(RadioGroup3, [this] { composantEnter(RadioGroup3); });
    CheckBox7->onClick = [this] { CheckBox7Click(CheckBox7); };
    CheckBox3->onClick = [this] { CheckBox3Click(CheckBox3); };
    // c is captured by value: a reference to the loop's variable would be dead by the time of a
    // click.
    for (CheckBox* c : {CheckBox1, CheckBox4, CheckBox5}) c->onClick = [this, c] { GroupBox1Click(c); };
    on_click(GroupBox1, [this] { GroupBox1Click(GroupBox1); });
    JvBitBtn1->onClick = [this] { JvBitBtn1Click(JvBitBtn1); };
    // Shares the handler of JvBitBtn1. The sender is what tells the picker beside Edit12 from the
    // one beside Edit3.
    JvBitBtn2->onClick = [this] { JvBitBtn1Click(JvBitBtn2); };
    JvBitBtn3->onClick = [this] { JvBitBtn3Click(JvBitBtn3); };
    JvBitBtn4->onClick = [this] { JvBitBtn4Click(JvBitBtn4); };
}

void TForm1::clear_hotspot_controls() {
    // Starts from the defaults of HotspotControls, so a new field is reset here without further
    // code; the colour alone is taken from couleur_hotspot.
    HotspotControls c;
    c.couleur = couleur_hotspot;
    hotspot_page::write_controls(*this, c);
    // Hidden by hand, the outer panels as well as those inside them, so that the result does not
    // depend on handlers, which are not yet attached at the first call.
    for (QWidget* w : {panel_n, panel_i, panel_u, Panel6, Panel4, Panel3, Panel10, Panel8, Panel9}) w->setVisible(false);
    JvSwitch1->setChecked(false);
}

// Panel2 alternates between the large state (the window's width, a third of its height
// plus 60) and the small one (170 x 170); it starts small.
void TForm1::JvSpeedButton2Click(QObject*) {
    // A property that was never set reads as false, so the first click gives the large state.
    const bool grand = !Panel2->property(kPanel2Grand).toBool();
    Panel2->setProperty(kPanel2Grand, grand);
    // The size is worked out at the click and does not follow the window afterwards. In a window
    // of 1260 x 900 the panel becomes 1260 x 360, as 900 / 3 + 60 = 360; the next click makes it
    // 170 x 170.
    if (grand) Panel2->resize(width(), height() / 3 + 60);
    else Panel2->resize(kPetitPanel2, kPetitPanel2);
}

void TForm1::Panel2MouseDown(QObject* sender, QMouseEvent* e) { drag_like_window(sender, e); }
void TForm1::Memo1MouseDown(QObject* sender, QMouseEvent* e) { drag_like_window(sender, e); }
