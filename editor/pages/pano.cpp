// Page 2 "Panorama": the viewer's parameters, the page options and the geolocation switch.
#include "editor/form1.h"

#include "platform/core/errors.h"
#include "platform/core/numbers.h"
#include "platform/core/paths.h"
#include "platform/core/text_lines.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/page_builder.h"
#include "platform/ui/window_drag.h"
#include "platform/web/browser_host.h"
#include "publish/core/preview.h"
#include "publish/http_srv.h"

#include <QUrl>
#include <QVariant>

using namespace page_builder;

// Builds page 2 and handles its fields, its geolocation switch and its parameter help. The
// applet's size typed here resizes the applet's window on the plan page, while page 1 writes the
// pan limits and the angle into this page's fields. The geolocation switch keeps three things
// together: the map tab, the top template and the bottom template. The help group shows either a
// picture or a test page in the embedded browser, and from the second test page the chosen view
// can be read back into the starting tilt, fov and pan.
void TForm1::build_pano_page() {
    QWidget* p = tab_pano->content();
    p->resize(1260, 920);

    Panel1 = at(make<GradientPanel>(QStringLiteral("Panel1"), p), 0, 0, 1260, 920);
    // Everything on the page is a child of this panel, so nothing of it is seen until the panel is
    // shown.
    Panel1->setVisible(false);

    // Makes a caption and its edit side by side and stores the edit in the form's member through
    // the reference. With x = 12 the caption spans 12 to 182 and the edit 187 to 277, which fits
    // the frames 300 wide.
    auto row = [&](QWidget* parent, Edit*& e, const char* name, const QString& text, const QString& value,
                   int x, int y) {
        caption(make<QLabel>(QString::fromLatin1(name) + QStringLiteral("_caption"), parent), text, x, y, 170);
        e = at(make<Edit>(QString::fromLatin1(name), parent), x + 175, y, 90, 24);
        e->setText(value);
    };

    QGroupBox* applet = group(make<QGroupBox>(QStringLiteral("frame_applet"), Panel1),
                              QStringLiteral("Fenêtre de l'applet"), 10, 10, 300, 100);
    row(applet, Edit7, "Edit7", QStringLiteral("Largeur (pixels)"), QStringLiteral("600"), 12, 28);
    row(applet, Edit8, "Edit8", QStringLiteral("Hauteur (pixels)"), QStringLiteral("400"), 12, 62);

    QGroupBox* view = group(make<QGroupBox>(QStringLiteral("frame_viewer"), Panel1),
                            QStringLiteral("Paramètres du visualiseur"), 320, 10, 600, 240);
    row(view, Edit17, "Edit17", QStringLiteral("tilt de départ"), QStringLiteral("10"), 12, 28);
    row(view, Edit18, "Edit18", QStringLiteral("tilt minimum"), QStringLiteral("-90"), 12, 62);
    row(view, Edit19, "Edit19", QStringLiteral("tilt maximum"), QStringLiteral("90"), 12, 96);
    row(view, Edit20, "Edit20", QStringLiteral("fov de départ"), QStringLiteral("50"), 12, 130);
    row(view, panedit, "panedit", QStringLiteral("pan de départ"), QStringLiteral("0"), 12, 164);
    row(view, Edit21, "Edit21", QStringLiteral("fov minimum"), QStringLiteral("10"), 300, 28);
    row(view, Edit22, "Edit22", QStringLiteral("fov maximum"), QStringLiteral("180"), 300, 62);
    row(view, Edit9, "Edit9", QStringLiteral("rotation automatique"), QStringLiteral("0.3"), 300, 96);
    // The starting limits, -180 to 180, span the 360° that JvSpinEdit1 starts with. Page 1
    // rewrites both fields when the kind or the extent changes.
    row(view, Edit10, "Edit10", QStringLiteral("pan minimum"), QStringLiteral("-180"), 300, 130);
    row(view, Edit11, "Edit11", QStringLiteral("pan maximum"), QStringLiteral("180"), 300, 164);

    panneau_partiel = group(make<QGroupBox>(QStringLiteral("panneau_partiel"), Panel1),
                            QStringLiteral("Panorama partiel"), 10, 120, 300, 130);
    // Disabling the group disables its edits for the user, but setText still works on them:
    // show_extent fills Edit24 this way.
    panneau_partiel->setEnabled(false);
    readable_when_disabled(panneau_partiel);
    row(panneau_partiel, Edit24, "Edit24", QStringLiteral("Angle (°)"), QString(), 12, 28);
    row(panneau_partiel, Edit25, "Edit25", QStringLiteral("Décalage (pixels)"), QString(), 12, 62);
    row(panneau_partiel, pan_width, "pan_width", QStringLiteral("Largeur 360° (pixels)"), QString(), 12, 96);

    QGroupBox* options = group(make<QGroupBox>(QStringLiteral("frame_options"), Panel1),
                               QStringLiteral("Options de la page"), 10, 260, 910, 170);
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

    RadioGroup7 = at(make<RadioGroup>(QStringLiteral("RadioGroup7"), Panel1), 930, 56, 320, 150);
    RadioGroup7->setTitle(QStringLiteral("Qu'est-ce que c'est ?"));
    RadioGroup7->setToolTip(QStringLiteral("cocher une case\npour voir une aide\nsur le paramêtre"));
    RadioGroup7->setColumns(2);
    // The order is tied to the code below: items 0 to 7 index kHelpPictures, and items 8 and 9 are
    // kAllTests and kWithPicture. Note that fovmax stands before fovmin here and in the table
    // alike.
    RadioGroup7->setItems({QStringLiteral("tilt"), QStringLiteral("tiltmin"), QStringLiteral("tiltmax"),
                           QStringLiteral("fov"), QStringLiteral("fovmax"), QStringLiteral("fovmin"),
                           QStringLiteral("panmax"), QStringLiteral("panmin"), QStringLiteral("Tout tester"),
                           QStringLiteral("avec l'image")});
    JvImage3 = at(make<PictureView>(QStringLiteral("JvImage3"), Panel1), 930, 214, 260, 170);
    JvImage3->proportional = true;
    JvImage3->setAutoSize(true);
    btn1 = at(make<Button>(QStringLiteral("btn1"), Panel1), 930, 390, 220, 44);
    btn1->setText(QStringLiteral("Récupèrer les données\nde la fenêtre HTML"));
    btn1->setVisible(false);
    CyPanel1 = at(make<Panel>(QStringLiteral("CyPanel1"), Panel1), 10, 440, 1240, 470);
    CyPanel1->setVisible(false);
    WebBrowser3 = at(make<BrowserHost>(QStringLiteral("WebBrowser3"), CyPanel1), 0, 0, 1240, 470);

    // Attached after the starting texts, so that building the page runs none of these handlers.
    Edit7->onChange = [this] { Edit7Change(Edit7); };
    Edit8->onChange = [this] { Edit8Change(Edit8); };
    Edit25->onChange = [this] { Edit25Change(Edit25); };
    geocoder->onClick = [this] { geocoderClick(geocoder); };
    JvHTButton4->onClick = [this] { JvHTButton4Click(JvHTButton4); };
    on_mouse_down(Panel1, [this](QMouseEvent* e) { Panel1MouseDown(Panel1, e); });
    RadioGroup7->onClick = [this] { RadioGroup7Click(RadioGroup7); };
    btn1->onClick = [this] { Buttonjvs(btn1); };
    on_mouse_down(btn1, [this](QMouseEvent* e) { Panel1MouseDown(btn1, e); });
}

// The applet's window on the plan page takes the applet's size.
void TForm1::Edit7Change(QObject*) {
    const int w = int_from_text(Edit7->text());
    // The plan page may not be built yet, hence the test. Only the width follows: typing 800 turns
    // a 600 by 400 window into 800 by 400.
    if (panel5) panel5->resize(w, panel5->height());
}

void TForm1::Edit8Change(QObject*) {
    const int h = int_from_text(Edit8->text());
    if (panel5) panel5->resize(panel5->width(), h);
}

void TForm1::Edit25Change(QObject*) {
    const QString text = Edit25->text();
    // An empty field is a valid state and means no offset, so it is not passed to the number
    // reader.
    decalage = text.isEmpty() ? 0 : int_from_text(text);
}

// Off: the tab hidden and the plain templates. On needs a connection; the first switch-on
// waits (bounded) for the map page's own load.
void TForm1::geocoderClick(QObject*) {
    // The box has already changed when this runs, so isChecked() gives the state the user asked
    // for.
    if (!geocoder->isChecked()) {
        PageControl1->setPageVisible(geoloc, false);
        // The file name is appended directly, so dossier_programme must end with a separator. The
        // two templates are halves of one page and must always come from the same pair: haut with
        // bas, hautg with basg.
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
        // Cleared before the wait, so that another run of this handler in the meantime does not
        // start a second wait.
        attente_navigateur = false;
        wait_for_map_page();
    }
    // The tab appears only after the connection check and any first wait have passed.
    PageControl1->setPageVisible(geoloc, true);
    modele_haut = read_lines(dossier_programme + QStringLiteral("hautg.txt"));
    modele_bas = read_lines(dossier_programme + QStringLiteral("basg.txt"));
}

// The switch as a tour file gives it: the tab and the templates follow it without the
// connection check, which matters only when the map is shown.
void TForm1::set_geocoder_from_tour(bool on) {
    const Handler handler = geocoder->onClick;
    // With the handler in place, setChecked would run geocoderClick, whose connection check could
    // untick the box and contradict the tour. The handler is put back right after, so later clicks
    // behave as usual.
    geocoder->onClick = nullptr;
    geocoder->setChecked(on);
    geocoder->onClick = handler;
    PageControl1->setPageVisible(geoloc, on);
    modele_haut = read_lines(dossier_programme + (on ? QStringLiteral("hautg.txt") : QStringLiteral("haut.txt")));
    modele_bas = read_lines(dossier_programme + (on ? QStringLiteral("basg.txt") : QStringLiteral("bas.txt")));
}

// Reopens what other steps have closed: the image page as a whole, its notice that it can no
// longer be changed, and the kind group that c_360Click disables after a widening. It also brings
// out the workshop panel, the fichier_pano tab and the .ptv option.
void TForm1::JvHTButton4Click(QObject*) {
    tab_image->setEnabled(true);
    Label52->setVisible(false);
    RadioGroup1->setEnabled(true);
    modif_image->setVisible(true);
    PageControl1->setPageVisible(fichier_pano, true);
    CheckBox15->setVisible(true);
}

// Serves both Panel1 and btn1; the sender tells which of the two is dragged.
void TForm1::Panel1MouseDown(QObject* sender, QMouseEvent* e) { drag_like_window(sender, e); }

namespace {

// One picture for each of the first eight items of RadioGroup7, in the same order: item 4,
// "fovmax", loads fovmax.gif. An item added there needs its entry here and a shift of the two
// constants below.
const char* const kHelpPictures[] = {"tilt.gif",   "tilt-min.gif", "tilt-max.gif", "fov.gif",
                                     "fovmax.gif", "fovmin.gif",   "panmax.gif",   "panmin.gif"};
constexpr int kAllTests = 8;      // "Tout tester"
constexpr int kWithPicture = 9;   // "avec l'image"

}  // namespace

// btn1 is hidden first and comes back only for item 9. In layout mode the click just selects the
// group for moving or resizing, and no help is shown.
void TForm1::RadioGroup7Click(QObject*) {
    btn1->setVisible(false);
    if (interface_deverrouillee) {
        composantEnter(RadioGroup7);
        return;
    }
    CyPanel1->setVisible(false);
    const int item = RadioGroup7->itemIndex();
    // kAllTests is also the number of help pictures, so this test keeps the index inside the
    // table. With nothing selected the index is -1 and neither branch runs.
    if (item >= 0 && item < kAllTests) {
        JvImage3->loadPicture(dossier_programme + QString::fromLatin1(kHelpPictures[item]));
    } else if (item == kAllTests || item == kWithPicture) {
        CyPanel1->setVisible(true);
        btn1->setVisible(item == kWithPicture);
        open_test_page(item == kAllTests ? QStringLiteral("controls1") : QStringLiteral("controls1_b"));
    }
}

// Through the local server when it listens, its root moved to the test folder until a
// preview or the internal browser sets it back; else from the disk.
void TForm1::open_test_page(const QString& name) {
    // The pointer is tested before Active(), since the server object may not exist.
    if (chk1->isChecked() && http_srv && http_srv->Active()) {
        // The root must be moved before navigating, because the page's address is resolved under
        // it.
        http_srv->set_dossier_racine(join_path(dossier_programme, QStringLiteral("kalvennainfo")));
        WebBrowser3->navigate(QUrl(preview_address(http_srv->listening_port(), name)));
    } else {
        // From the disk the extension is added here: "controls1" opens controls1.htm, while the
        // server's address is built from the bare name.
        WebBrowser3->navigate(
            QUrl::fromLocalFile(join_path(dossier_programme, QStringLiteral("kalvennainfo"), name + QStringLiteral(".htm"))));
    }
}

// Each value independently: a failing step is told and the next one runs.
void TForm1::Buttonjvs(QObject*) {
    if (interface_deverrouillee) {
        composantEnter(btn1);
        return;
    }
    // Pairs each value of the test page with the field that receives it: tilt, fov, then pan.
    const struct {
        const char* expression;
        Edit* edit;
    } steps[] = {{"document.getElementById('valTILT').value", Edit17},
                 {"document.getElementById('valFOV').value", Edit20},
                 {"document.getElementById('valPAN').value", panedit}};
    for (const auto& step : steps) {
        // The try stands inside the loop, so that an error in one step does not end the others.
        try {
            QVariant result;
            // The first step sends DoEval("document.getElementById('valTILT').value"); and the
            // single quotes inside keep the outer double quotes intact. The value is then read
            // from the page's "result" input, not from the variable result. Every step reads that
            // same input, so it must be read before the next call.
            execute_javascript(WebBrowser3, QStringLiteral("DoEval(\"%1\");").arg(QLatin1String(step.expression)),
                               result);
            QString value;
            lit_attribut_element(WebBrowser3, QStringLiteral("input"), QStringLiteral("result"),
                                 QStringLiteral("value"), value);
            // Reached only when both calls succeeded; after a failure the field keeps its previous
            // text.
            step.edit->setText(value);
        } catch (const PlatformError&) {
            dialogs().error(QStringLiteral("erreur javascript"));
        }
    }
}
