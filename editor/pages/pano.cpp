// Page 2 "Panorama": the viewer's parameters, the page options and the geolocation switch.
#include "editor/form1.h"

#include "platform/core/numbers.h"
#include "platform/core/text_lines.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/page_builder.h"
#include "platform/ui/window_drag.h"

using namespace page_builder;

void TForm1::build_pano_page() {
    QWidget* p = tab_pano->content();
    p->resize(1260, 560);

    Panel1 = at(make<GradientPanel>(QStringLiteral("Panel1"), p), 0, 0, 1260, 560);
    Panel1->setVisible(false);

    auto row = [&](QWidget* parent, Edit*& e, const char* name, const QString& text, const QString& value,
                   int x, int y) {
        caption(parent, text, x, y, 170);
        e = at(make<Edit>(QString::fromLatin1(name), parent), x + 175, y, 90, 24);
        e->setText(value);
    };

    QGroupBox* applet = group(Panel1, QStringLiteral("Fenêtre de l'applet"), 10, 10, 300, 100);
    row(applet, Edit7, "Edit7", QStringLiteral("Largeur (pixels)"), QStringLiteral("600"), 12, 28);
    row(applet, Edit8, "Edit8", QStringLiteral("Hauteur (pixels)"), QStringLiteral("400"), 12, 62);

    QGroupBox* view = group(Panel1, QStringLiteral("Paramètres du visualiseur"), 320, 10, 600, 240);
    row(view, Edit17, "Edit17", QStringLiteral("tilt de départ"), QStringLiteral("10"), 12, 28);
    row(view, Edit18, "Edit18", QStringLiteral("tilt minimum"), QStringLiteral("-90"), 12, 62);
    row(view, Edit19, "Edit19", QStringLiteral("tilt maximum"), QStringLiteral("90"), 12, 96);
    row(view, Edit20, "Edit20", QStringLiteral("fov de départ"), QStringLiteral("50"), 12, 130);
    row(view, panedit, "panedit", QStringLiteral("pan de départ"), QStringLiteral("0"), 12, 164);
    row(view, Edit21, "Edit21", QStringLiteral("fov minimum"), QStringLiteral("10"), 300, 28);
    row(view, Edit22, "Edit22", QStringLiteral("fov maximum"), QStringLiteral("180"), 300, 62);
    row(view, Edit9, "Edit9", QStringLiteral("rotation automatique"), QStringLiteral("0.3"), 300, 96);
    row(view, Edit10, "Edit10", QStringLiteral("pan minimum"), QStringLiteral("-180"), 300, 130);
    row(view, Edit11, "Edit11", QStringLiteral("pan maximum"), QStringLiteral("180"), 300, 164);

    panneau_partiel = group(Panel1, QStringLiteral("Panorama partiel"), 10, 120, 300, 130);
    panneau_partiel->setEnabled(false);
    readable_when_disabled(panneau_partiel);
    row(panneau_partiel, Edit24, "Edit24", QStringLiteral("Angle (°)"), QString(), 12, 28);
    row(panneau_partiel, Edit25, "Edit25", QStringLiteral("Décalage (pixels)"), QString(), 12, 62);
    row(panneau_partiel, pan_width, "pan_width", QStringLiteral("Largeur 360° (pixels)"), QString(), 12, 96);

    QGroupBox* options = group(Panel1, QStringLiteral("Options de la page"), 10, 260, 910, 170);
    auto option = [&](CheckBox*& c, const char* name, const QString& text, int x, int y, bool on) {
        c = at(make<CheckBox>(QString::fromLatin1(name), options), x, y, 430, 24);
        c->setText(text);
        c->setChecked(on);
    };
    option(CheckBox6, "CheckBox6", QStringLiteral("Ajouter la barre d'outils"), 12, 28, true);
    option(CheckBox2, "CheckBox2", QStringLiteral("Ajouter des boutons javascript"), 12, 60, false);
    option(CheckBox11, "CheckBox11", QStringLiteral("Donner la position de la souris"), 460, 28, false);
    option(CheckBox10, "CheckBox10", QStringLiteral("Ajouter Getview"), 460, 60, false);
    option(geocoder, "geocoder", QStringLiteral("Géolocaliser avec Googlemaps"), 12, 120, false);

    JvHTButton4 = at(make<Button>(QStringLiteral("JvHTButton4"), Panel1), 930, 18, 150, 30);
    JvHTButton4->setText(QStringLiteral("Expert"));

    Edit7->onChange = [this] { Edit7Change(Edit7); };
    Edit8->onChange = [this] { Edit8Change(Edit8); };
    Edit25->onChange = [this] { Edit25Change(Edit25); };
    geocoder->onClick = [this] { geocoderClick(geocoder); };
    JvHTButton4->onClick = [this] { JvHTButton4Click(JvHTButton4); };
    on_mouse_down(Panel1, [this](QMouseEvent* e) { Panel1MouseDown(Panel1, e); });
}

// The applet's window on the plan page takes the applet's size.
void TForm1::Edit7Change(QObject*) {
    const int w = int_from_text(Edit7->text());
    if (panel5) panel5->resize(w, panel5->height());
}

void TForm1::Edit8Change(QObject*) {
    const int h = int_from_text(Edit8->text());
    if (panel5) panel5->resize(panel5->width(), h);
}

void TForm1::Edit25Change(QObject*) {
    const QString text = Edit25->text();
    decalage = text.isEmpty() ? 0 : int_from_text(text);
}

// Off: the tab hidden and the plain templates. On needs a connection; the first switch-on
// waits (bounded) for the map page's own load.
void TForm1::geocoderClick(QObject*) {
    if (!geocoder->isChecked()) {
        PageControl1->setPageVisible(geoloc, false);
        modele_haut = read_lines(dossier_programme + QStringLiteral("haut.txt"));
        modele_bas = read_lines(dossier_programme + QStringLiteral("bas.txt"));
        return;
    }
    if (!DetectionConnexion()) {
        geocoder->setChecked(false);  // runs the switch-off above
        dialogs().information(
            QStringLiteral("l'option géolocalisation n'est pascal disponible sans connexion Internet"));
        return;
    }
    if (attente_navigateur) {
        attente_navigateur = false;
        wait_for_map_page();
    }
    PageControl1->setPageVisible(geoloc, true);
    modele_haut = read_lines(dossier_programme + QStringLiteral("hautg.txt"));
    modele_bas = read_lines(dossier_programme + QStringLiteral("basg.txt"));
}

void TForm1::JvHTButton4Click(QObject*) {
    tab_image->setEnabled(true);
    Label52->setVisible(false);
    RadioGroup1->setEnabled(true);
    modif_image->setVisible(true);
    PageControl1->setPageVisible(fichier_pano, true);
    CheckBox15->setVisible(true);
}

void TForm1::Panel1MouseDown(QObject* sender, QMouseEvent* e) { drag_like_window(sender, e); }
