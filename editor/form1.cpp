#include "editor/form1.h"

#include "platform/core/paths.h"
#include "platform/core/text_lines.h"
#include "platform/ui/guard.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>
#include <Qsci/qsciscintilla.h>

QPointer<QWidget> shape_courante;
QPointer<QWidget> hotspot_selectionne;
QPointer<QWidget> zone_selectionnee;
TForm1* Form1 = nullptr;

TForm1::TForm1(QWidget* parent) : Form(QStringLiteral("Form1"), parent) {
    Form1 = this;
    dossier_programme = program_folder();
    setWindowTitle(QStringLiteral("Kalvenna"));
    resize(1280, 800);

    cree_menu();

    PageControl1 = make<PageControl>(QStringLiteral("PageControl1"), this);
    auto page = [&](TabSheet*& sheet, const char* name, const QString& caption) {
        sheet = make<TabSheet>(QString::fromLatin1(name), PageControl1);
        PageControl1->addPage(sheet, caption);
    };
    page(TabSheet1, "TabSheet1", QStringLiteral("Global"));
    page(tab_image, "tab_image", QStringLiteral("Image panoramique"));
    page(tab_pano, "tab_pano", QStringLiteral("Panorama"));
    page(tab_hotspot, "tab_hotspot", QStringLiteral("Hot-spots"));
    page(zoom_zone, "zoom_zone", QStringLiteral("Zones de zoom"));
    page(tab_plan, "tab_plan", QStringLiteral("Ajouter un plan"));
    page(geoloc, "geoloc", QStringLiteral("Géolocalisation"));
    page(tab_accessoires, "tab_accessoires", QStringLiteral("Accessoires"));
    page(fichier_pano, "fichier_pano", QStringLiteral("Fichier Pano"));
    page(tab_html, "tab_html", QStringLiteral("Code Html"));
    page(browser, "browser", QStringLiteral("Navigateur interne"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setMenuBar(MainMenu1);
    layout->addWidget(PageControl1);

    cree_page_global();
    cree_page_image();
    cree_page_pano();
    cree_page_hotspot();
    cree_page_zoom();
    cree_page_plan();
    cree_page_geoloc();
    cree_page_accessoires();
    cree_page_fichier();
    cree_page_html();
    cree_page_browser();

    relie_tour();
}

TForm1::~TForm1() {
    if (Form1 == this) Form1 = nullptr;
}

void TForm1::cree_menu() {
    MainMenu1 = make<QMenuBar>(QStringLiteral("MainMenu1"), this);
    auto menu = [&](const char* name, const QString& caption) {
        QMenu* m = make<QMenu>(QString::fromLatin1(name), MainMenu1);
        m->setTitle(caption);
        m->menuAction()->setObjectName(QString::fromLatin1(name));
        MainMenu1->addMenu(m);
        return m;
    };
    auto item = [&](QWidget* where, const char* name, const QString& caption) {
        QAction* a = make<QAction>(QString::fromLatin1(name), this);
        a->setText(caption);
        where->addAction(a);
        return a;
    };

    Nouvelexercice1 = menu("Nouvelexercice1", QStringLiteral("Fichiers"));
    nouvelexercice2 = item(Nouvelexercice1, "nouvelexercice2", QStringLiteral("Nouveau tour"));
    ouvrirunexercice1 = item(Nouvelexercice1, "ouvrirunexercice1", QStringLiteral("Ouvrir un tour"));
    Enregistrer1 = item(Nouvelexercice1, "Enregistrer1", QStringLiteral("Enregistrer "));
    upload_ftp = item(Nouvelexercice1, "upload_ftp", QStringLiteral("Déposer en FTP"));
    upload_ftp->setEnabled(false);
    Crerundossier1 = item(Nouvelexercice1, "Crerundossier1", QStringLiteral("Créer un dossier"));
    f1 = item(Nouvelexercice1, "f1", QStringLiteral("Exporter"));
    f1->setEnabled(false);
    f2 = item(Nouvelexercice1, "f2", QStringLiteral("Exporter pour pano multiple"));
    f2->setEnabled(false);
    Quitter1 = item(Nouvelexercice1, "Quitter1", QStringLiteral("Quitter"));

    Visualiser1 = menu("Visualiser1", QStringLiteral("Essais"));
    Visualiser1->menuAction()->setVisible(false);
    Visualiser2 = item(Visualiser1, "Visualiser2", QStringLiteral("Visualiser"));

    Prfrences1 = menu("Prfrences1", QStringLiteral("Interface"));
    Reconfigurerlinterface1 =
        item(Prfrences1, "Reconfigurerlinterface1", QStringLiteral("Reconfigurer l'interface"));
    Verouillerlinterface1 =
        item(Prfrences1, "Verouillerlinterface1", QStringLiteral("Verouiller l'interface"));

    Aide1 = item(MainMenu1, "Aide1", QStringLiteral("Aide"));
    Aproposde1 = item(MainMenu1, "Aproposde1", QStringLiteral("A propos de"));
}

// Handlers that the tour's own operations need; the other pages bind theirs.
void TForm1::relie_tour() {
    connect(nouvelexercice2, &QAction::triggered, this,
            [this] { guarded([this] { nouvelexercice2Click(nouvelexercice2); }); });
    connect(Enregistrer1, &QAction::triggered, this,
            [this] { guarded([this] { Enregistrer1Click(Enregistrer1); }); });
    Button7pano->onClick = [this] { Button7panoClick(Button7pano); };
    RadioGroup6->onClick = [this] { RadioGroup6Click(RadioGroup6); };
    Edit25->onChange = [this] { Edit25Change(Edit25); };
    geocoder->onClick = [this] { geocoderClick(geocoder); };
}

QStringList TForm1::lignes_editeur(const QsciScintilla* editor) {
    return split_lines(editor->text());
}

void TForm1::charge_lignes(QsciScintilla* editor, const QStringList& lines) {
    editor->setText(lines.isEmpty() ? QString() : lines.join(QLatin1Char('\n')) + QLatin1Char('\n'));
}
