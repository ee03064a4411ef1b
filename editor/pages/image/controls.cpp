// Page 1 "Image panoramique": its controls and their wiring. The handlers are in
// choice.cpp (picture and kind), checks.cpp (checks, strips, tile cutter, project reader)
// and widener.cpp.
#include "editor/form1.h"

#include "platform/ui/control_events.h"
#include "platform/ui/page_builder.h"
#include "platform/ui/window_drag.h"

using namespace page_builder;

// Builds page 1 in one pass: controls are created at fixed places with their starting texts and
// values, and the handlers are attached at the end. Controls that make sense only after some step
// start hidden, and the handlers show them when that step is reached. Parentage matters as much as
// position, since a control inside a panel moves, hides and is disabled with it. Some handlers
// write to fields of page 2, so both pages must be built before the user can act here.
void TForm1::build_image_page() {
    QWidget* p = tab_image->content();
    p->resize(1260, 700);

    choix = at(make<Button>(QStringLiteral("choix"), p), 10, 10, 300, 32);
    choix->setText(QStringLiteral("Choix de l'Image panoramique"));

    RadioGroup1 = at(make<RadioGroup>(QStringLiteral("RadioGroup1"), p), 10, 52, 300, 110);
    RadioGroup1->setTitle(QStringLiteral("Type de panorama"));
    // The position in this list is the index that RadioGroup1Click hands to kind_for_item, and
    // c_360Click selects index 0 for the whole circle. Reordering the items therefore changes the
    // kinds, not just the display.
    RadioGroup1->setItems({QStringLiteral("360° ( 350°  à 360° )"), QStringLiteral("Panorama partiel (100 à 349°)"),
                           QStringLiteral("Zoom ( moins de 100 °)")});

    Panel13 = at(make<GradientPanel>(QStringLiteral("Panel13"), p), 10, 168, 300, 40);
    Label41 = at(make<Label>(QStringLiteral("Label41"), Panel13), 8, 9, 174, 22);
    Label41->setText(QStringLiteral("Angle du panorama (°)"));
    JvSpinEdit1 = at(make<SpinEdit>(QStringLiteral("JvSpinEdit1"), Panel13), 190, 7, 100, 26);
    // The range comes first, so that 360 already lies inside it when the value is set.
    JvSpinEdit1->setRange(1, 360);
    JvSpinEdit1->setValue(360);

    Label50 = at(make<Label>(QStringLiteral("Label50"), p), 10, 214, 180, 22);
    Label50->setText(QStringLiteral("Nombre de bandes"));
    nb_roi = at(make<SpinEdit>(QStringLiteral("nb_roi"), p), 200, 210, 100, 26);
    nb_roi->setRange(1, 10);
    nb_roi->setValue(5);

    Edit30 = at(make<Edit>(QStringLiteral("Edit30"), p), 200, 244, 100, 24);
    Edit30->setText(QStringLiteral("Edit30"));
    // Never shown to the user on this page's own account: RadioGroup1Click writes panomode here as
    // text, over the starting text.
    Edit30->setVisible(false);

    // The picture's file and sizes; the layout moves this panel like a window.
    images_data = at(make<GradientPanel>(QStringLiteral("images_data"), p), 330, 10, 420, 160);
    QWidget* picture = images_data;
    heading(make<QLabel>(QStringLiteral("images_data_heading"), images_data), QStringLiteral("Image"), 390);
    Label16 = at(make<Label>(QStringLiteral("Label16"), picture), 12, 32, 390, 22);
    Label16->setText(QStringLiteral("...."));
    // This starting text and the two below are the same that show_no_sizes gives for a new tour;
    // show_picture_size and show_panorama_width replace them with measured values.
    largeur = at(make<Label>(QStringLiteral("largeur"), picture), 12, 60, 390, 22);
    largeur->setText(QStringLiteral("Largeur"));
    hauteur = at(make<Label>(QStringLiteral("hauteur"), picture), 12, 88, 390, 22);
    hauteur->setText(QStringLiteral("Hauteur"));
    largeur_pano = at(make<Label>(QStringLiteral("largeur_pano"), picture), 12, 116, 390, 22);
    largeur_pano->setText(QStringLiteral("Largeur pano"));

    QGroupBox* memory = group(make<QGroupBox>(QStringLiteral("frame_memory"), p),
                              QStringLiteral("Mémoire nécessaire ( en ko)"), 770, 10, 300, 160);
    // The edit is taken as a reference to the pointer, so that each call fills the form's own
    // member. Rows are 32 pixels apart: 26, 58, 90 and 122.
    auto memory_row = [&](Edit*& e, const char* name, const QString& text, int y) {
        caption(make<QLabel>(QString::fromLatin1(name) + QStringLiteral("_caption"), memory), text, 12, y, 160);
        e = at(make<Edit>(QString::fromLatin1(name), memory), 180, y, 100, 24);
        // These are results, not settings: show_sizes, for one, writes the applet's share into
        // Edit27.
        e->setReadOnly(true);
    };
    memory_row(Edit26, "Edit26", QStringLiteral("Panorama"), 26);
    memory_row(Edit29, "Edit29", QStringLiteral("Au chargement"), 58);
    memory_row(Edit27, "Edit27", QStringLiteral("fenêtre de l'applet "), 90);
    memory_row(Edit28, "Edit28", QStringLiteral("TOTAL"), 122);

    forcer = at(make<CheckBox>(QStringLiteral("forcer"), p), 330, 180, 300, 24);
    forcer->setText(QStringLiteral("forcer la génération des images"));
    CheckBox15 = at(make<CheckBox>(QStringLiteral("CheckBox15"), p), 330, 210, 420, 24);
    CheckBox15->setText(QStringLiteral("Pour un 360°, créer le fichier .ptv et l'utiliser"));
    CheckBox15->setChecked(true);
    button25 = at(make<Button>(QStringLiteral("button25"), p), 770, 180, 300, 30);
    button25->setText(QStringLiteral("Créer le fichier .ptv"));

    tester = at(make<Button>(QStringLiteral("tester"), p), 330, 244, 200, 30);
    tester->setText(QStringLiteral("Tester "));
    // Hidden from the start, as is valider below; nb_roiChange hides both again when the number of
    // strips changes.
    tester->setVisible(false);
    valider = at(make<Button>(QStringLiteral("valider"), p), 540, 244, 320, 30);
    valider->setText(QStringLiteral("Valider définitivement les paramêtres"));
    valider->setVisible(false);
    Label52 = at(make<Label>(QStringLiteral("Label52"), p), 870, 248, 300, 22);
    Label52->setText(QStringLiteral("Cette page n'est plus modifiable."));
    Label52->setVisible(false);

    modif_image = at(make<GradientPanel>(QStringLiteral("modif_image"), p), 10, 290, 1240, 110);
    heading(make<QLabel>(QStringLiteral("modif_image_heading"), modif_image), QStringLiteral("Atelier préliminaire"),
            740);
    // ChoixClick shows this workshop panel once a file has been picked, and the "Expert" button of
    // page 2 shows it too.
    modif_image->setVisible(false);
    Button14 = at(make<Button>(QStringLiteral("Button14"), modif_image), 12, 40, 200, 30);
    Button14->setText(QStringLiteral("Editeur d'image"));
    JvHTButton2 = at(make<Button>(QStringLiteral("JvHTButton2"), modif_image), 222, 40, 200, 30);
    JvHTButton2->setText(QStringLiteral("Modifier l'image"));
    JvHTButton3 = at(make<Button>(QStringLiteral("JvHTButton3"), modif_image), 432, 40, 320, 30);
    JvHTButton3->setText(QStringLiteral("Transformer panorama partiel en 360°"));
    Panel21 = at(make<GradientPanel>(QStringLiteral("Panel21"), modif_image), 766, 24, 462, 74);
    // A child of modif_image, so it is seen only while both are visible. JvHTButton3Click opens it
    // and ChoixClick closes it for a newly loaded picture.
    Panel21->setVisible(false);
    JvSpinEdit2 = at(make<SpinEdit>(QStringLiteral("JvSpinEdit2"), Panel21), 10, 18, 70, 26);
    // Same range as JvSpinEdit1, because JvSpinEdit2Change copies the value there: a wider range
    // here could produce an extent the other box does not accept.
    JvSpinEdit2->setRange(1, 360);
    JvSpinEdit2->setValue(360);
    c_360 = at(make<Button>(QStringLiteral("c_360"), Panel21), 88, 16, 236, 30);
    c_360->setText(QStringLiteral("Etendre l'image jusqu'à 360°"));
    patientez = at(make<Label>(QStringLiteral("patientez"), Panel21), 332, 10, 120, 44);
    patientez->setText(QStringLiteral("Création en cours\nPatientez !"));
    patientez->setStyleSheet(QStringLiteral("color: red;"));
    // c_360Click shows this label just before it calls the widener and hides it when the call
    // returns.
    patientez->setVisible(false);

    valid_temp = at(make<Button>(QStringLiteral("valid_temp"), p), 10, 248, 180, 32);
    valid_temp->setText(QStringLiteral("Valider les choix"));
    Button23 = at(make<Button>(QStringLiteral("Button23"), p), 770, 214, 300, 26);
    Button23->setText(QStringLiteral("Lire fichier .pto"));

    JvImage4 = at(make<PictureView>(QStringLiteral("JvImage4"), p), 10, 410, 1240, 200);
    JvImage4->proportional = true;
    JvImage4->setVisible(false);

    // Attached after the starting values, so that setting those runs no handler. With nb_roiChange
    // attached earlier, the starting 5 would reach for tester, valider and forcer before they
    // exist.
    choix->onClick = [this] { ChoixClick(choix); };
    RadioGroup1->onClick = [this] { RadioGroup1Click(RadioGroup1); };
    JvSpinEdit1->onChange = [this] { JvSpinEdit1Change(JvSpinEdit1); };
    JvSpinEdit2->onChange = [this] { JvSpinEdit2Change(JvSpinEdit2); };
    nb_roi->onChange = [this] { nb_roiChange(nb_roi); };
    // Control and handler names do not always match: Button14 runs Button13Click, tester runs
    // Visualiser2Click and button25 runs Button22Click. Look here, not at the names, to find what
    // a button does.
    Button14->onClick = [this] { Button13Click(Button14); };
    JvHTButton2->onClick = [this] { JvHTButton2Click(JvHTButton2); };
    JvHTButton3->onClick = [this] { JvHTButton3Click(JvHTButton3); };
    valid_temp->onClick = [this] { valid_tempClick(valid_temp); };
    tester->onClick = [this] { Visualiser2Click(tester); };
    valider->onClick = [this] { validerClick(valider); };
    button25->onClick = [this] { Button22Click(button25); };
    Button23->onClick = [this] { Button23Click(Button23); };
    c_360->onClick = [this] { c_360Click(c_360); };

    // The layout mode: the resize frame, and the panel dragged like a window.
    on_focus_enter(choix, [this] { composantEnter(choix); });
    // In ordinary use the picture has no click action of its own; the click only offers it to the
    // layout code.
    on_click(JvImage4, [this] { composantEnter(JvImage4); });
    on_mouse_down(images_data, [this](QMouseEvent* e) { images_dataMouseDown(images_data, e); });
}

void TForm1::images_dataMouseDown(QObject* sender, QMouseEvent* e) { drag_like_window(sender, e); }
