// Page 3 "Hot-spots": the hotspot picture, on which the markers "bouton" + index sit, and
// the hotspot tools on Panel2; the controls as plain values for the store and show steps.
#include "editor/pages/hotspot/hotspot_page.h"

#include "page/core/hotspot_value.h"
#include "platform/ui/control_events.h"
#include "platform/ui/many_shape.h"
#include "platform/ui/page_builder.h"
#include "platform/ui/window_drag.h"

#include <QGuiApplication>
#include <QMouseEvent>

using namespace page_builder;

std::int32_t couleur_hotspot = 0x0000FF;

namespace {
constexpr int kPetitPanel2 = 170;
const char* const kPanel2Grand = "grand";

void set_text(Edit* e, const QString& t) {
    if (e->text() != t) e->setText(t);
}
void set_checked(CheckBox* c, bool on) {
    if (c->isChecked() != on) c->setChecked(on);
}
}  // namespace

namespace hotspot_page {

bool showing_record = false;
int remembered_index = -1;

HotspotControls read_controls(const TForm1& f) {
    HotspotControls c;
    c.Edit1 = f.Edit1->text();
    c.Edit2 = f.Edit2->text();
    c.Edit3 = f.Edit3->text();
    c.Edit12 = f.Edit12->text();
    c.Edit13 = f.Edit13->text();
    c.Edit14 = f.Edit14->text();
    c.Edit15 = f.Edit15->text();
    c.RadioGroup2 = f.RadioGroup2->itemIndex();
    c.RadioGroup3 = f.RadioGroup3->itemIndex();
    c.RadioGroup4 = f.RadioGroup4->itemIndex();
    c.RadioGroup5 = f.RadioGroup5->itemIndex();
    c.CheckBox1 = f.CheckBox1->isChecked();
    c.CheckBox3 = f.CheckBox3->isChecked();
    c.CheckBox4 = f.CheckBox4->isChecked();
    c.CheckBox5 = f.CheckBox5->isChecked();
    c.CheckBox7 = f.CheckBox7->isChecked();
    c.CheckBox14 = f.CheckBox14->isChecked();
    c.couleur = f.JvHTButton1->property("couleur").toInt();
    return c;
}

QColor drawn_colour(std::int32_t couleur) {
    const std::uint32_t c = resout_couleur(couleur, QGuiApplication::palette());
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

void write_controls(TForm1& f, const HotspotControls& c) {
    set_text(f.Edit1, c.Edit1);
    set_text(f.Edit2, c.Edit2);
    set_text(f.Edit3, c.Edit3);
    set_text(f.Edit12, c.Edit12);
    set_text(f.Edit13, c.Edit13);
    set_text(f.Edit14, c.Edit14);
    set_text(f.Edit15, c.Edit15);
    f.RadioGroup2->setItemIndex(c.RadioGroup2);
    f.RadioGroup3->setItemIndex(c.RadioGroup3);
    f.RadioGroup4->setItemIndex(c.RadioGroup4);
    f.RadioGroup5->setItemIndex(c.RadioGroup5);
    set_checked(f.CheckBox1, c.CheckBox1);
    set_checked(f.CheckBox3, c.CheckBox3);
    set_checked(f.CheckBox4, c.CheckBox4);
    set_checked(f.CheckBox5, c.CheckBox5);
    set_checked(f.CheckBox7, c.CheckBox7);
    set_checked(f.CheckBox14, c.CheckBox14);
    f.JvHTButton1->setProperty("couleur", c.couleur);
    QPalette p = f.JvHTButton1->palette();
    p.setColor(QPalette::ButtonText, drawn_colour(c.couleur));
    f.JvHTButton1->setPalette(p);
}

void dress_marker(ManyShape* m, int index, std::int32_t couleur) {
    m->setShape(table_hotspots[index].forme == 1 ? ManyShape::Circle : ManyShape::Rectangle);
    m->setColor(couleur, drawn_colour(couleur));
    m->setToolTip(table_hotspots[index].nom);
    m->onMouseDown = [](ManyShape* s, QMouseEvent*) {
        if (Form1) Form1->DragMouseDown(s);
    };
}

ManyShape* find_marker(const Form& owner, const QString& name) {
    for (QObject* o : owner.components())
        if (o->objectName() == name)
            if (auto* m = qobject_cast<ManyShape*>(o)) return m;
    return nullptr;
}

void show_link_panel(TForm1& f, int kind) {
    f.Panel9->setVisible(kind == 2);
    f.Panel10->setVisible(kind == 0);
    f.Panel8->setVisible(kind == 1);
}

void show_info_panel(TForm1& f, int kind) {
    f.Panel6->setVisible(kind == 0);
    f.Panel4->setVisible(kind == 1);
    f.Panel3->setVisible(kind == 2);
}

}  // namespace hotspot_page

void TForm1::build_hotspot_page() {
    QWidget* p = tab_hotspot->content();
    p->resize(1260, 720);

    // Markers lie in view pixels: the view shows the picture at exactly echelle_affichage,
    // as tall as the scaled picture (the page scrolls), never letterboxed.
    Image1 = at(make<PictureView>(QStringLiteral("Image1"), p), 0, 0, 1260, 420);
    Image1->proportional = true;
    Image1->setFitWidth(true);

    Panel2 = at(make<GradientPanel>(QStringLiteral("Panel2"), p), 0, 430, 1256, 280);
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
    JvSwitch1->setCheckable(true);
    button(JvHTButton1, "JvHTButton1", QStringLiteral("couleur du hotspot"), 415, 140);
    button(Button8, "Button8", QStringLiteral("Tout déselectionner"), 560, 150);
    button(Button17, "Button17", QStringLiteral("Ajuster dans l'image en pleine résolution"), 715, 300);
    Label22 = at(make<Label>(QStringLiteral("Label22"), Panel2), 10, 50, 85, 22);
    Label22->setText(QStringLiteral("nom du hs"));
    Label4 = at(make<Label>(QStringLiteral("Label4"), Panel2), 100, 50, 80, 22);
    Label6 = at(make<Label>(QStringLiteral("Label6"), Panel2), 190, 50, 80, 22);

    RadioGroup5 = at(make<RadioGroup>(QStringLiteral("RadioGroup5"), Panel2), 10, 80, 120, 80);
    RadioGroup5->setTitle(QStringLiteral("forme"));
    RadioGroup5->setItems({QStringLiteral("surface"), QStringLiteral("point")});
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

    auto panel = [&](GradientPanel*& g, const char* name, QWidget* parent, int x, int y, int w, int h) {
        g = at(make<GradientPanel>(QString::fromLatin1(name), parent), x, y, w, h);
        g->setVisible(false);
    };
    panel(panel_n, "panel_n", Panel2, 350, 80, 200, 70);
    at(make<Label>(QStringLiteral("Label24"), panel_n), 5, 5, 190, 22)->setText(QStringLiteral("nom du hotspot"));
    Edit14 = at(make<Edit>(QStringLiteral("Edit14"), panel_n), 5, 35, 190, 26);

    panel(panel_i, "panel_i", Panel2, 560, 80, 320, 190);
    RadioGroup4 = at(make<RadioGroup>(QStringLiteral("RadioGroup4"), panel_i), 5, 5, 310, 55);
    RadioGroup4->setTitle(QStringLiteral("Infos (i)"));
    RadioGroup4->setItems({QStringLiteral("Etiquette"), QStringLiteral("Image"), QStringLiteral("Commande")});
    RadioGroup4->setColumns(3);
    panel(Panel6, "Panel6", panel_i, 5, 65, 310, 115);
    at(make<Label>(QStringLiteral("Label9"), Panel6), 5, 5, 300, 22)->setText(QStringLiteral("Texte de l'étiquette"));
    Edit1 = at(make<Edit>(QStringLiteral("Edit1"), Panel6), 5, 35, 300, 26);
    panel(Panel4, "Panel4", panel_i, 5, 65, 310, 115);
    Edit12 = at(make<Edit>(QStringLiteral("Edit12"), Panel4), 5, 5, 220, 26);
    JvBitBtn2 = at(make<Button>(QStringLiteral("JvBitBtn2"), Panel4), 230, 5, 75, 26);
    JvBitBtn2->setText(QStringLiteral("Image..."));
    CheckBox7 = at(make<CheckBox>(QStringLiteral("CheckBox7"), Panel4), 5, 40, 300, 24);
    CheckBox7->setText(QStringLiteral("Fusionner l'image avec le panorama"));
    panel(Panel3, "Panel3", panel_i, 5, 65, 310, 115);
    at(make<Label>(QStringLiteral("Label33"), Panel3), 5, 5, 300, 22)->setText(QStringLiteral("commande"));
    Edit15 = at(make<Edit>(QStringLiteral("Edit15"), Panel3), 5, 35, 220, 26);
    JvBitBtn3 = at(make<Button>(QStringLiteral("JvBitBtn3"), Panel3), 230, 35, 75, 26);
    JvBitBtn3->setText(QStringLiteral("Liste..."));

    panel(panel_u, "panel_u", Panel2, 890, 80, 360, 195);
    at(make<Label>(QStringLiteral("Label25"), panel_u), 5, 2, 100, 20)->setText(QStringLiteral("Lien"));
    RadioGroup2 = at(make<RadioGroup>(QStringLiteral("RadioGroup2"), panel_u), 5, 22, 350, 50);
    RadioGroup2->setTitle(QStringLiteral("Type de lien"));
    RadioGroup2->setItems({QStringLiteral("Commande"), QStringLiteral("image"), QStringLiteral("page web")});
    RadioGroup2->setColumns(3);
    panel(Panel10, "Panel10", panel_u, 5, 75, 350, 62);
    at(make<Label>(QStringLiteral("Label26"), Panel10), 5, 3, 300, 22)->setText(QStringLiteral("Commande"));
    Edit13 = at(make<Edit>(QStringLiteral("Edit13"), Panel10), 5, 30, 260, 26);
    JvBitBtn4 = at(make<Button>(QStringLiteral("JvBitBtn4"), Panel10), 270, 30, 75, 26);
    JvBitBtn4->setText(QStringLiteral("Liste..."));
    panel(Panel8, "Panel8", panel_u, 5, 75, 350, 62);
    at(make<Label>(QStringLiteral("Label13"), Panel8), 5, 3, 300, 22)->setText(QStringLiteral("source de l'image"));
    Edit3 = at(make<Edit>(QStringLiteral("Edit3"), Panel8), 5, 30, 260, 26);
    JvBitBtn1 = at(make<Button>(QStringLiteral("JvBitBtn1"), Panel8), 270, 30, 75, 26);
    JvBitBtn1->setText(QStringLiteral("Image..."));
    panel(Panel9, "Panel9", panel_u, 5, 75, 350, 62);
    at(make<Label>(QStringLiteral("Label10"), Panel9), 5, 3, 300, 22)->setText(QStringLiteral("adresse du lien web"));
    Edit2 = at(make<Edit>(QStringLiteral("Edit2"), Panel9), 5, 30, 340, 26);
    RadioGroup3 = at(make<RadioGroup>(QStringLiteral("RadioGroup3"), panel_u), 5, 140, 350, 50);
    RadioGroup3->setTitle(QStringLiteral("cible html du lien"));
    RadioGroup3->setItems({QStringLiteral("_blank"), QStringLiteral("_top"), QStringLiteral("_parent"),
                           QStringLiteral("_self")});
    RadioGroup3->setColumns(4);

    Memo1 = at(make<Memo>(QStringLiteral("Memo1"), p), 10, 440, 300, 120);
    Memo1->setVisible(false);

    hotspot_page::write_controls(*this, [] {
        HotspotControls c;
        c.couleur = couleur_hotspot;
        return c;
    }());

    JvSpeedButton2->onClick = [this] { JvSpeedButton2Click(JvSpeedButton2); };
    on_mouse_down(Panel2, [this](QMouseEvent* e) { Panel2MouseDown(Panel2, e); });
    on_mouse_down(Memo1, [this](QMouseEvent* e) { Memo1MouseDown(Memo1, e); });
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
    for (CheckBox* c : {CheckBox1, CheckBox4, CheckBox5}) c->onClick = [this, c] { GroupBox1Click(c); };
    on_click(GroupBox1, [this] { GroupBox1Click(GroupBox1); });
    JvBitBtn1->onClick = [this] { JvBitBtn1Click(JvBitBtn1); };
    JvBitBtn2->onClick = [this] { JvBitBtn1Click(JvBitBtn2); };
    JvBitBtn3->onClick = [this] { JvBitBtn3Click(JvBitBtn3); };
    JvBitBtn4->onClick = [this] { JvBitBtn4Click(JvBitBtn4); };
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
void TForm1::Memo1MouseDown(QObject* sender, QMouseEvent* e) { drag_like_window(sender, e); }
