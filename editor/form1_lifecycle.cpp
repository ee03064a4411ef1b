// Start-up and end of the editor window: its creation, its first show, its close.
#include "editor/form1.h"

#include "platform/core/paths.h"
#include "platform/core/text_lines.h"
#include "platform/ui/auto_size.h"
#include "platform/ui/control_events.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_storage.h"
#include "platform/ui/gradient_panel.h"
#include "platform/ui/guard.h"
#include "platform/ui/resize_frame.h"
#include "platform/ui/style.h"
#include "platform/ui/window_drag.h"
#include "publish/http_srv.h"
#include "tour/core/tour_text.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QMenu>
#include <QDeadlineTimer>
#include <QScreen>
#include <QWindow>

namespace {

constexpr int kLargeurEcranMinimale = 1280;

// The controls of the lock, the server and the layout, where the pages left room.
void cree_commandes(TForm1& f) {
    QWidget* global = f.TabSheet1->content();
    f.button20 = f.make<Button>(QStringLiteral("button20"), global);
    f.button20->setGeometry(650, 10, 300, 30);
    f.button20->setText(QStringLiteral("Interface verrouillée"));

    auto* serveur = new QGroupBox(QStringLiteral("Serveur web local"), global);
    serveur->setGeometry(650, 50, 300, 100);
    f.chk1 = f.make<CheckBox>(QStringLiteral("chk1"), serveur);
    f.chk1->setGeometry(12, 26, 270, 24);
    f.chk1->setText(QStringLiteral("serveur web local"));
    auto* port = new QLabel(QStringLiteral("Port"), serveur);
    port->setGeometry(12, 60, 60, 24);
    f.JvSpinEdit4 = f.make<SpinEdit>(QStringLiteral("JvSpinEdit4"), serveur);
    f.JvSpinEdit4->setGeometry(80, 58, 100, 26);
    f.JvSpinEdit4->setRange(1, 65535);
    f.JvSpinEdit4->setValue(Thttp_srv::kDefaultPort);

    f.JvHTButton4 = f.make<Button>(QStringLiteral("JvHTButton4"), f.Panel1);
    f.JvHTButton4->setGeometry(930, 18, 150, 30);
    f.JvHTButton4->setText(QStringLiteral("Expert"));

    f.JvSpeedButton2 = f.make<Button>(QStringLiteral("JvSpeedButton2"), f.Panel2);
    f.JvSpeedButton2->setGeometry(100, 10, 60, 30);
    f.JvSpeedButton2->setText(QStringLiteral("Clic"));

    f.Button19 = f.make<Button>(QStringLiteral("Button19"), f.tab_accessoires->content());
    f.Button19->setGeometry(780, 350, 240, 90);
    f.Button19->setText(QStringLiteral("Activer/\ndesactiver\nla remise à l'échelle\nautomatique"));

    f.cyResizer1 = f.make<ResizeFrame>(QStringLiteral("cyResizer1"), f.tab_plan->content());
    f.cyResizer2 = f.make<ResizeFrame>(QStringLiteral("cyResizer2"), f.TabSheet1->content());
    f.JvFormAutoSize1 = new FormAutoSize(&f);
    f.JvFormAutoSize1->setObjectName(QStringLiteral("JvFormAutoSize1"));
}

void sur_action(QAction* a, std::function<void()> h) {
    QObject::connect(a, &QAction::triggered, a, [h] { guarded(h); });
}

// What the window binds in its design.
void relie_commandes(TForm1& f) {
    TForm1* w = &f;
    sur_action(f.Quitter1, [w] { w->Quitter1Click(w->Quitter1); });
    sur_action(f.Aide1, [w] { w->Aide1Click(w->Aide1); });
    sur_action(f.Aproposde1, [w] { w->Aproposde1Click(w->Aproposde1); });
    sur_action(f.Crerundossier1, [w] { w->Crerundossier1Click(w->Crerundossier1); });
    sur_action(f.Reconfigurerlinterface1, [w] { w->Button20Click(w->Reconfigurerlinterface1); });
    sur_action(f.Verouillerlinterface1, [w] { w->Button20Click(w->Verouillerlinterface1); });
    f.PageControl1->onChange = [w] { w->PageControl1Change(w->PageControl1); };

    f.Button5->onClick = [w] { w->Button5Click(w->Button5); };
    f.Edit4->onChange = [w] { w->Edit4Change(w->Edit4); };
    on_click(f.Edit4, [w] { w->Edit4Click(w->Edit4); });
    f.choix_applet->onClick = [w] { w->choix_appletClick(w->choix_applet); };
    f.JvHTButton4->onClick = [w] { w->JvHTButton4Click(w->JvHTButton4); };
    f.chk1->onClick = [w] { w->chk1Click(w->chk1); };

    f.button20->onClick = [w] { w->Button20Click(w->button20); };
    f.JvSpeedButton2->onClick = [w] { w->JvSpeedButton2Click(w->JvSpeedButton2); };
    f.Button19->onClick = [w] { w->Button19Click(w->Button19); };

    // Controls that the layout mode puts the resize frame on.
    for (const char* name : {"RadioGroup6", "langue", "Button5", "choix_applet", "choix_curseur", "button20", "choix"})
        if (auto* c = f.component_as<QWidget>(QString::fromLatin1(name)))
            on_focus_enter(c, [w, c] { w->composantEnter(c); });
    for (const char* name : {"Edit6", "JvImage4", "GroupBox2", "RadioGroup3", "Panel20"})
        if (auto* c = f.component_as<QWidget>(QString::fromLatin1(name)))
            on_click(c, [w, c] { w->composantEnter(c); });

    // Controls dragged like windows.
    using Down = void (TForm1::*)(QObject*, QMouseEvent*);
    const std::pair<const char*, Down> drags[] = {{"Panel1", &TForm1::Panel1MouseDown},
                                                  {"Panel2", &TForm1::Panel2MouseDown},
                                                  {"images_data", &TForm1::images_dataMouseDown},
                                                  {"Memo1", &TForm1::Memo1MouseDown},
                                                  {"panel19", &TForm1::Panel19MouseDown}};
    for (const auto& [name, handler] : drags)
        if (auto* c = f.component_as<QWidget>(QString::fromLatin1(name)))
            on_mouse_down(c, [w, c, handler = handler](QMouseEvent* e) { (w->*handler)(c, e); });

    // The saved layout: the 33 controls' bounds, then the five values, in this order.
    QStringList bounds = {"Panel1", "Panel2", "Panel3"};
    for (int i = 6; i <= 18; ++i) bounds << QStringLiteral("Panel%1").arg(i);
    bounds << "panel19" << "Panel20" << "Panel21" << "PanelHeader" << "panel_i" << "panel_n" << "panel_u";
    for (int i = 1; i <= 7; ++i) bounds << QStringLiteral("RadioGroup%1").arg(i);
    bounds << "SynEdit1" << "button20" << "btn1";
    f.JvFormStorage1 = new FormStorage(&f, dossier_programme + QStringLiteral("panorama.ini"));
    f.JvFormStorage1->setObjectName(QStringLiteral("JvFormStorage1"));
    f.JvFormStorage1->addGeometry(bounds);
    f.JvFormStorage1->addProperty("Edit4", "Text");
    f.JvFormStorage1->addProperty("Edit7", "Text");
    f.JvFormStorage1->addProperty("Edit8", "Text");
    f.JvFormStorage1->addProperty("JvSpinEdit4", "Value");
    f.JvFormStorage1->addProperty("chk1", "Checked");
    f.JvFormStorage1->onShow = [w] { w->FormShow(w); };
    f.JvFormStorage1->firstShowOnShowEvent = false;  // run by cree_et_montre
    f.JvFormStorage1->onCloseQuery = [w] { return w->FormClose(w); };
}

// A support file's load: a failure is reported and the creation goes on.
void charge_support(const std::function<void()>& load) { guarded(load); }

// The built-in map page is loaded into the map browser with the geolocation page;
// until then fenetre_carte stays empty.
void charge_page_carte() {}

// The colour of new hotspots, shown on the hotspot page's colour button, and the plan's
// resampling quality come with the hotspot and plan tools; nothing to set before them.
void couleurs_et_qualite_par_defaut() {}

// Waits, for a bounded time, until the window is on screen, so that what its first show
// asks stands over it.
void attends_affichage(QWidget* w) {
    QDeadlineTimer limite(3000);
    while (!limite.hasExpired() && !(w->windowHandle() && w->windowHandle()->isExposed()))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

QSize taille_ecran(const QWidget* w) {
    const QScreen* s = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    return s ? s->size() : QSize(kLargeurEcranMinimale, 800);
}

}  // namespace

TForm1* TForm1::cree_et_montre() {
    auto* f = new TForm1;
    cree_commandes(*f);
    relie_commandes(*f);
    guarded([f] { f->FormCreate(f); });
    // Shown at the end of its own creation; once it is on screen, its first show: the
    // saved layout comes back, then FormShow.
    f->showMaximized();
    attends_affichage(f);
    f->JvFormStorage1->firstShow();
    return f;
}

void TForm1::FormCreate(QObject*) {
    sans_dialogue = false;
    // The lists and folders come first, so that a missing support file below leaves
    // nothing half-made.
    modele_haut.clear();
    lignes_formulaire.clear();
    liste_sons.clear();
    lignes_page.clear();
    modele_bas.clear();
    lignes_applet.clear();
    dossier_programme = program_folder();
    dossier_travail.clear();

    charge_page_carte();
    attente_navigateur = true;

    // The first version, without its click handler: no working folder yet, no jar copied.
    const Handler clic = choix_applet->onClick;
    choix_applet->onClick = nullptr;
    choix_applet->setItemIndex(0);
    choix_applet->onClick = clic;
    noms_jar = {QStringLiteral("ptviewer28"), QStringLiteral("ptviewer21"), QStringLiteral("ptviewer25"),
                QStringLiteral("ptviewer254"), QStringLiteral("ptviewer31")};

    image_attente = Label40->text();
    charge_support([this] { Image2->loadPicture(dossier_programme + image_attente); });

    panomode = -1;
    image_dans_dossier = false;
    mode_quembly = true;
    verrou_dossier = 1;

    // The panels of every window call the editor's handlers, whichever window owns them.
    panel_mouse_handlers().enter = [](GradientPanel* p) {
        if (Form1) Form1->cycom_onmouse_enter(p);
    };
    panel_mouse_handlers().leave = [](GradientPanel* p) {
        if (Form1) Form1->cycom_onmouseleave(p);
    };
    applique_style(*this, style_rules::Form1);

    interface_deverrouillee = false;
    JvSpeedButton2Click(this);

    QSize ecran = taille_ecran(this);
    if (ecran.width() < kLargeurEcranMinimale) {
        if (change_resolution(kLargeurEcranMinimale, 800) != 0) {
            ecran = taille_ecran(this);
            change_resolution(ecran.width(), ecran.height());
            dialogs().information(QStringLiteral("votre résolution d'écran est ") + QString::number(ecran.width()) +
                                  QStringLiteral(" pixels en largeur et ") + QString::number(ecran.height()) +
                                  QStringLiteral(" pixels en hauteur   pour bien fonctionner il la porter à 1280 en largeur"));
        }
    }

    // The hotspot picture is as wide as the screen; its page scrolls when it is wider.
    Image1->resize(ecran.width(), Image1->height());
    Image1->setMaximumWidth(ecran.width());
    QWidget* hotspots = tab_hotspot->content();
    hotspots->resize(std::max(hotspots->width(), Image1->geometry().right() + 1), hotspots->height());
    PageControl1->resize(ecran.width() - 2, ecran.height() - 80);
    Panel2->resize(PageControl1->width() - 4, Panel2->height());
    hotspots->resize(std::max(hotspots->width(), Panel2->geometry().right() + 1),
                     std::max(hotspots->height(), Panel2->geometry().bottom() + 1));

    couleurs_et_qualite_par_defaut();

    PageControl1->setActivePage(TabSheet1);
    montre_cache_tab(false);
    Edit4->clear();
    shape_courante = nullptr;

    charge_support([] { modele_haut = read_lines(dossier_programme + QStringLiteral("haut.txt")); });
    charge_support([] { modele_bas = read_lines(dossier_programme + QStringLiteral("bas.txt")); });
    charge_support([] { lignes_formulaire = read_lines(dossier_programme + QStringLiteral("form.txt")); });

    // The applet's window on the plan page takes the applet's size.
    guarded([this] { Edit7Change(this); });
    guarded([this] { Edit8Change(this); });

    const QRect plan = shape1->geometry();
    plan_x = plan.x();
    plan_y = plan.y();
    plan_w = plan.width();
    plan_h = plan.height();

    charge_support([this] { JvImage2->loadPicture(dossier_programme + QStringLiteral("compass.gif")); });

    Edit6->setText(nom_tour_aleatoire());

    geocoder->setChecked(false);
    charge_support([this] { geocoderClick(this); });
    PageControl1->setPageVisible(geoloc, geocoder->isChecked());

    charge_support([this] { efface_objets(); });

    const QString temp = dossier_programme + QStringLiteral("temp.jpg");
    if (QFileInfo::exists(temp)) QFile::remove(temp);
}

void TForm1::FormShow(QObject*) {
    if (!Edit4->text().isEmpty()) {
        dossier_travail = Edit4->text();
        Edit5->setText(join_path(Edit4->text(), QStringLiteral("panorama")));
        Panel1->setVisible(true);
        sous_dossier_images = Edit5->text().mid(dossier_travail.size() + 1);
        if (!QFileInfo(dossier_travail).isDir()) {
            // Gone since the last run: start as without a working folder, silently.
            Edit4->clear();
            PageControl1->setPageVisible(tab_image, false);
            return;
        }
        cree_sous_dossiers(dossier_travail);
        choix_appletClick(this);
        PageControl1->setPageVisible(tab_image, true);
    } else {
        PageControl1->setPageVisible(tab_image, false);
    }
    if (chk1->isChecked()) {
        if (http_srv) {
            http_srv->set_dossier_racine(dossier_travail);
            http_srv->set_default_port(JvSpinEdit4->value());
            http_srv->set_active(true);
        }
    } else {
        dialogs().information(QStringLiteral("configurez le port du serveur web svp"));
    }
}

bool TForm1::FormClose(QObject*) {
    if (!dialogs().confirm(QStringLiteral("Voulez vous vraiment Quitter?"))) return false;
    QCoreApplication::quit();
    return true;
}

void TForm1::Quitter1Click(QObject*) { close(); }

// The server switch; completed with the preview.
void TForm1::chk1Click(QObject*) {
    if (!http_srv) return;
    http_srv->set_active(false);
    if (!chk1->isChecked()) return;
    http_srv->set_dossier_racine(dossier_travail);
    http_srv->set_default_port(JvSpinEdit4->value());
    http_srv->set_active(true);
}
