// Start-up and end of the editor window: its creation, its first show, its close.
#include "editor/form1.h"

#include "platform/core/paths.h"
#include "platform/core/text_lines.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_storage.h"
#include "platform/ui/gradient_panel.h"
#include "platform/ui/guard.h"
#include "publish/http_srv.h"
#include "tour/core/tour_text.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QScreen>
#include <QWindow>

namespace {

constexpr int kMinimumScreenWidth = 1280;

// A support file's load: a failure is reported and the creation goes on.
void load_support(const std::function<void()>& load) { guarded(load); }

// The colour of new hotspots, shown on the hotspot page's colour button, and the plan's
// resampling quality come with the hotspot and plan tools; nothing to set before them.
void default_colours_and_quality() {}

// Waits, for a bounded time, until the window is on screen, so that what its first show
// asks stands over it.
void wait_until_on_screen(QWidget* w) {
    QDeadlineTimer limit(3000);
    while (!limit.hasExpired() && !(w->windowHandle() && w->windowHandle()->isExposed()))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

QSize screen_size(const QWidget* w) {
    const QScreen* s = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    return s ? s->size() : QSize(kMinimumScreenWidth, 800);
}

}  // namespace

TForm1* TForm1::cree_et_montre() {
    auto* f = new TForm1;
    guarded([f] { f->FormCreate(f); });
    // Shown at the end of its own creation; once it is on screen, its first show: the
    // saved layout comes back, then FormShow.
    f->showMaximized();
    wait_until_on_screen(f);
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
    choix_applet->setItemIndexWithoutHandler(0);
    noms_jar = {QStringLiteral("ptviewer28"), QStringLiteral("ptviewer21"), QStringLiteral("ptviewer25"),
                QStringLiteral("ptviewer254"), QStringLiteral("ptviewer31")};

    image_attente = Label40->text();
    load_support([this] { Image2->loadPicture(dossier_programme + image_attente); });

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
    applique_style(*this, kStyleRules);

    interface_deverrouillee = false;
    JvSpeedButton2Click(this);

    QSize ecran = screen_size(this);
    if (ecran.width() < kMinimumScreenWidth) {
        if (change_resolution(kMinimumScreenWidth, 800) != 0) {
            ecran = screen_size(this);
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

    default_colours_and_quality();

    PageControl1->setActivePage(TabSheet1);
    montre_cache_tab(false);
    Edit4->clear();
    shape_courante = nullptr;

    load_support([] { modele_haut = read_lines(dossier_programme + QStringLiteral("haut.txt")); });
    load_support([] { modele_bas = read_lines(dossier_programme + QStringLiteral("bas.txt")); });
    load_support([] { lignes_formulaire = read_lines(dossier_programme + QStringLiteral("form.txt")); });

    // The applet's window on the plan page takes the applet's size.
    guarded([this] { Edit7Change(this); });
    guarded([this] { Edit8Change(this); });

    const QRect plan = shape1->geometry();
    plan_x = plan.x();
    plan_y = plan.y();
    plan_w = plan.width();
    plan_h = plan.height();

    load_support([this] { JvImage2->loadPicture(dossier_programme + QStringLiteral("compass.gif")); });

    Edit6->setText(nom_tour_aleatoire());

    geocoder->setChecked(false);
    load_support([this] { geocoderClick(this); });
    PageControl1->setPageVisible(geoloc, geocoder->isChecked());

    load_support([this] { efface_objets(); });

    const QString temp = dossier_programme + QStringLiteral("temp.jpg");
    if (QFileInfo::exists(temp)) QFile::remove(temp);
}

void TForm1::FormShow(QObject*) {
    if (!Edit4->text().isEmpty()) {
        if (!QFileInfo(Edit4->text()).isDir()) {
            // Gone since the last run: start as without a working folder, silently.
            Edit4->clear();
            adopt_working_folder(QString());
            PageControl1->setPageVisible(tab_image, false);
            return;
        }
        adopt_working_folder(Edit4->text());
        make_working_subfolders(dossier_travail);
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

int change_resolution(int, int) { return -1; }
