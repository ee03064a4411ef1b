// The editor window: its pages in their fixed order, and what entering a page does.
#include "editor/form1.h"

#include "platform/core/paths.h"
#include "platform/core/text_lines.h"
#include "platform/web/browser_host.h"

#include <QMenuBar>
#include <QProgressBar>
#include <QVBoxLayout>
#include <Qsci/qscilexerhtml.h>
#include <Qsci/qsciscintilla.h>

// These pointers turn null when their widget is destroyed, so whoever reads them has to allow for
// null even after a selection was made.
QPointer<QWidget> shape_courante;
QPointer<QWidget> hotspot_selectionne;
QPointer<QWidget> zone_selectionnee;
TForm1* Form1 = nullptr;

TForm1::TForm1(QWidget* parent) : Form(QStringLiteral("Form1"), parent) {
    // Set before anything is built, so code reached from the builders finds this window through
    // the global, though its pages may not exist yet.
    Form1 = this;
    dossier_programme = program_folder();
    setWindowTitle(QStringLiteral("Kalvenna"));
    resize(1280, 800);

    build_menu();

    PageControl1 = make<PageControl>(QStringLiteral("PageControl1"), this);
    // The order of the calls below fixes the page indexes, and montre_cache_tab relies on the
    // first two being TabSheet1 and tab_image.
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
    // Hooked up after the pages are added, so that adding them cannot run the handler while they
    // are still empty.
    PageControl1->onChange = [this] { PageControl1Change(PageControl1); };

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setMenuBar(MainMenu1);
    layout->addWidget(PageControl1);
    build_gauge();
    layout->addWidget(cySimpleGauge1);

    // Pages wire their controls to handlers of other pages too, so every page is made
    // before the first handler can run.
    build_global_page();
    build_image_page();
    build_pano_page();
    build_hotspot_page();
    build_zoom_page();
    build_plan_page();
    build_geoloc_page();
    build_accessoires_page();
    build_fichier_page();
    build_html_page();
    build_browser_page();
    wire_menu();
    build_layout();
}

TForm1::~TForm1() {
    // A window made later has taken the global over; destroying the older one must not clear it.
    if (Form1 == this) Form1 = nullptr;
}

void TForm1::PageControl1Change(QObject*) {
    // Read before geoloc is shown or hidden, so that a change of the active page there does not
    // alter which page is entered below.
    TabSheet* page = PageControl1->page(PageControl1->activePageIndex());
    navigateur_vide();
    // Renewed at each page change, since the geocoder box may have been switched since the last
    // one.
    PageControl1->setPageVisible(geoloc, geocoder->isChecked());

    if (page == geoloc) enter_geoloc_page();
    if (page == tab_plan) enter_plan_page();
    if (page == tab_html) enter_html_page();
    if (page == browser) {
        montre_page_navigateur();
        return;
    }
    if (page == fichier_pano) enter_fichier_page();
    if (page == tab_accessoires) enter_accessoires_page();
    if (page == zoom_zone) enter_zoom_page();
}

// Pages 0 and 1 are always offered; the others follow the argument.
void TForm1::montre_cache_tab(bool visible) {
    PageControl1->setPageVisible(0, true);
    PageControl1->setPageVisible(1, true);
    // Passing true shows geoloc as well, whatever the geocoder box says, until the next
    // PageControl1Change sets it again.
    for (int i = 2; i < PageControl1->pageCount(); ++i) PageControl1->setPageVisible(i, visible);
}

QsciScintilla* TForm1::make_code_editor(const QString& name, QWidget* parent) {
    auto* editor = make<QsciScintilla>(name, parent);
    // setLexer does not take ownership; the editor as parent is what deletes the lexer.
    editor->setLexer(new QsciLexerHTML(editor));
    // Applies to line ends typed from now on; text set by charge_lignes keeps its plain "\n", so
    // one editor can hold both kinds.
    editor->setEolMode(QsciScintilla::EolWindows);
    return editor;
}

QStringList TForm1::lignes_editeur(const QsciScintilla* editor) { return split_lines(editor->text()); }

void TForm1::charge_lignes(QsciScintilla* editor, const QStringList& lines) {
    // Every line is ended, the last too: "a", "b" gives "a\nb\n". An empty list gives an empty
    // text, not a blank line.
    editor->setText(lines.isEmpty() ? QString() : lines.join(QLatin1Char('\n')) + QLatin1Char('\n'));
}
