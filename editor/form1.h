#pragma once
// The tour editor window. Controls are public members named as the window names them.
// Each page has one home, editor/pages/<page>.cpp (the picture page: editor/pages/image/),
// which makes its controls, wires them and holds their handlers; the window itself
// (menu, page changes, start-up, layout, tour, export, preview) lives in editor/form1*.cpp.
#include "picture/core/picture_codec.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/gradient_panel.h"
#include "platform/ui/picture_view.h"
#include "platform/ui/style.h"
#include "tour/core/tour_file.h"
#include "tour/core/tour_state.h"

#include <QPointer>
#include <memory>
#include <optional>

class QAction;
class QMenu;
class QMenuBar;
class QsciScintilla;
class FormAutoSize;
class FormStorage;
class ResizeFrame;
class ManyShape;
class ScaledPicture;
class QFrame;
class QMouseEvent;
class BrowserHost;
class QUrl;
class QListWidget;
class QProgressBar;
class QTreeWidget;
class QVariant;
struct entree_page;

// References to controls of the tour (markers and zone pictures), or none.
extern QPointer<QWidget> shape_courante;       // the hotspot marker being edited
extern QPointer<QWidget> hotspot_selectionne;  // the hotspot marker last clicked
extern QPointer<QWidget> zone_selectionnee;    // the selected zoom-zone picture

// The colour of new hotspots ($00BBGGRR); pure red at start.
extern std::int32_t couleur_hotspot;

// The item of RadioGroup1 that the kind handler saw last (0 at start).
extern std::int32_t type_precedent;
// File name of the picture in use, taken from image_source at each check.
extern QString nom_fichier_image;

// Asks for a display mode. The display is never changed: it answers refusal (non-zero).
int change_resolution(int largeur, int hauteur);
// Makes the working folder's sub-folders "panorama" and "images" when missing. Throws FileError.
void make_working_subfolders(const QString& dossier);

class TForm1 : public Form {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // ---- Main menu (form1_menu.cpp) --------------------------------------------------
    QMenuBar* MainMenu1 = nullptr;
    QMenu* Nouvelexercice1 = nullptr;           // "Fichiers"
    QAction* nouvelexercice2 = nullptr;         // "Nouveau tour"
    QAction* ouvrirunexercice1 = nullptr;       // "Ouvrir un tour"
    QAction* Enregistrer1 = nullptr;            // "Enregistrer "
    QAction* upload_ftp = nullptr;              // "Déposer en FTP"
    QAction* Crerundossier1 = nullptr;          // "Créer un dossier"
    QAction* f1 = nullptr;                      // "Exporter"
    QAction* f2 = nullptr;                      // "Exporter pour pano multiple"
    QAction* Quitter1 = nullptr;                // "Quitter"
    QMenu* Visualiser1 = nullptr;               // "Essais"
    QAction* Visualiser2 = nullptr;             // "Visualiser"
    QMenu* Prfrences1 = nullptr;                // "Interface"
    QAction* Reconfigurerlinterface1 = nullptr; // "Reconfigurer l'interface"
    QAction* Verouillerlinterface1 = nullptr;   // "Verouiller l'interface"
    QAction* Aide1 = nullptr;                   // "Aide"
    QAction* Aproposde1 = nullptr;              // "A propos de"

    // ---- Pages, in their fixed index order (form1.cpp) --------------------------------
    PageControl* PageControl1 = nullptr;
    TabSheet* TabSheet1 = nullptr;        // 0 "Global"
    TabSheet* tab_image = nullptr;        // 1 "Image panoramique"
    TabSheet* tab_pano = nullptr;         // 2 "Panorama"
    TabSheet* tab_hotspot = nullptr;      // 3 "Hot-spots"
    TabSheet* zoom_zone = nullptr;        // 4 "Zones de zoom"
    TabSheet* tab_plan = nullptr;         // 5 "Ajouter un plan"
    TabSheet* geoloc = nullptr;           // 6 "Géolocalisation"
    TabSheet* tab_accessoires = nullptr;  // 7 "Accessoires"
    TabSheet* fichier_pano = nullptr;     // 8 "Fichier Pano"
    TabSheet* tab_html = nullptr;         // 9 "Code Html"
    TabSheet* browser = nullptr;          // 10 "Navigateur interne"

    // ---- Page 0 "Global" (pages/global.cpp) ---------------------------------------------
    Edit* Edit6 = nullptr;            // tour name
    Edit* Edit4 = nullptr;            // working folder
    Edit* Edit5 = nullptr;            // picture folder (hidden)
    Button* Button5 = nullptr;        // "Définir le dossier de travail"
    RadioGroup* RadioGroup6 = nullptr;   // tour type
    GradientPanel* Panel11 = nullptr;          // compass and plan switches, shown for a tour with plan
    CheckBox* CheckBox8 = nullptr;       // compass on
    CheckBox* CheckBox9 = nullptr;       // plan on
    RadioGroup* choix_applet = nullptr;  // applet version 0 to 4
    RadioGroup* choix_curseur = nullptr; // cursor of the page
    RadioGroup* langue = nullptr;        // language of the interface, never saved
    Button* button20 = nullptr;          // interface lock toggle
    CheckBox* chk1 = nullptr;            // local server on
    SpinEdit* JvSpinEdit4 = nullptr;     // local server port

    // ---- Page 1 "Image panoramique" (pages/image/) --------------------------------------
    Button* choix = nullptr;          // "Choix de l'Image panoramique"
    RadioGroup* RadioGroup1 = nullptr;   // panorama kind
    GradientPanel* images_data = nullptr;  // the picture file and its sizes
    GradientPanel* Panel13 = nullptr;
    Label* Label41 = nullptr;
    SpinEdit* JvSpinEdit1 = nullptr;  // extent in degrees
    Label* Label50 = nullptr;
    SpinEdit* nb_roi = nullptr;       // strip count
    Edit* Edit30 = nullptr;           // panomode as text (hidden)
    Label* Label16 = nullptr;         // picture file
    Label* largeur = nullptr;
    Label* hauteur = nullptr;
    Label* largeur_pano = nullptr;
    Edit* Edit26 = nullptr;           // memory of the panorama, KB
    Edit* Edit27 = nullptr;           // memory of the applet window, KB
    Edit* Edit28 = nullptr;           // total, KB
    Edit* Edit29 = nullptr;           // memory while loading, KB
    CheckBox* forcer = nullptr;
    Button* tester = nullptr;
    Button* valider = nullptr;        // "Valider définitivement les paramêtres"
    Label* Label52 = nullptr;         // "Cette page n'est plus modifiable."
    GradientPanel* modif_image = nullptr;  // "Atelier préliminaire"
    Button* button25 = nullptr;       // "Créer le fichier .ptv"
    CheckBox* CheckBox15 = nullptr;   // use the tiled file
    PictureView* JvImage4 = nullptr;  // the long strip of the picture
    Button* valid_temp = nullptr;     // "Valider les choix"
    Button* Button23 = nullptr;       // "Lire fichier .pto"
    Button* Button14 = nullptr;       // "Editeur d'image"
    Button* JvHTButton2 = nullptr;    // "Modifier l'image"
    Button* JvHTButton3 = nullptr;    // "Transformer panorama partiel en 360°"
    GradientPanel* Panel21 = nullptr;      // widening panel
    SpinEdit* JvSpinEdit2 = nullptr;  // extent given to the widener
    Button* c_360 = nullptr;          // "Etendre l'image jusqu'à 360°"
    Label* patientez = nullptr;       // shown while the widener runs

    // ---- Page 2 "Panorama" (pages/pano.cpp) ---------------------------------------------
    GradientPanel* Panel1 = nullptr;       // viewer parameters, shown once a working folder is known
    Edit* Edit7 = nullptr;            // applet width
    Edit* Edit8 = nullptr;            // applet height
    Edit* Edit17 = nullptr;           // start tilt
    Edit* Edit18 = nullptr;           // lowest tilt
    Edit* Edit19 = nullptr;           // highest tilt
    Edit* Edit20 = nullptr;           // start field of view
    Edit* panedit = nullptr;          // start pan
    Edit* Edit21 = nullptr;           // smallest field of view
    Edit* Edit22 = nullptr;           // largest field of view
    Edit* Edit9 = nullptr;            // automatic rotation speed
    Edit* Edit10 = nullptr;           // lowest pan
    Edit* Edit11 = nullptr;           // highest pan
    QWidget* panneau_partiel = nullptr;  // partial picture values (disabled)
    Edit* Edit24 = nullptr;           // extent text
    Edit* Edit25 = nullptr;           // offset of a partial picture
    Edit* pan_width = nullptr;        // full width
    CheckBox* CheckBox6 = nullptr;    // toolbar
    CheckBox* CheckBox2 = nullptr;    // script buttons
    CheckBox* CheckBox11 = nullptr;   // mouse position (design aid)
    CheckBox* CheckBox10 = nullptr;   // getview (design aid)
    CheckBox* geocoder = nullptr;     // geolocation on
    Button* JvHTButton4 = nullptr;    // "Expert"
    RadioGroup* RadioGroup7 = nullptr;   // "Qu'est-ce que c'est ?": help pictures and test pages
    PictureView* JvImage3 = nullptr;     // the help picture
    Panel* CyPanel1 = nullptr;           // holds the test pages' browser
    BrowserHost* WebBrowser3 = nullptr;  // the test pages
    Button* btn1 = nullptr;              // takes the view reached in the test page

    // ---- Page 3 "Hot-spots" (pages/hotspot/) --------------------------------------------
    GradientPanel* Panel2 = nullptr;       // hotspot tools
    Button* Button3 = nullptr;        // "OK"
    Button* JvSpeedButton2 = nullptr; // "Clic": large or small Panel2
    PictureView* Image1 = nullptr;    // the hotspot picture; markers "bouton" + index sit on it
    Label* Label4 = nullptr;          // picture width in pixels
    Label* Label6 = nullptr;          // picture height in pixels
    Label* Label22 = nullptr;         // name of the selected marker
    Button* Button2 = nullptr;        // "+"
    Button* Button4 = nullptr;        // "-"
    Button* B_arriere = nullptr;      // "<<"
    Button* B_avant = nullptr;        // ">>"
    Button* JvSwitch1 = nullptr;      // "Ajouter", a switch (checkable)
    Button* JvHTButton1 = nullptr;    // "couleur du hotspot"; its font colour is the hotspot's
    Button* Button8 = nullptr;        // "Tout déselectionner"
    Button* Button17 = nullptr;       // "Ajuster dans l'image en pleine résolution"
    RadioGroup* RadioGroup5 = nullptr;   // shape: surface, point
    QGroupBox* GroupBox1 = nullptr;   // "Paramêtres"
    CheckBox* CheckBox1 = nullptr;    // "Popup "
    CheckBox* CheckBox14 = nullptr;   // "Toujours visible"
    CheckBox* CheckBox3 = nullptr;    // "Nom (n)"
    CheckBox* CheckBox4 = nullptr;    // "image (i)"
    CheckBox* CheckBox5 = nullptr;    // "cible (u)"
    GradientPanel* panel_n = nullptr;      // the name
    Edit* Edit14 = nullptr;
    GradientPanel* panel_i = nullptr;      // the info
    RadioGroup* RadioGroup4 = nullptr;   // info kind: label, picture, command
    GradientPanel* Panel6 = nullptr;       // label text
    Edit* Edit1 = nullptr;
    GradientPanel* Panel4 = nullptr;       // info picture
    Edit* Edit12 = nullptr;
    Button* JvBitBtn2 = nullptr;
    CheckBox* CheckBox7 = nullptr;    // "Fusionner l'image avec le panorama"
    GradientPanel* Panel3 = nullptr;       // info command
    Edit* Edit15 = nullptr;
    Button* JvBitBtn3 = nullptr;
    GradientPanel* panel_u = nullptr;      // the link
    RadioGroup* RadioGroup2 = nullptr;   // link kind: command, picture, web page
    GradientPanel* Panel10 = nullptr;      // link command
    Edit* Edit13 = nullptr;
    Button* JvBitBtn4 = nullptr;
    GradientPanel* Panel8 = nullptr;       // link picture
    Edit* Edit3 = nullptr;
    Button* JvBitBtn1 = nullptr;
    GradientPanel* Panel9 = nullptr;       // web address
    Edit* Edit2 = nullptr;
    RadioGroup* RadioGroup3 = nullptr;   // link target: _blank, _top, _parent, _self
    Memo* Memo1 = nullptr;            // hidden at start

    // ---- Page 4 "Zones de zoom" (pages/zoom/) -------------------------------------------
    PictureView* JvImage5 = nullptr;  // the zoom picture; zone pictures "zoom_zone" + index
    ResizeFrame* cysResizer1 = nullptr;  // the zone pictures' frame, keeping their aspect
    QFrame* cyAdvPanel1 = nullptr;    // the zone tools, dragged like a window
    Button* JvSwitch2 = nullptr;      // "Ajouter", a switch (checkable)
    Edit* edt1 = nullptr;             // the zone's picture file, relative to the working folder
    Button* btn2 = nullptr;           // "Image"
    Label* lbl2 = nullptr;            // "Rotation"
    SpinEdit* JvSpinEdit3 = nullptr;  // rotation, 0 to 360
    Label* lbl3 = nullptr;            // "Cx ="
    Label* lbl4 = nullptr;            // "Cy ="
    Label* lbl5 = nullptr;            // "Tilt"
    Label* lbl6 = nullptr;            // "Pan"
    Label* lbl7 = nullptr;            // "Fov"
    Label* cx_label = nullptr;
    Label* Cy_label = nullptr;
    Label* tilt_label = nullptr;
    Label* pan_label = nullptr;
    Label* fov_label = nullptr;
    Button* btn4 = nullptr;           // "Ajuster dans l'image en pleine résolution"
    Panel* pnl1 = nullptr;            // delete and step
    Button* btn3 = nullptr;           // "-"
    Button* btn5 = nullptr;           // "<<"
    Button* btn6 = nullptr;           // ">>"

    // ---- Page 5 "Ajouter un plan" (pages/plan.cpp) --------------------------------------
    Panel* panel5 = nullptr;          // "fenêtre de l'applet"
    PictureView* shape1 = nullptr;    // the plan
    PictureView* JvImage2 = nullptr;  // the compass
    PictureView* JvImage1 = nullptr;  // the plan picture at full size (hidden)
    GradientPanel* panel19 = nullptr;      // plan tools
    Button* Button11 = nullptr;       // "Définir le plan"
    CheckBox* CheckBox13 = nullptr;   // "Mise à la dimension automatique"
    Button* Button16 = nullptr;       // "Déselectionner tout"
    Button* Button12 = nullptr;       // "OK"
    Label* Label36 = nullptr;         // path of the chosen plan
    Label* Label37 = nullptr;         // "largeur =" + plan width
    Label* Label39 = nullptr;         // "hauteur =" + plan height
    RadioGroup* choix_compass = nullptr;
    Button* bringtofront = nullptr;
    Button* arriere_plan = nullptr;
    Button* changer = nullptr;        // "changer de controle"
    Label* Label38 = nullptr;         // "Angle d'origine du compas (pan)"
    Edit* Edit16 = nullptr;           // compass origin pan
    Edit* edit_compass = nullptr;     // compass picture file name

    // ---- Page 6 "Géolocalisation" (pages/geoloc.cpp) ------------------------------------
    Panel* panel23 = nullptr;            // the map above the bottom panel
    GradientPanel* PanelHeader = nullptr;  // the list, the position, the address
    QTreeWidget* ListView1 = nullptr;    // clicked positions: latitude, longitude
    Button* ButtonGotoLocation = nullptr;   // "Aller aux coordonnées"
    Button* ButtonClearMarkers = nullptr;   // "Supprimer les marqueurs"
    Memo* MemoAddress = nullptr;
    Button* ButtonGotoAddress = nullptr;    // "Aller à l'adresse"
    Label* Label56 = nullptr;
    Label* LabelLatitude = nullptr;
    Edit* Latitude = nullptr;
    Label* LabelLongitude = nullptr;
    Edit* Longitude = nullptr;
    BrowserHost* WebBrowser2 = nullptr;  // the map
    Label* map_needs_internet = nullptr;  // over the map, while its service cannot be reached
    // The map page's window, set once the map page is loaded; every map statement runs there.
    BrowserHost* fenetre_carte = nullptr;

    // ---- Page 7 "Accessoires" (pages/accessoires.cpp) -----------------------------------
    Edit* title = nullptr;            // page title
    Edit* comment = nullptr;          // comment under the applet
    Memo* description = nullptr;      // description lines
    Label* Label40 = nullptr;         // wait picture
    PictureView* Image2 = nullptr;
    CheckBox* CheckBox12 = nullptr;   // wait picture in the page
    Button* Button22 = nullptr;       // makes the tiled file
    Button* Button19 = nullptr;       // automatic scaling on or off
    Button* Button6 = nullptr;        // "Redéfinir l'image d'attente"
    Button* Button21 = nullptr;       // "Editeur d'image"
    QListWidget* CheckListBox1 = nullptr;  // the sounds, in the order of liste_sons
    Button* Button9 = nullptr;        // "+" sound
    Button* Button10 = nullptr;       // "-" sound

    // ---- Page 8 "Fichier Pano" (pages/fichier.cpp) --------------------------------------
    Label* Label57 = nullptr;         // path of the tour file
    QsciScintilla* SynEdit2 = nullptr;   // text of the tour file
    Button* Button7pano = nullptr;    // "Enregistrer"

    // ---- Page 9 "Code Html" (pages/html.cpp) --------------------------------------------
    Label* Label48 = nullptr;
    QsciScintilla* SynEdit1 = nullptr;
    Button* Button1 = nullptr;        // "Tester le code modifié"
    Button* Button26 = nullptr;       // "Enregistrer"

    // ---- Page 10 "Navigateur interne" (pages/browser.cpp) -------------------------------
    BrowserHost* WebBrowser1 = nullptr;  // the internal browser

    // The code editors of pages 8 and 9: made with their highlighter and CR LF lines;
    // their lines, and putting lines into them.
    QsciScintilla* make_code_editor(const QString& name, QWidget* parent);
    static QStringList lignes_editeur(const QsciScintilla* editor);
    static void charge_lignes(QsciScintilla* editor, const QStringList& lines);

    // ---- Window: pages (form1.cpp) -------------------------------------------------------
    void PageControl1Change(QObject* sender);
    void montre_cache_tab(bool visible);

    // ---- Window: menu commands (form1_menu.cpp) ---------------------------------------------
    void Aide1Click(QObject* sender);
    void Aproposde1Click(QObject* sender);
    void Crerundossier1Click(QObject* sender);
    void Quitter1Click(QObject* sender);

    // ---- Window: start-up and end (form1_lifecycle.cpp) ----------------------------------
    // Creates the editor as start-up does: the window, its creation handler, then its
    // first show (the saved layout restored, then FormShow).
    static TForm1* cree_et_montre();
    void FormCreate(QObject* sender);
    void FormShow(QObject* sender);
    bool FormClose(QObject* sender);  // false keeps the window open

    // ---- Window: interface lock, styling and saved layout (form1_layout.cpp) -------------
    static constexpr unsigned kStyleRules =
        StylePanel | StyleLabel | StyleRadioGroup | StyleEdit | StyleSpinEdit | StyleGradientPanel;
    ResizeFrame* cyResizer1 = nullptr;      // plan and hotspot pages
    ResizeFrame* cyResizer2 = nullptr;      // layout mode
    FormAutoSize* JvFormAutoSize1 = nullptr;
    FormStorage* JvFormStorage1 = nullptr;  // "panorama.ini", section "Form1"
    void Button20Click(QObject* sender);
    void composantEnter(QObject* sender);
    void cycom_onmouse_enter(QObject* sender);
    void cycom_onmouseleave(QObject* sender);

    // ---- Window: the tour, new and saved (form1_tour.cpp) ---------------------------------
    void efface_objets();
    void nouvelexercice2Click(QObject* sender);
    void Enregistrer1Click(QObject* sender);
    // The tour's values as the tour file holds them, from the controls and the tour state:
    // the one gathering that the tour file and the page both start from. It changes nothing.
    valeurs_tour rassemble_valeurs_tour();
    // Opens a tour file: read and checked whole first; the current tour is replaced only
    // when the file and its picture can be read. With sans_dialogue the given file is
    // read, else the user chooses one. False when nothing was opened.
    bool ouvre_tour(const QString& chemin = QString());
    void ouvrirunexercice1Click(QObject* sender);
    // The steps of an open, shown while it runs (11 steps).
    QProgressBar* cySimpleGauge1 = nullptr;
    // The path of one of the tour's files in the working folder; nothing when there is no
    // working folder or the tour name cannot be a file name, which say_why tells the user.
    std::optional<QString> tour_file(const QString& extension, bool say_why = true);

    // ---- Window: page export (form1_export.cpp) ---------------------------------------------
    // What the page and the fragment are made from, read from the controls and the tour.
    entree_page entree_page_courante();
    void f1Click(QObject* sender);
    void f2Click(QObject* sender);

    // ---- Window: preview and upload list (form1_preview.cpp) ----------------------------
    void Visualiser2Click(QObject* sender);
    void upload_ftpClick(QObject* sender);
    // Where the page is shown from: the local server when its switch is on and it listens,
    // else the disk.
    QUrl page_address();

    // ---- Page 0 "Global" (pages/global.cpp) ------------------------------------------------
    void Button5Click(QObject* sender);
    void Edit4Change(QObject* sender);
    void Edit4Click(QObject* sender);
    void RadioGroup6Click(QObject* sender);
    void langueClick(QObject* sender);
    void choix_appletClick(QObject* sender);
    void chk1Click(QObject* sender);

    // ---- Page 1 "Image panoramique": choice and kind (pages/image/choice.cpp) -----------
    // The prepared picture of the three views, with the bytes it was read from.
    Picture image_preparee;
    void ChoixClick(QObject* sender);
    // Loads a prepared picture into the three views as it is (no resampling).
    void charger_une_image(const QString& path);
    // The same with the picture already decoded from that file: a large one is decoded once.
    void charger_une_image(const QString& path, Picture picture);
    void RadioGroup1Click(QObject* sender);
    void JvSpinEdit1Change(QObject* sender);
    void JvSpinEdit2Change(QObject* sender);
    void nb_roiChange(QObject* sender);
    void Button13Click(QObject* sender);
    void JvHTButton2Click(QObject* sender);
    void JvHTButton3Click(QObject* sender);
    void images_dataMouseDown(QObject* sender, QMouseEvent* e);

    // ---- Page 1: checks, strips, tile cutter, project reader (pages/image/checks.cpp) ---
    void valid_tempClick(QObject* sender);
    void validerClick(QObject* sender);
    void deCouper(PictureView* view, const QString& folder, const QString& name);
    void Button22Click(QObject* sender);
    void Button23Click(QObject* sender);

    // The tile cutter, shown modally on the tour's picture.
    void show_tile_cutter();

    // ---- Page 1: widener call (pages/image/widener.cpp) ---------------------------------
    void c_360Click(QObject* sender);

    // ---- Page 2 "Panorama" (pages/pano.cpp) ------------------------------------------------
    void Edit7Change(QObject* sender);
    void Edit8Change(QObject* sender);
    void Edit25Change(QObject* sender);
    void geocoderClick(QObject* sender);
    void set_geocoder_from_tour(bool on);
    void JvHTButton4Click(QObject* sender);
    void Panel1MouseDown(QObject* sender, QMouseEvent* e);
    void RadioGroup7Click(QObject* sender);
    void Buttonjvs(QObject* sender);

    // ---- Page 3 "Hot-spots" (pages/hotspot/) -----------------------------------------------
    void Button3Click(QObject* sender);
    void JvSpeedButton2Click(QObject* sender);
    void Panel2MouseDown(QObject* sender, QMouseEvent* e);
    void Memo1MouseDown(QObject* sender, QMouseEvent* e);
    ManyShape* ajoute_shape(int x, int y, int width, int height, int index, std::int32_t couleur);
    void recree_shape();
    void supprime_shape();
    // The controls as a new tour shows them: nothing chosen, every panel hidden, the
    // colour of new hotspots kept.
    void clear_hotspot_controls();
    void DragMouseDown(QObject* sender);
    void Image1MouseDown(QObject* sender, int x, int y);
    void JvSwitch1Click(QObject* sender);
    void Button2Click(QObject* sender);
    void Button4Click(QObject* sender);
    void Button8Click(QObject* sender);
    void B_avantClick(QObject* sender);
    void B_arriereClick(QObject* sender);
    void JvHTButton1Click(QObject* sender);
    void RadioGroup2Click(QObject* sender);
    void RadioGroup4Click(QObject* sender);
    void RadioGroup5Click(QObject* sender);
    void CheckBox7Click(QObject* sender);
    void CheckBox3Click(QObject* sender);
    void GroupBox1Click(QObject* sender);
    void JvBitBtn1Click(QObject* sender);
    void JvBitBtn3Click(QObject* sender);
    void JvBitBtn4Click(QObject* sender);
    void Button17Click(QObject* sender);

    // ---- Page 4 "Zones de zoom" (pages/zoom/) ------------------------------------------------
    // The working picture into the zoom view, as wide as the hotspot view and at its scale.
    void montre_image_zoom(const QImage& picture);
    void supprime_zoom_zone();
    int num_zoom_courant();
    void z_ecran_to_data(int index);
    void z_data_to_ecran();
    ScaledPicture* ajoute_zoom_zone(int left, int top, int width, int height, int index, const QString& fichier);
    void recree_zoom_zone();
    void affiche_vue_zone(QWidget* picture);
    // Every zone's view texts from its rectangle, and the labels of the selected zone.
    void recalcule_vues_zones();
    void JvImage5MouseDown(QObject* sender, int x, int y);
    void zoomDragMouseDown(QObject* sender);
    void JvSwitch2Click(QObject* sender);
    void btn2Click(QObject* sender);
    void btn3Click(QObject* sender);
    void btn4Click(QObject* sender);
    void btn5Click(QObject* sender);
    void btn6Click(QObject* sender);
    bool cysResizer1BeforeBoundsRectChange(QWidget* control, QRect& bounds);
    void cysResizer1BoundsRectChange(QWidget* control);

    // ---- Page 5 "Ajouter un plan" (pages/plan.cpp) -------------------------------------------
    void Panel19MouseDown(QObject* sender, QMouseEvent* e);
    void Button11Click(QObject* sender);
    void Button12Click(QObject* sender);
    void Shape1MouseDown(QObject* sender, QMouseEvent* e);
    void JvImage2MouseDown(QObject* sender, QMouseEvent* e);
    void Button16Click(QObject* sender);
    void choix_compassClick(QObject* sender);
    void bringtofrontClick(QObject* sender);
    void arriere_planClick(QObject* sender);
    void changerClick(QObject* sender);
    // choix_compass shows which of its pictures edit_compass names (no item for another).
    void show_compass_choice();

    // ---- Page 6 "Géolocalisation" (pages/geoloc.cpp) -----------------------------------------
    static constexpr int kMapWaitMs = 15000;  // the map page's load, at most
    bool DetectionConnexion();
    void WebBrowser2CommandStateChange(QObject* sender, int command, bool enable);
    // The clicked position read from the map page's hidden fields.
    void prend_position_cliquee(const QString& latitude, const QString& longitude);
    void ajoute_coordonnees(const QString& longitude, const QString& latitude);
    void ButtonClearMarkersClick(QObject* sender);
    void ButtonGotoLocationClick(QObject* sender);
    void ButtonGotoAddressClick(QObject* sender);
    // Runs a script in a browser's page; a failure raises "Javascript error ...".
    static void execute_javascript(BrowserHost* browser, const QString& script, QVariant& result);
    // The attribute of the last element of the body with that tag and exactly that id.
    static void lit_attribut_element(BrowserHost* browser, const QString& tag, const QString& id,
                                     const QString& attribute, QString& value);

    // ---- Page 7 "Accessoires" (pages/accessoires.cpp) ----------------------------------------
    void Button6Click(QObject* sender);
    // The wait picture a tour names: its copy in the working folder's "images".
    void wait_picture_from_tour(const QString& name);
    void Button9Click(QObject* sender);
    void Button18Click(QObject* sender);
    void Button19Click(QObject* sender);

    // ---- Page 8 "Fichier Pano" (pages/fichier.cpp) -------------------------------------------
    void Button7panoClick(QObject* sender);

    // ---- Page 9 "Code Html" (pages/html.cpp) -------------------------------------------------
    void Button1Click(QObject* sender);
    void Button26Click(QObject* sender);

    // ---- Page 10 "Navigateur interne" (pages/browser.cpp) ----------------------------------
    BrowserHost* navigateur_interne() const { return WebBrowser1; }
    // Entering "Navigateur interne": the page as last written.
    void montre_page_navigateur();
    // Entering any page: the internal browser goes to "about:blank".
    void navigateur_vide();

private:
    // Each part of the window makes its controls and wires them, in this order.
    void build_menu();
    void build_global_page();
    void build_image_page();
    void build_pano_page();
    void build_hotspot_page();  // in three steps:
    void build_hotspot_tools(QWidget* p);
    void build_hotspot_panels();
    void wire_hotspot_page();
    void build_zoom_page();
    void build_plan_page();
    void build_geoloc_page();
    void build_accessoires_page();
    void build_fichier_page();
    void build_html_page();
    void build_browser_page();
    void build_layout();  // resize frames, auto-size, the saved layout
    void wire_menu();

    // What entering a page does, for the pages that do something (PageControl1Change).
    void enter_plan_page();
    void enter_geoloc_page();
    void centre_la_carte_sur_le_tour();
    void enter_accessoires_page();
    void enter_zoom_page();
    void enter_fichier_page();
    void enter_html_page();

    // The working folder in use and what follows from it (pages/global.cpp); an empty
    // one is the state of a start without a folder.
    void adopt_working_folder(const QString& folder);

    // The tour file's values into the controls and the tour (form1_tour.cpp), in these
    // steps.
    void applique_tour(const tour_lu& t, const QString& chemin, Picture picture);
    void clear_for_tour();
    void apply_tour_parameters(const tour_lu& t, const QString& folder);
    void apply_tour_type_plan_compass(const tour_lu& t);
    void apply_tour_applet(const tour_lu& t);
    void apply_tour_tables(const tour_lu& t);
    void show_tour_picture(const tour_lu& t, const QString& folder, Picture picture);
    void show_tour_pages();
    void apply_tour_kind(const tour_lu& t, const QString& folder);
    void validate_tour();
    void build_gauge();

    // The wait picture into the working folder's "images", from where the user chose it,
    // else from the program's folder; nothing without a working folder (pages/accessoires.cpp).
    // asked: the user already agreed to replace a different picture of that name.
    void copy_wait_picture(bool asked = false);
    QString chosen_wait_picture;  // empty until the user chooses one

    // The built-in map page goes into the map browser at start-up (pages/geoloc.cpp).
    void charge_page_carte();
    // Opens one of the test pages of "kalvennainfo" in WebBrowser3 (pages/pano.cpp).
    void open_test_page(const QString& name);
    // Runs a statement in the map page, when there is one.
    void run_in_map(const QString& statement);
    // Waits, for a bounded time, for a map page load under way.
    void wait_for_map_page();

    // Drags a control like a window, unless a panel's own layout move has the mouse.
    static void drag_like_window(QObject* sender, QMouseEvent* e);
};

extern TForm1* Form1;
