/*
 * Tests the editor's geolocation page against a JavaScript stub of the map service, so that
 * clicks, markers and address lookups can be read back as plain values. A loopback server delivers
 * the stub, and the MapTest fixture points the page at it through an environment variable before
 * the editor starts. Control then runs both ways: scripts fire clicks that come back to the form's
 * fields and list, and the form's buttons run scripts whose effect is read from the stub. Notices
 * from the page arrive through the event loop, so a test has to wait for them before it looks at
 * the form. The remaining tests cover the online switch, the notice shown without the Internet,
 * and the script helpers.
 */
#include "editor_fixture.h"

#include "platform/core/errors.h"
#include "platform/core/text_lines.h"
#include "platform/web/browser_host.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTreeWidget>

namespace {

// The map service's script as the map page uses it: a map with a click to fire, markers
// that keep their options, a geocoder that records what it is asked.
const char* const kMapStub = R"(
var stub = {markers: [], geocoded: []};
window.google = {maps: {
  MapTypeId: {ROADMAP: "roadmap"},
  GeocoderStatus: {OK: "OK"},
  LatLng: function(lat, lng) { var a = +lat, b = +lng; this.lat = function() { return a; }; this.lng = function() { return b; }; },
  Map: function(element, options) {
    stub.map = this; this.centre = options.center; this.options = options; this.listeners = {};
    this.set = function(k, v) { this.options[k] = v; };
    this.setCenter = function(c) { this.centre = c; };
  },
  Marker: function(options) { this.options = options; stub.markers.push(this); this.setMap = function(m) { this.options.map = m; }; },
  Geocoder: function() {
    this.geocode = function(request, done) {
      stub.geocoded.push(request.address);
      done([{geometry: {location: new google.maps.LatLng(10, 20)}}], "OK");
    };
  },
  event: {addListener: function(target, name, f) { target.listeners[name] = f; }}
}};
stub.click = function(lat, lng) { stub.map.listeners.click({latLng: new google.maps.LatLng(lat, lng)}); };
)";

// Serves the stub to every request, on a loopback port chosen now.
class MapStubServer {
public:
    MapStubServer() {
        // Port 0 lets the system pick a free port, which address() reads back afterwards; a fixed
        // number could already be taken.
        server_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            // One newConnection signal may stand for several waiting connections, hence the loop.
            while (QTcpSocket* s = server_.nextPendingConnection()) {
                QObject::connect(s, &QTcpSocket::readyRead, s, [s] {
                    // The blank line ends the request's headers; nothing is answered before it is
                    // seen.
                    if (!s->readAll().contains("\r\n\r\n")) return;
                    const QByteArray body(kMapStub);
                    s->write("HTTP/1.1 200 OK\r\nContent-Type: application/javascript\r\nConnection: close\r\n"
                             "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body);
                    // Closes after the pending bytes are written, which keeps the promise of
                    // "Connection: close".
                    s->disconnectFromHost();
                });
                // A socket belongs to the server and would otherwise live as long as it does.
                QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }
    QByteArray address() const {
        return "http://127.0.0.1:" + QByteArray::number(server_.serverPort()) + "/maps/api/js?sensor=false";
    }

private:
    QTcpServer server_;
};

// Runs the event loop until done() holds, checking it every 20 ms, for 10 s at most.
bool wait_until(const std::function<bool()>& done) {
    // A local loop keeps sockets, timers and page notices running during the wait; a sleep would
    // block the very events that done() waits for.
    QEventLoop loop;
    QTimer poll;
    QDeadlineTimer limit(10000);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done() || limit.hasExpired()) loop.quit();
    });
    poll.start(20);
    // A condition that already holds returns at once, without entering the loop.
    if (!done()) loop.exec();
    // Asked once more, so the result tells whether the condition holds now: false after a timeout,
    // true if it came good at the last moment.
    return done();
}

class MapTest : public EditorTest {
protected:
    MapStubServer stub;
    void SetUp() override {
        EditorTest::SetUp();
        // Must come before start(), which loads the page that asks for the script. The server
        // already listens, since the member is constructed before SetUp runs.
        qputenv(kMapScriptVariable, stub.address());
        start();
        ASSERT_TRUE(f().WebBrowser2->waitLoaded());
        // stub.map is set by the stub's Map constructor, so this proves both that the stub was
        // loaded and that the page built its map.
        ASSERT_TRUE(js("!!stub.map").toBool());
    }
    QVariant js(const QString& script) { return f().WebBrowser2->runScript(script); }
    int rows() const { return form->ListView1->topLevelItemCount(); }
    QStringList row(int i) const {
        const QTreeWidgetItem* r = form->ListView1->topLevelItem(i);
        return {r->text(0), r->text(1)};
    }
    // A click on the map, and the moment its notice has been handled.
    void click(const QString& lat, const QString& lng) {
        // The numbers go into the script as text and come back as the page prints them, so give
        // them in their shortest form: "48.50" would come back as "48.5" and the wait would run
        // out.
        js("stub.click(" + lat + "," + lng + ")");
        ASSERT_TRUE(wait_until([&] { return f().Latitude->text() == lat && f().Longitude->text() == lng; }));
    }
};

TEST_F(MapTest, ClicksAddARowEachInOrderAndARepeatedPositionAddsNone) {
    dlg->clear();
    click("48.5", "2.25");
    click("-33.75", "151.125");
    EXPECT_EQ(rows(), 2);
    EXPECT_EQ(row(0), (QStringList{"48.5", "2.25"}));
    EXPECT_EQ(row(1), (QStringList{"-33.75", "151.125"}));

    // The same place again: a marker, no row. Its notice is handled before the next one.
    js("stub.click(-33.75, 151.125)");
    // A repeated position leaves the fields as they are, so click() could not tell when its notice
    // was handled. This different position is waited for instead, and the earlier notice comes
    // first.
    click("1", "2");
    // Four clicks gave four markers, but the repeated one gave no row, which leaves three.
    EXPECT_EQ(js("stub.markers.length").toInt(), 4);
    EXPECT_EQ(rows(), 3);
    EXPECT_EQ(row(2), (QStringList{"1", "2"}));
    EXPECT_TRUE(dlg->texts("error").isEmpty());

    f().ListView1->topLevelItem(0)->setSelected(true);
    f().ButtonGotoLocation->click_from_code();
    EXPECT_EQ(js("stub.map.centre.lat() + ',' + stub.map.centre.lng()").toString(), "48.5,2.25");
}

TEST_F(MapTest, MarkerNumbersWrapAtTenAndGoOnCountingAfterAClear) {
    // Eleven markers: indexes 0 to 9 take icons 1 to 10, and index 10 starts again at 1.
    js("for (var i = 0; i < 11; i++) PutMarker(1, 2, 'm')");
    const QString icon = kMapIconHost + "/mapfiles/kml/paddle/%1-lv.png";
    EXPECT_EQ(js("stub.markers[0].options.icon").toString(), icon.arg(1));
    EXPECT_EQ(js("stub.markers[9].options.icon").toString(), icon.arg(10));
    EXPECT_EQ(js("stub.markers[10].options.icon").toString(), icon.arg(1));
    EXPECT_EQ(js("stub.markers[0].options.title").toString(), "m (1,2)");

    // The twelfth marker, index 11, takes icon 2.
    click("5", "6");
    f().ButtonClearMarkers->click_from_code();
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(f().Latitude->text(), "5");
    // Clearing detaches the markers from the map; the stub's list still holds them, so the next
    // one has index 12.
    EXPECT_TRUE(js("stub.markers.every(function(m) { return m.options.map === null; })").toBool());
    js("PutMarker(1, 2, '')");
    // Icon 3 follows the 2 of the click: the clear did not reset the count.
    EXPECT_EQ(js("stub.markers[12].options.icon").toString(), icon.arg(3));
}

TEST_F(MapTest, TheAddressReachesTheGeocoderUnchanged) {
    // An apostrophe, a backslash and double quotes would each break or alter a script string if
    // passed on raw.
    f().MemoAddress->setLines({"12 rue d'Annecy \\ \"B\"", "74000 Annecy", ""});
    f().ButtonGotoAddress->click_from_code();
    // The two lines are joined by two spaces, and the empty last line leaves nothing behind.
    EXPECT_EQ(js("stub.geocoded").toStringList(), QStringList{"12 rue d'Annecy \\ \"B\"  74000 Annecy"});
    // The stub places any address at 10, 20, so this latitude shows that the geocoder's answer
    // moved the map.
    EXPECT_EQ(js("stub.map.centre.lat()").toInt(), 10);
    EXPECT_TRUE(dlg->texts("error").isEmpty());
}

// The tour's name and position reached the statements unescaped.
TEST_F(MapTest, TheFirstEntryCentresTheMapOnTheTourWithItsNameAsItIs) {
    // Pasted raw into a quoted script argument, this name would close the string and run alert.
    f().Edit6->setText("salle \"nord\"'); alert('x");
    // A sign, an exponent and a missing leading zero are all accepted: -2.3e1 becomes -23 and +.5
    // becomes 0.5.
    f().Latitude->setText("-2.3e1");
    f().Longitude->setText("+.5");
    user_enters(f().geoloc);
    EXPECT_EQ(js("stub.map.centre.lat() + ',' + stub.map.centre.lng()").toString(), "-23,0.5");
    EXPECT_EQ(js("stub.markers[stub.markers.length - 1].options.title").toString(),
              "salle \"nord\"'); alert('x (-23,0.5)");
    EXPECT_TRUE(dlg->texts("message").isEmpty());  // no alert ran
    EXPECT_TRUE(dlg->texts("error").isEmpty());
}

// With the map service's script at hand the map page shows the map, and nothing more.
TEST_F(MapTest, WithTheMapThePageSaysNothingOfTheInternet) {
    f().set_geocoder_from_tour(true);
    dlg->clear();
    user_enters(f().geoloc);
    EXPECT_TRUE(f().map_needs_internet->isHidden());
    EXPECT_EQ(dlg->texts(), QStringList{});
}

TEST_F(MapTest, APositionThatIsNoNumberIsNotSent) {
    // A decimal comma is refused: the user gets one information message, no marker is added and
    // the map keeps its starting centre.
    f().Latitude->setText("48,85");
    const int markers = js("stub.markers.length").toInt();
    dlg->clear();
    user_enters(f().geoloc);
    EXPECT_EQ(dlg->texts("information").size(), 1);
    EXPECT_EQ(js("stub.markers.length").toInt(), markers);
    EXPECT_EQ(js("stub.map.centre.lat()").toDouble(), 45.8992);
}

using GeolocSwitchTest = TourEditorTest;

TEST_F(GeolocSwitchTest, OfflineTheSwitchStaysOffWithTheMessageAndThePlainTemplates) {
    dossier_programme = program.path();
    connection_check = [] { return false; };
    f().geocoder->setChecked(true);
    // The refusal puts the switch back to off, so the same setChecked(true) further down is a real
    // change again.
    EXPECT_FALSE(f().geocoder->isChecked());
    EXPECT_EQ(dlg->texts("information"),
              QStringList{"l'option géolocalisation n'est pascal disponible sans connexion Internet"});
    EXPECT_EQ(modele_haut, read_lines(program.path() + "haut.txt"));
    EXPECT_EQ(modele_bas, read_lines(program.path() + "bas.txt"));
    EXPECT_FALSE(f().PageControl1->pageVisible(6));

    connection_check = [] { return true; };
    f().geocoder->setChecked(true);
    // Online, the switch swaps both templates for their "g" versions and shows page 6.
    EXPECT_EQ(modele_haut, read_lines(program.path() + "hautg.txt"));
    EXPECT_EQ(modele_bas, read_lines(program.path() + "basg.txt"));
    EXPECT_TRUE(f().PageControl1->pageVisible(6));
}

// Offline the map service's script cannot be fetched and the map stays blank: the page says
// that the map needs the Internet, and runs nothing in the map page.
TEST_F(EditorTest, WithoutTheInternetTheGeolocationPageSaysTheMapNeedsIt) {
    start();
    ASSERT_TRUE(f().WebBrowser2->waitLoaded());
    f().set_geocoder_from_tour(true);  // a tour made online, opened offline
    dlg->clear();
    user_enters(f().geoloc);
    EXPECT_FALSE(f().map_needs_internet->isHidden());
    EXPECT_EQ(f().map_needs_internet->text(),
              QString::fromUtf8("La carte a besoin d'une connexion Internet : sans elle, elle reste vide."));
    EXPECT_EQ(dlg->texts(), QStringList{});
    // In front of the map, whole.
    const QPoint centre = f().map_needs_internet->geometry().center();
    // childAt gives the topmost child at that point, so a browser lying over the label would fail
    // here.
    EXPECT_EQ(f().map_needs_internet->parentWidget()->childAt(centre), f().map_needs_internet);
    EXPECT_GE(f().map_needs_internet->width(), f().map_needs_internet->sizeHint().width());
    f().langue->setItemIndex(1);
    // The text follows the language while the notice is already showing, without entering the page
    // again.
    EXPECT_EQ(f().map_needs_internet->text(), "The map needs an Internet connection: without one it stays blank.");
    f().langue->setItemIndex(0);
}

TEST_F(GeolocSwitchTest, ScriptFailuresAreReportedWithTheScript) {
    BrowserHost* b = f().WebBrowser2;
    // Four near matches: "b" differs by the case of its id and "d" by its tag, which leaves "a"
    // and "c" for an input named "result".
    b->loadDocument("<html><body><input id=result value=a><input id=RESULT value=b><input id=result value=c>"
                    "<div id=result value=d></div></body></html>");
    ASSERT_TRUE(b->waitLoaded());
    QVariant r;
    try {
        TForm1::execute_javascript(b, "nothing_here()", r);
        ADD_FAILURE() << "no error";
    } catch (const PlatformError& e) {
        // The middle of the message is the script engine's own wording, so just its start and its
        // end are checked.
        EXPECT_TRUE(e.message().startsWith("Javascript error ")) << e.message().toStdString();
        EXPECT_TRUE(e.message().endsWith(" in: \r\nnothing_here()")) << e.message().toStdString();
    }
    // A failed script does not spoil the page for the next one.
    TForm1::execute_javascript(b, "6 * 7", r);
    EXPECT_EQ(r.toInt(), 42);
    QString value = "old";
    TForm1::lit_attribut_element(b, "input", "result", "value", value);
    EXPECT_EQ(value, "c");  // the last exact match
    TForm1::lit_attribut_element(b, "input", "none", "value", value);
    // Without a match the variable is emptied; it does not keep the "c" of the call before.
    EXPECT_EQ(value, "");
}

}  // namespace
