#pragma once
// The tour editor window. Controls are public members named as the window names them;
// each page's controls are made in its own file (form1_page_*.cpp), and the handlers
// are split over files by feature.
#include "platform/core/picture_codec.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/gradient_panel.h"
#include "platform/ui/picture_view.h"
#include "tour/core/tour_file.h"
#include "tour/core/tour_state.h"

#include <QPointer>
#include <memory>

class QAction;
class QMenu;
class QMenuBar;
class QsciScintilla;
class FormAutoSize;
class FormStorage;
class ResizeFrame;
class QMouseEvent;
class BrowserHost;
class QUrl;
class QListWidget;
struct entree_page;

// References to controls of the tour (markers and zone pictures), or none.
extern QPointer<QWidget> shape_courante;       // the hotspot marker being edited
extern QPointer<QWidget> hotspot_selectionne;  // the hotspot marker last clicked
extern QPointer<QWidget> zone_selectionnee;    // the selected zoom-zone picture

// The item of RadioGroup1 that the kind handler saw last (0 at start).
extern std::int32_t type_precedent;
// File name of the picture in use, taken from image_source at each check.
extern QString nom_fichier_image;

// The editor's file copy: nothing when both paths name the same file, else the destination
// is replaced whole (atomically). Throws FileError.
void copie_fichier(const QString& source, const QString& destination);
// Asks for a display mode. The display is never changed: it answers refusal (non-zero).
int change_resolution(int largeur, int hauteur);
// Makes the working folder's sub-folders "panorama" and "images" when missing. Throws FileError.
void cree_sous_dossiers(const QString& dossier);

// What the editor hands to the desktop: a page or an address opened with the user's
// default program, and a side window shown modally. Tests put a recording one in place.
class Bureau {
public:
    virtual ~Bureau() = default;
    virtual void ouvre(const QUrl& adresse) = 0;
    // Shows the window modally; returns once it is hidden or closed.
    virtual void montre_modal(QWidget* fenetre) = 0;
};
Bureau& bureau();
// Replaces the desktop in use (tests); returns the previous one. nullptr: the real one.
std::unique_ptr<Bureau> remplace_bureau(std::unique_ptr<Bureau> b);
// The whole number in a control's text; the platform's conversion error (PlatformError)
// when it holds none.
std::int64_t entier_du_texte(const QString& texte);

class TForm1 : public Form {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // ---- Main menu -------------------------------------------------------------------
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

    // ---- Pages, in their fixed index order --------------------------------------------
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

    // ---- Page 0 "Global" ----------------------------------------------------------------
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
    Button* button20 = nullptr;          // interface lock toggle
    CheckBox* chk1 = nullptr;            // local server on
    SpinEdit* JvSpinEdit4 = nullptr;     // local server port

    // ---- Page 1 "Image panoramique" -----------------------------------------------------
    Button* choix = nullptr;          // "Choix de l'Image panoramique"
    RadioGroup* RadioGroup1 = nullptr;   // panorama kind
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

    // ---- Page 2 "Panorama" --------------------------------------------------------------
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

    // ---- Page 3 "Hot-spots" -------------------------------------------------------------
    GradientPanel* Panel2 = nullptr;       // hotspot tools
    Button* Button3 = nullptr;        // "OK"
    Button* JvSpeedButton2 = nullptr; // "Clic": large or small Panel2
    PictureView* Image1 = nullptr;    // the hotspot picture; markers "bouton" + index sit on it
    Label* Label4 = nullptr;          // picture width in pixels
    Label* Label6 = nullptr;          // picture height in pixels

    // ---- Page 4 "Zones de zoom" ---------------------------------------------------------
    PictureView* JvImage5 = nullptr;  // the zoom picture; zone pictures "zoom_zone" + index

    // ---- Page 5 "Ajouter un plan" -------------------------------------------------------
    Panel* panel5 = nullptr;          // "fenêtre de l'applet"
    PictureView* shape1 = nullptr;    // the plan
    PictureView* JvImage2 = nullptr;  // the compass
    GradientPanel* panel19 = nullptr;      // plan tools
    Label* Label38 = nullptr;         // "Angle d'origine du compas (pan)"
    Edit* Edit16 = nullptr;           // compass origin pan
    Edit* edit_compass = nullptr;     // compass picture file name

    // ---- Page 6 "Géolocalisation" -------------------------------------------------------
    Label* Label56 = nullptr;
    Label* LabelLatitude = nullptr;
    Edit* Latitude = nullptr;
    Label* LabelLongitude = nullptr;
    Edit* Longitude = nullptr;
    QWidget* WebBrowser2 = nullptr;   // the map's place; the browser comes with the map page

    // ---- Page 7 "Accessoires" -----------------------------------------------------------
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

    // ---- Page 8 "Fichier Pano" ----------------------------------------------------------
    Label* Label57 = nullptr;         // path of the tour file
    QsciScintilla* SynEdit2 = nullptr;   // text of the tour file
    Button* Button7pano = nullptr;    // "Enregistrer"

    // ---- Page 9 "Code Html" -------------------------------------------------------------
    Label* Label48 = nullptr;
    QsciScintilla* SynEdit1 = nullptr;
    Button* Button1 = nullptr;        // "Tester le code modifié"
    Button* Button26 = nullptr;       // "Enregistrer"

    // ---- Page 10 "Navigateur interne" ---------------------------------------------------
    QWidget* WebBrowser1 = nullptr;   // the preview's place; the browser comes later

    // ---- Tour: new tour (form1_tour.cpp) -------------------------------------------------
    void efface_objets();
    void nouvelexercice2Click(QObject* sender);

    // ---- Tour file (form1_save.cpp) ------------------------------------------------------
    void Enregistrer1Click(QObject* sender);
    void Button7panoClick(QObject* sender);
    // The tour's values as the tour file holds them, from the controls and the tour state.
    valeurs_tour rassemble_valeurs_tour();
    // Opens a given tour file without the dialog (the tour reader).
    void ouvre_tour(const QString& chemin);

    // ---- Handlers of other pages that the above calls (form1_pending.cpp) ---------------
    void montre_cache_tab(bool visible);
    void RadioGroup6Click(QObject* sender);
    void Edit25Change(QObject* sender);
    void geocoderClick(QObject* sender);
    void supprime_shape();
    void supprime_zoom_zone();
    int num_zoom_courant();
    void z_ecran_to_data(int index);
    void Button3Click(QObject* sender);

    // ---- Picture choice and kind (form1_picture.cpp) ---------------------------------
    // The prepared picture of the three views, with the bytes it was read from.
    Picture image_preparee;
    void ChoixClick(QObject* sender);
    // Loads a prepared picture into the three views as it is (no resampling).
    void charger_une_image(const QString& path);
    void RadioGroup1Click(QObject* sender);
    void JvSpinEdit1Change(QObject* sender);
    void JvSpinEdit2Change(QObject* sender);
    void Edit7Change(QObject* sender);
    void Edit8Change(QObject* sender);
    void nb_roiChange(QObject* sender);
    void Button13Click(QObject* sender);
    void JvHTButton2Click(QObject* sender);
    void JvHTButton3Click(QObject* sender);

    // ---- Picture checks, strips, wait picture and sounds (form1_checks.cpp) -------------
    void valid_tempClick(QObject* sender);
    void validerClick(QObject* sender);
    void deCouper(PictureView* view, const QString& folder, const QString& name);
    void Button22Click(QObject* sender);
    void Button23Click(QObject* sender);
    void Button6Click(QObject* sender);
    void Button9Click(QObject* sender);
    void Button18Click(QObject* sender);

    // ---- Widener call (form1_widener.cpp) -----------------------------------------------
    void c_360Click(QObject* sender);

    // ---- Start-up and end (form1_lifecycle.cpp) ----------------------------------------
    // Creates the editor as start-up does: the window, its creation handler, then its
    // first show (the saved layout restored, then FormShow).
    static TForm1* cree_et_montre();
    void FormCreate(QObject* sender);
    void FormShow(QObject* sender);
    bool FormClose(QObject* sender);  // false keeps the window open
    void Quitter1Click(QObject* sender);
    void chk1Click(QObject* sender);

    // ---- Pages and menus (form1_pages.cpp) ---------------------------------------------
    void PageControl1Change(QObject* sender);
    void Aide1Click(QObject* sender);
    void Aproposde1Click(QObject* sender);
    void Crerundossier1Click(QObject* sender);

    // ---- Working folder and applet (form1_folder.cpp) -----------------------------------
    void Button5Click(QObject* sender);
    void Edit4Change(QObject* sender);
    void Edit4Click(QObject* sender);
    void choix_appletClick(QObject* sender);
    void JvHTButton4Click(QObject* sender);

    // ---- Interface lock, styling and saved layout (form1_layout.cpp) ---------------------
    ResizeFrame* cyResizer1 = nullptr;      // plan and hotspot pages
    ResizeFrame* cyResizer2 = nullptr;      // layout mode
    FormAutoSize* JvFormAutoSize1 = nullptr;
    FormStorage* JvFormStorage1 = nullptr;  // "panorama.ini", section "Form1"
    void Button20Click(QObject* sender);
    void composantEnter(QObject* sender);
    void cycom_onmouse_enter(QObject* sender);
    void cycom_onmouseleave(QObject* sender);
    void Panel1MouseDown(QObject* sender, QMouseEvent* e);
    void Panel2MouseDown(QObject* sender, QMouseEvent* e);
    void images_dataMouseDown(QObject* sender, QMouseEvent* e);
    void Memo1MouseDown(QObject* sender, QMouseEvent* e);
    void Panel19MouseDown(QObject* sender, QMouseEvent* e);
    void JvSpeedButton2Click(QObject* sender);
    void Button19Click(QObject* sender);

    // ---- Page export (form1_export.cpp) ---------------------------------------------------
    // What the page and the fragment are made from, read from the controls and the tour.
    entree_page entree_page_courante();
    void f1Click(QObject* sender);
    void f2Click(QObject* sender);
    void Button26Click(QObject* sender);

    // ---- Preview, code test, upload list, internal browser (form1_preview.cpp) ----------
    void Visualiser2Click(QObject* sender);
    void Button1Click(QObject* sender);
    void upload_ftpClick(QObject* sender);
    // The internal browser, made in WebBrowser1's place when first needed.
    BrowserHost* navigateur_interne();
    // Entering "Navigateur interne": the page as last written, from the local server when
    // its switch is on, else from the disk.
    void montre_page_navigateur();
    // Entering any page: the internal browser goes to "about:blank" (when it was made).
    void navigateur_vide();

    // Lines of a code editor, and putting lines into it.
    static QStringList lignes_editeur(const QsciScintilla* editor);
    static void charge_lignes(QsciScintilla* editor, const QStringList& lines);

private:
    void cree_menu();
    void cree_page_global();
    void cree_page_image();
    void cree_page_pano();
    void cree_page_hotspot();
    void cree_page_zoom();
    void cree_page_plan();
    void cree_page_geoloc();
    void cree_page_accessoires();
    void cree_page_fichier();
    void cree_page_html();
    void cree_page_browser();
    void relie_tour();
    void relie_apercu();  // the preview's commands (form1_preview.cpp)
    void relie_image();  // the picture pages' handlers (form1_picture.cpp)
    void relie_export();  // the exports' menu items and the page code's save (form1_export.cpp)
};

extern TForm1* Form1;
