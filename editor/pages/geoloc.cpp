// Page 6 "Géolocalisation": the built-in map page, the positions clicked on it, the
// position of the tour and the address search.
#include "editor/form1.h"

#include "editor/core/connection.h"
#include "editor/core/map_page.h"
#include "platform/core/errors.h"
#include "platform/core/script_literal.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/guard.h"
#include "platform/ui/page_builder.h"
#include "platform/web/browser_host.h"

#include <QHeaderView>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QTreeWidget>

using namespace page_builder;

// The map centre shown before any tour sets one, and an address near it.
static const char* const kDefaultLatitude = "45.8992";
static const char* const kDefaultLongitude = "6.1294";
static const char* const kDefaultAddress = "Place de l'Hôtel de Ville, 74000 Annecy, France";

void TForm1::build_geoloc_page() {
    QWidget* p = geoloc->content();
    p->resize(1260, 720);

    panel23 = at(make<Panel>(QStringLiteral("panel23"), p), 0, 0, 1260, 720);
    WebBrowser2 = at(make<BrowserHost>(QStringLiteral("WebBrowser2"), panel23), 0, 0, 1260, 544);
    PanelHeader = at(make<GradientPanel>(QStringLiteral("PanelHeader"), panel23), 0, 544, 1260, 176);

    ListView1 = at(make<QTreeWidget>(QStringLiteral("ListView1"), PanelHeader), 10, 8, 170, 160);
    ListView1->setHeaderLabels({QStringLiteral("Latitude"), QStringLiteral("Longitude")});
    ListView1->setColumnWidth(0, 77);
    ListView1->setColumnWidth(1, 77);
    ListView1->setRootIsDecorated(false);
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ButtonGotoLocation = at(make<Button>(QStringLiteral("ButtonGotoLocation"), PanelHeader), 190, 10, 200, 30);
    ButtonGotoLocation->setText(QStringLiteral("Aller aux coordonnées"));
    ButtonClearMarkers = at(make<Button>(QStringLiteral("ButtonClearMarkers"), PanelHeader), 190, 48, 200, 30);
    ButtonClearMarkers->setText(QStringLiteral("Supprimer les marqueurs"));

    Label56 = at(make<Label>(QStringLiteral("Label56"), PanelHeader), 410, 8, 280, 22);
    Label56->setText(QStringLiteral("Coordonnées du centre de la carte"));
    LabelLatitude = at(make<Label>(QStringLiteral("LabelLatitude"), PanelHeader), 410, 44, 90, 22);
    LabelLatitude->setText(QStringLiteral("Latitude"));
    Latitude = at(make<Edit>(QStringLiteral("Latitude"), PanelHeader), 505, 44, 170, 24);
    Latitude->setText(QString::fromLatin1(kDefaultLatitude));
    // Disabled, as Longitude is: the position is not typed here but written by
    // prend_position_cliquee after a click on the map.
    Latitude->setEnabled(false);
    LabelLongitude = at(make<Label>(QStringLiteral("LabelLongitude"), PanelHeader), 410, 80, 90, 22);
    LabelLongitude->setText(QStringLiteral("Longitude"));
    Longitude = at(make<Edit>(QStringLiteral("Longitude"), PanelHeader), 505, 80, 170, 24);
    Longitude->setText(QString::fromLatin1(kDefaultLongitude));
    Longitude->setEnabled(false);
    readable_when_disabled(PanelHeader);

    MemoAddress = at(make<Memo>(QStringLiteral("MemoAddress"), PanelHeader), 700, 8, 330, 110);
    MemoAddress->setLines({QString::fromUtf8(kDefaultAddress)});
    ButtonGotoAddress = at(make<Button>(QStringLiteral("ButtonGotoAddress"), PanelHeader), 700, 126, 200, 30);
    ButtonGotoAddress->setText(QStringLiteral("Aller à l'adresse"));

    // Said in front of the map, which stays blank without its service.
    map_needs_internet = at(make<Label>(QStringLiteral("map_needs_internet"), panel23), 20, 20, 1220, 48);
    map_needs_internet->setText(
        QStringLiteral("La carte a besoin d'une connexion Internet : sans elle, elle reste vide."));
    map_needs_internet->setAlignment(Qt::AlignCenter);
    map_needs_internet->setWordWrap(true);
    map_needs_internet->setFrameStyle(QFrame::Box | QFrame::Plain);
    map_needs_internet->setAutoFillBackground(true);
    QFont font = map_needs_internet->font();
    font.setBold(true);
    map_needs_internet->setFont(font);
    // Hidden until enter_geoloc_page has tested whether the map script is there.
    map_needs_internet->setVisible(false);

    ButtonGotoLocation->onClick = [this] { ButtonGotoLocationClick(ButtonGotoLocation); };
    ButtonClearMarkers->onClick = [this] { ButtonClearMarkersClick(ButtonClearMarkers); };
    ButtonGotoAddress->onClick = [this] { ButtonGotoAddressClick(ButtonGotoAddress); };
    // The map page tells of a click itself, once its hidden fields hold the position.
    connect(WebBrowser2, &BrowserHost::pageNotice, this, [this](const QString& what) {
        // The word must be the one charge_page_carte builds into the page with noticeStatement.
        // The -1 is the command value that WebBrowser2CommandStateChange lets through; it returns
        // at once on another.
        if (what == QLatin1String("click")) WebBrowser2CommandStateChange(WebBrowser2, -1, true);
    });
}

void TForm1::charge_page_carte() {
    WebBrowser2->loadDocument(map_page_html(map_script_address(), QString::fromLatin1(kDefaultLatitude),
                                            QString::fromLatin1(kDefaultLongitude),
                                            BrowserHost::noticeStatement(script_string(QStringLiteral("click")))));
    // Set once the load has been asked for. While fenetre_carte is null, run_in_map does nothing
    // and wait_for_map_page returns at once.
    fenetre_carte = WebBrowser2;
}

// Waits only while the page is loading, with kMapWaitMs as the limit. The outcome is not reported,
// so callers must still cope with a page that is not ready.
void TForm1::wait_for_map_page() {
    if (fenetre_carte && fenetre_carte->readyState() == BrowserHost::ReadyState::Loading)
        fenetre_carte->waitLoaded(kMapWaitMs);
}

// For statements whose value does not matter: the result is dropped. A failing script still leaves
// as the PlatformError of execute_javascript, which callers catch or let through.
void TForm1::run_in_map(const QString& statement) {
    QVariant result;
    if (fenetre_carte) execute_javascript(fenetre_carte, statement, result);
}

// The map is the map service's script, fetched from the Internet when the map page loads:
// without it the map stays blank, and the page says why instead of running the map's
// statements, which would only fail.
void TForm1::enter_geoloc_page() {
    // The wait comes before the test: on a page still loading the map script may not have run yet,
    // and the map would be taken for missing.
    wait_for_map_page();
    bool map = false;
    try {
        // typeof gives 'undefined' for a name that was never declared, where a bare google would
        // raise an error in the page. The !! turns the object into a true or false that toBool can
        // read.
        map = fenetre_carte && fenetre_carte->runScript(QStringLiteral("typeof google == 'object' && !!google.maps")).toBool();
    } catch (const PlatformError&) {
        map = false;
    }
    map_needs_internet->setVisible(!map);
    // The label and WebBrowser2 are both children of panel23, so the label has to be on top to be
    // seen.
    map_needs_internet->raise();
    // Not called without a map, so attente_navigateur stays set and a later entry that finds the
    // map still centres it.
    if (map) centre_la_carte_sur_le_tour();
}

// The first entry centres the map on the tour and marks it; a first failure (the page
// still starting) is tried once more.
void TForm1::centre_la_carte_sur_le_tour() {
    if (!attente_navigateur) return;
    // Cleared before the work, so the centring is tried at one entry and not again, even when the
    // position is no number or the script fails.
    attente_navigateur = false;
    wait_for_map_page();
    if (!fenetre_carte) return;
    // Both statements are built and tested before either runs: the map is never centred on a
    // position that cannot be marked.
    const auto go = goto_statement(Latitude->text(), Longitude->text());
    const auto marker = put_marker_statement(Latitude->text(), Longitude->text(), Edit6->text());
    if (!go || !marker) {
        dialogs().information(QStringLiteral("La position du tour (") + Latitude->text() + QStringLiteral(", ") +
                              Longitude->text() + QStringLiteral(") n'est pas un nombre : la carte n'est pas centrée."));
        return;
    }
    try {
        run_in_map(*go);
        run_in_map(*marker);
    } catch (const PlatformError&) {
        // Both run again, since the failure may have come from either. A second failure is not
        // caught here and goes to the caller.
        run_in_map(*go);
        run_in_map(*marker);
    }
}

// With no check installed the answer is false, as if there were no connection.
bool TForm1::DetectionConnexion() { return connection_check && connection_check(); }

namespace {

// The values of the body's input elements with these ids (any case, the last match
// wins), or null without a body.
QString input_values_script(const QStringList& ids) {
    // Lowered here as the page's ids are lowered in the script, so that the two sides compare
    // without regard to case; script_string makes each one a script literal.
    QStringList lowered;
    for (const QString& id : ids) lowered << script_string(id.toLower());
    // The answer follows the order of ids, not the order of the page. For LatValue and LngValue, a
    // page holding just LngValue = 6.1 gives ['', '6.1']: an id that is not found keeps its empty
    // string.
    return QStringLiteral(
               "(function(){var ids=[%1];var r=ids.map(function(){return '';});var b=document.body;"
               "if(!b)return null;var ins=b.getElementsByTagName('input');"
               "for(var i=0;i<ins.length;i++){var k=ids.indexOf(String(ins[i].id).toLowerCase());"
               "if(k>=0)r[k]=String(ins[i].value);}return r;})()")
        .arg(lowered.join(u','));
}

}  // namespace

// Read without waiting: a wait here, inside the engine's own notice, would hold the
// answer it waits for.
void TForm1::WebBrowser2CommandStateChange(QObject*, int command, bool) {
    if (command != -1 || !fenetre_carte) return;
    // The answer comes after this method has returned, and the form may be gone by then. The
    // QPointer turns null in that case, where a plain this would dangle.
    const QPointer<TForm1> self(this);
    fenetre_carte->view()->page()->runJavaScript(
        input_values_script({QStringLiteral("LatValue"), QStringLiteral("LngValue")}), [self](const QVariant& v) {
            // A page without a body answers null, which becomes an empty list and is dropped by
            // the size test below.
            const QStringList values = v.toStringList();
            if (self && values.size() == 2)
                guarded([&] { self->prend_position_cliquee(values.at(0), values.at(1)); });
        });
}

void TForm1::prend_position_cliquee(const QString& lat, const QString& lng) {
    if (lat.isEmpty() || lng.isEmpty()) return;
    // The same position told twice adds one row. The comparison is on the text, so "45.9" and
    // "45.90" count as two positions.
    if (lat == Latitude->text() && lng == Longitude->text()) return;
    Latitude->setText(lat);
    Longitude->setText(lng);
    // Longitude goes first here, the reverse of this method's own parameters; both are strings, so
    // a swap would compile unnoticed.
    ajoute_coordonnees(lng, lat);
}

void TForm1::ajoute_coordonnees(const QString& longitude, const QString& latitude) {
    if (longitude.isEmpty() || latitude.isEmpty()) return;
    // Column 0 is the latitude and column 1 the longitude, the order in which
    // ButtonGotoLocationClick reads them back. The tree given as parent appends the row and owns
    // it, and clear() deletes it.
    auto* row = new QTreeWidgetItem(ListView1, {latitude, longitude});
    ListView1->scrollToItem(row);
}

// The page's marker list keeps its entries: the next marker's number goes on counting.
void TForm1::ButtonClearMarkersClick(QObject*) {
    // The script goes first: if it throws, the rows stay along with the markers they belong to.
    run_in_map(QStringLiteral("ClearMarkers()"));
    ListView1->clear();
}

void TForm1::ButtonGotoLocationClick(QObject*) {
    const QList<QTreeWidgetItem*> selected = ListView1->selectedItems();
    if (selected.isEmpty()) return;
    const QTreeWidgetItem* row = selected.first();
    const auto statement = goto_statement(row->text(0), row->text(1));
    if (!statement) {
        dialogs().information(QStringLiteral("Les coordonnées ") + row->text(0) + QStringLiteral(", ") + row->text(1) +
                              QStringLiteral(" ne sont pas des nombres."));
        return;
    }
    run_in_map(*statement);
}

void TForm1::ButtonGotoAddressClick(QObject*) { run_in_map(code_address_statement(MemoAddress->lines())); }

void TForm1::execute_javascript(BrowserHost* browser, const QString& script, QVariant& result) {
    // Without a started page nothing runs and result keeps what the caller put in it, so it should
    // be given a known value beforehand.
    if (!browser || browser->readyState() == BrowserHost::ReadyState::Uninitialized) return;
    try {
        result = browser->runScript(script);
    } catch (const PlatformError& e) {
        // The script is added to the message, because the engine's own text does not tell which
        // statement failed. The type stays PlatformError, which centre_la_carte_sur_le_tour
        // catches for its second try.
        throw PlatformError(QStringLiteral("Javascript error ") + e.message() + QStringLiteral(" in: \r\n") + script);
    }
}

// Looks through the elements of one tag and keeps the last whose id matches, with case counting,
// unlike input_values_script. An empty value means no match or an empty attribute; a null browser
// throws.
void TForm1::lit_attribut_element(BrowserHost* browser, const QString& tag, const QString& id,
                                  const QString& attribute, QString& value) {
    value.clear();
    if (!browser) throw PlatformError(QStringLiteral("Invalid HTML document"));
    for (const PageElement& e : browser->elements(tag))
        if (e.id == id) value = e.attribute(attribute);
}
