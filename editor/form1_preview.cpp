// Handing the generated page to something outside the editor: the preview in the user's
// browser, the code test, the internal browser and the list of files to upload.
#include "editor/form1.h"

#include "page/core/page_export.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/guard.h"
#include "platform/web/browser_host.h"
#include "publish/core/preview.h"
#include "publish/core/upload_list.h"
#include "publish/ftp_form.h"
#include "publish/http_srv.h"
#include "tour/core/tour_text.h"

#include <QAction>
#include <QDesktopServices>
#include <QEvent>
#include <QEventLoop>
#include <QFileInfo>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Ends a modal loop once its window is hidden (closing hides it too).
class FinModal : public QObject {
public:
    explicit FinModal(QEventLoop& loop) : loop_(loop) {}
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Hide) loop_.quit();
        return false;
    }

private:
    QEventLoop& loop_;
};

class BureauReel : public Bureau {
public:
    void ouvre(const QUrl& adresse) override { QDesktopServices::openUrl(adresse); }
    void montre_modal(QWidget* fenetre) override {
        const Qt::WindowModality avant = fenetre->windowModality();
        fenetre->setWindowModality(Qt::ApplicationModal);
        QEventLoop loop;
        FinModal fin(loop);
        fenetre->installEventFilter(&fin);
        fenetre->show();
        fenetre->raise();
        fenetre->activateWindow();
        if (fenetre->isVisible()) loop.exec();
        fenetre->removeEventFilter(&fin);
        fenetre->setWindowModality(avant);
    }
};

std::unique_ptr<Bureau>& bureau_en_place() {
    static std::unique_ptr<Bureau> b = std::make_unique<BureauReel>();
    return b;
}

// The page that the export wrote, as a local address.
QUrl fichier_page(const QString& nom_tour) {
    return QUrl::fromLocalFile(chemin_page(dossier_travail, nom_tour));
}

// Where the page is shown from: the local server when its switch is on and it listens;
// a switch on with no server listening (its port was taken) falls back to the disk, saying so.
QUrl adresse_page(const QString& nom_tour, bool par_le_serveur) {
    if (par_le_serveur) {
        if (http_srv && http_srv->Active())
            return QUrl(preview_address(http_srv->listening_port(), nom_fichier_tour(nom_tour)));
        dialogs().information(QStringLiteral(
            "Le serveur web local n'est pas actif : la page est ouverte depuis le disque."));
    }
    return fichier_page(nom_tour);
}

}  // namespace

Bureau& bureau() { return *bureau_en_place(); }

std::unique_ptr<Bureau> remplace_bureau(std::unique_ptr<Bureau> b) {
    std::unique_ptr<Bureau> old = std::move(bureau_en_place());
    bureau_en_place() = b ? std::move(b) : std::make_unique<BureauReel>();
    return old;
}

void TForm1::relie_apercu() {
    auto sur_action = [this](QAction* a, std::function<void()> h) {
        connect(a, &QAction::triggered, this, [h] { guarded(h); });
    };
    sur_action(Visualiser2, [this] { Visualiser2Click(Visualiser2); });
    sur_action(upload_ftp, [this] { upload_ftpClick(upload_ftp); });
    tester->onClick = [this] { Visualiser2Click(tester); };
    Button1->onClick = [this] { Button1Click(Button1); };
}

// Pages are opened by absolute paths: the process's current folder is left alone.
void TForm1::Visualiser2Click(QObject* sender) {
    if (num_zoom_courant() >= 0) z_ecran_to_data(num_zoom_courant());
    Button3Click(sender);
    f1Click(sender);
    if (dossier_travail.isEmpty()) return;  // the export said why and wrote nothing
    const bool par_le_serveur = chk1->isChecked();
    if (par_le_serveur && http_srv) http_srv->set_dossier_racine(dossier_travail);
    bureau().ouvre(adresse_page(Edit6->text(), par_le_serveur));
    PageControl1->setPageVisible(geoloc, true);
}

// "Tester le code modifié" shows the page code as saved from the "Code Html" page; writing
// the page again first would replace that code before it is seen. A page never written
// yet is written first.
void TForm1::Button1Click(QObject* sender) {
    if (dossier_travail.isEmpty() || !QFileInfo(chemin_page(dossier_travail, Edit6->text())).isFile()) {
        Button3Click(sender);
        f1Click(sender);
        if (dossier_travail.isEmpty()) return;
    }
    bureau().ouvre(fichier_page(Edit6->text()));
}

void TForm1::upload_ftpClick(QObject*) {
    UploadTour t;
    t.choix_applet = choix_applet->itemIndex();
    t.dossier_travail = dossier_travail;
    t.dossier_page = dossier_travail;  // where the export wrote the page
    t.nom_tour = Edit6->text();
    t.image_attente = image_attente;
    t.genre = RadioGroup1->itemIndex();
    t.avec_ptv = CheckBox15->isChecked();
    t.nom_ptv = nom_ptv;
    t.image = Label16->text();
    t.chemin_image = chemin_image;
    t.nb_roi = nb_roi->value();
    t.sons = liste_sons;
    t.images_hotspots = hotspot_pictures(table_hotspots, dernier_hotspot);
    t.plan = CheckBox9->isChecked();
    t.plan_en_bandes = mode_quembly;
    t.nom_plan = nom_plan;
    t.largeur_plan = shape1->picture().width();
    t.hauteur_plan = shape1->picture().height();
    t.fichiers_zones = zone_pictures(zones_zoom, derniere_zone);
    t.boussole = CheckBox8->isChecked();
    t.image_boussole = edit_compass->text();

    if (!ftp_form) return;
    ftp_form->Memo1->setLines(upload_list(t));
    bureau().montre_modal(ftp_form);
}

BrowserHost* TForm1::navigateur_interne() {
    if (auto* b = component_as<BrowserHost>(QStringLiteral("WebBrowser1"))) return b;
    auto* b = make<BrowserHost>(QStringLiteral("WebBrowser1"), WebBrowser1);
    auto* layout = new QVBoxLayout(WebBrowser1);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(b);
    return b;
}

// The page is shown as last written: it is not written again first.
void TForm1::montre_page_navigateur() {
    if (http_srv) http_srv->set_dossier_racine(dossier_travail);
    navigateur_interne()->navigate(adresse_page(Edit6->text(), chk1->isChecked()));
}

void TForm1::navigateur_vide() {
    if (auto* b = component_as<BrowserHost>(QStringLiteral("WebBrowser1"))) b->navigate(QUrl(QStringLiteral("about:blank")));
}
