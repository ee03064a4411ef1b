/*
 * Drives a real BrowserHost through loading, scripts, element reading, page notices and alerts.
 * Loads and scripts finish asynchronously in the browser, so the host's waits run the event loop
 * until a result, a time limit or the host's own destruction ends them. The tests rely on that:
 * timers and server connections are served during a wait. A loopback server that accepts and stays
 * silent keeps a load or a script pending for as long as a test wants. Errors are compared by
 * their message text.
 */
#include "platform/core/errors.h"
#include "platform/testsupport/scripted_dialogs.h"
#include "platform/web/browser_host.h"
#include "platform/core/script_literal.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <vector>

// Readable failure messages.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// The ASSERT macros return from this helper only, so after a failed load the calling test is
// marked failed but continues with its next line.
void load(BrowserHost& host, const QString& html, const QUrl& base = QUrl()) {
    host.loadDocument(html, base);
    ASSERT_TRUE(host.waitLoaded());
    ASSERT_EQ(host.readyState(), BrowserHost::ReadyState::Complete);
}

// Only a PlatformError is turned into text; another exception goes on to the test framework. A
// call that throws nothing gives a fixed text, so a missing error shows up as an ordinary
// mismatch.
QString message_of(const std::function<void()>& f) {
    try {
        f();
    } catch (const PlatformError& e) {
        return e.message();
    }
    return QStringLiteral("(no error)");
}

// The next notice, waiting for it when none came yet (it may come while a wait pumps).
QString next_notice(QSignalSpy& spy) {
    if (spy.isEmpty() && !spy.wait()) return QStringLiteral("(no notice)");
    // Takes the oldest notice off the spy, so the next call sees the following one and an empty
    // spy means that no others came.
    return spy.takeFirst().at(0).toString();
}

// Accepts connections on loopback and never answers, until closed.
class SilentServer {
public:
    SilentServer() {
        // Port 0 lets the system choose a free port, which url() then reads back, so several
        // servers can live at once.
        server_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* s = server_.nextPendingConnection()) held_.push_back(s);
        });
    }
    QUrl url(const QString& path) const {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path));
    }
    void close() {
        // Aborting drops the connections at once, which ends the page's pending requests. The
        // sockets are still owned by the QTcpServer that made them; held_ only points at them.
        for (QTcpSocket* s : held_) s->abort();
        server_.close();
    }

private:
    QTcpServer server_;
    std::vector<QTcpSocket*> held_;
};

}  // namespace

TEST(BrowserHost, LoadsADocumentFromMemoryAndGoesBackToAboutBlank) {
    BrowserHost host;
    EXPECT_EQ(host.readyState(), BrowserHost::ReadyState::Uninitialized);
    load(host, "<html><head><title>Carte</title></head><body><p id=x>é</p></body></html>",
         QUrl("http://127.0.0.1/map/"));
    EXPECT_TRUE(host.lastLoadSucceeded());
    // The base address is reported as the page's own, although the content came from memory and no
    // server answers there.
    EXPECT_EQ(host.url(), QUrl("http://127.0.0.1/map/"));
    EXPECT_EQ(host.runScript("document.title + document.getElementById('x').textContent").toString(),
              QStringLiteral("Carteé"));

    host.navigate(QUrl("about:blank"));
    // The state must change within navigate itself, before events run; otherwise waitLoaded could
    // take the previous page's Complete for the new one.
    EXPECT_EQ(host.readyState(), BrowserHost::ReadyState::Loading);
    ASSERT_TRUE(host.waitLoaded());
    EXPECT_EQ(host.url(), QUrl("about:blank"));
    EXPECT_EQ(host.runScript("document.body.innerHTML").toString(), QString());

    EXPECT_EQ(message_of([&] { host.navigate(QUrl("nothing here")); }),
              QStringLiteral("Invalid address: nothing here"));
    // 3 * 1024 * 1024 characters are over the limit for documents from memory, and the call itself
    // must report it.
    EXPECT_EQ(message_of([&] { host.loadDocument(QString(3 * 1024 * 1024, u'x')); }),
              QStringLiteral("The document is too large to be shown from memory"));
}

TEST(BrowserHost, ScriptsGiveTheValueOfTheirLastStatementAndShareGlobals) {
    BrowserHost host;
    load(host, "<html><body><script>function DoEval(e){return eval(e)*2;}</script></body></html>");
    EXPECT_EQ(host.runScript("40 + 2").toInt(), 42);
    EXPECT_EQ(host.runScript("'a' + \"b\"").toString(), QStringLiteral("ab"));
    // A var statement has no value of its own, so the result is an invalid QVariant, not an empty
    // string or 0.
    EXPECT_FALSE(host.runScript("var kept = 5;").isValid());
    EXPECT_EQ(host.runScript("kept + 1;").toInt(), 6);     // a var of one script is a global
    // DoEval evaluates its text in the page and doubles it. kept is still 5, as the script before
    // only read it, so the result is 10.
    EXPECT_EQ(host.runScript("DoEval(\"kept\");").toInt(), 10);
    EXPECT_TRUE(host.runScript("[1,2].length === 2").toBool());
}

// Both failures while running and text that does not parse must arrive as a PlatformError. A
// thrown plain string has no error name, so its text comes through bare.
TEST(BrowserHost, AnExceptionInThePageBecomesAnErrorWithItsText) {
    BrowserHost host;
    load(host, "<html><body></body></html>");
    const struct {
        const char* js;
        const char* text;
    } cases[] = {
        {"DoEval(\"x\");", "ReferenceError: DoEval is not defined"},
        {"throw new Error('carte absente')", "Error: carte absente"},
        {"throw 'plain'", "plain"},
        {"GotoLatLng(", "SyntaxError: Unexpected end of input"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(message_of([&] { host.runScript(QString::fromUtf8(c.js)); }), QString::fromUtf8(c.text)) << c.js;
    EXPECT_EQ(host.runScript("1").toInt(), 1);  // the page is still usable
}

TEST(BrowserHost, WaitsEndWhenTheirTimeLimitRunsOut) {
    SilentServer server;
    BrowserHost host;
    host.navigate(server.url("/never.htm"));
    EXPECT_FALSE(host.waitLoaded(300));
    // Running out of time does not cancel the load: the page is still loading, and a later wait
    // can see it finish.
    EXPECT_EQ(host.readyState(), BrowserHost::ReadyState::Loading);
    // The server goes away: the load fails, shows the error page and is complete.
    server.close();
    ASSERT_TRUE(host.waitLoaded());
    EXPECT_FALSE(host.lastLoadSucceeded());

    SilentServer server2;
    // The server's address is the base, so '/slow' leads to it and counts as the same origin.
    load(host, "<html><body></body></html>", server2.url("/"));
    const QString blocking =
        "var r = new XMLHttpRequest(); r.open('GET', '/slow', false); r.send(); 1";
    // A synchronous request blocks the page's script until it is answered, so only the time limit
    // can end this call.
    EXPECT_EQ(message_of([&] { host.runScript(blocking, 300); }),
              QStringLiteral("The page did not finish the script within 300 ms"));
    // Closing the server breaks the blocked request and frees the page. Only then can the next
    // script run, and it must get its own result, 4, not that of the abandoned one.
    server2.close();
    EXPECT_EQ(host.runScript("2 + 2").toInt(), 4);
}

TEST(BrowserHost, AHandlerThatClosesTheBrowserDuringAWaitEndsTheWait) {
    SilentServer server;
    auto* host = new BrowserHost;
    load(*host, "<html><body></body></html>", server.url("/"));
    // A timer of 0 ms fires as soon as the wait inside runScript runs events, so the host is
    // deleted while its own method is still on the stack. After the wait that method must not
    // touch the host's members.
    QTimer::singleShot(0, [&] { delete host; });
    EXPECT_EQ(message_of([&] {
                  host->runScript("var r = new XMLHttpRequest(); r.open('GET', '/slow', false); r.send();");
              }),
              QStringLiteral("The browser was closed while a script ran"));

    // The timer has deleted the first host, so the pointer is free for a new one.
    host = new BrowserHost;
    host->navigate(server.url("/never.htm"));
    QTimer::singleShot(0, [&] { delete host; });
    // A load wait reports the closed browser by returning false, where a script throws: a script
    // has a result to deliver and a wait does not.
    EXPECT_FALSE(host->waitLoaded());
    server.close();
}

TEST(BrowserHost, ReadsElementsOfTheBodyWithTheLiveValueOfInputs) {
    BrowserHost host;
    load(host,
         "<html><body>"
         "<div id=latlong><input type=hidden id=LatValue value=''>"
         "<INPUT type=hidden id=LngValue data-kind=lng></div>"
         "<p id=p1 title=t>x</p><input id=result value=old></body></html>");
    // Assigning h.value or an element's value in script changes the live value but leaves the
    // markup's attribute as it was; the checks below depend on that difference.
    host.runScript("var h = document.createElement('input'); h.value = 'h';"
                   "document.head.appendChild(h);"
                   "document.getElementById('LatValue').value = '48.85';"
                   "document.getElementById('result').value = '-12.5';");

    const QList<PageElement> inputs = host.elements("input");
    ASSERT_EQ(inputs.size(), 3);  // the head's input is not in the body
    EXPECT_EQ(inputs[0].id, QStringLiteral("LatValue"));
    // The markup says the empty string, so 48.85 can only be the live value.
    EXPECT_EQ(inputs[0].attribute("value"), QStringLiteral("48.85"));
    EXPECT_EQ(inputs[1].id, QStringLiteral("LngValue"));
    EXPECT_EQ(inputs[1].tag, QStringLiteral("INPUT"));
    // This input has no value attribute, so its live value is empty. The upper-case name is
    // accepted.
    EXPECT_EQ(inputs[1].attribute("VALUE"), QString());
    EXPECT_EQ(inputs[1].attribute("data-kind"), QStringLiteral("lng"));
    EXPECT_EQ(inputs[2].attribute("value"), QStringLiteral("-12.5"));
    EXPECT_EQ(inputs[2].attributes.value("value"), QStringLiteral("old"));  // the markup's text

    // The tag is asked for in upper case though the markup has it in lower case.
    const QList<PageElement> paragraphs = host.elements("P");
    ASSERT_EQ(paragraphs.size(), 1);
    // An element that is not an input has no live value at all, which differs from an empty one.
    EXPECT_FALSE(paragraphs[0].value.has_value());
    EXPECT_EQ(paragraphs[0].attribute("title"), QStringLiteral("t"));
    EXPECT_EQ(paragraphs[0].attribute("value"), QString());

    // An HTML document without a body and a document that is not HTML, the SVG below, give two
    // different errors.
    host.runScript("document.documentElement.removeChild(document.body)");
    EXPECT_EQ(message_of([&] { host.elements("input"); }), QStringLiteral("Can't find <body> element"));
    host.navigate(QUrl("data:image/svg+xml,<svg xmlns='http://www.w3.org/2000/svg'/>"));
    ASSERT_TRUE(host.waitLoaded());
    EXPECT_EQ(message_of([&] { host.elements("input"); }), QStringLiteral("Invalid HTML document"));
}

TEST(BrowserHost, LiteralsReachThePageUnchanged) {
    // Each piece breaks a careless literal: the quotes and the line break end it, </script> closes
    // the surrounding element, and the final backslash would escape the closing quote.
    const QString nasty = QStringLiteral("l'\"É\\glise\"\r\n</script><!-- \u2028 end\\");
    BrowserHost host;
    // Inside a script element of a document, and as a statement run in the page.
    load(host, "<html><body><script>var fromPage = " + script_string(nasty, u'\'') +
                   ";</script></body></html>");
    EXPECT_EQ(host.runScript("fromPage").toString(), nasty);
    EXPECT_EQ(host.runScript(script_string(nasty)).toString(), nasty);
    // "010" must be read as decimal 10, giving 10 - 0.5 = 9.5; as an old-style octal literal it
    // would be 8 and the sum 7.5.
    EXPECT_EQ(host.runScript(*script_number("010") + "+" + *script_number("-.5")).toDouble(), 9.5);
}

TEST(BrowserHost, OurOwnPageReportsClicks) {
    BrowserHost host;
    host.resize(400, 300);
    host.show();  // as on the editor's page
    // Connected before the load, because a page can send notices while it loads.
    QSignalSpy notices(&host, &BrowserHost::pageNotice);
    // The statement sits in an attribute quoted with apostrophes, so it must not contain a bare
    // one. The page also logs an ordinary message, which must not arrive as a notice ahead of the
    // click.
    load(host, "<html><body><button id=b onclick='" +
                   BrowserHost::noticeStatement(script_string("click")) +
                   "'>b</button><script>console.log('ordinary message')</script></body></html>");
    host.runScript("document.getElementById('b').click()");
    EXPECT_EQ(next_notice(notices), QStringLiteral("click"));

    // A page reached by address is not ours: what it logs is no notice.
    host.navigate(QUrl("data:text/html,<body><script>" +
                       BrowserHost::noticeStatement(script_string("forged")) + "</script>"));
    ASSERT_TRUE(host.waitLoaded());
    // Running the statement through the host does not make it count either: what matters is how
    // the page was reached.
    host.runScript(BrowserHost::noticeStatement(script_string("forged too")));
    load(host, "<html><body><script>" + BrowserHost::noticeStatement(script_string("again")) +
                   "</script></body></html>");
    // Notices keep their order, so a forged one let through would be found here in place of
    // "again".
    EXPECT_EQ(next_notice(notices), QStringLiteral("again"));
    EXPECT_TRUE(notices.isEmpty());
}

TEST(BrowserHost, PageAlertsGoToTheMessageBox) {
    ScopedDialogs d;
    BrowserHost host;
    load(host, "<html><body></body></html>");
    // The alert must be answered for the script to end, so its text has been recorded by the time
    // runScript returns.
    host.runScript("alert('Geocode was not successful for the following reason: ZERO_RESULTS')");
    EXPECT_EQ(d->texts("message"),
              QStringList{"Geocode was not successful for the following reason: ZERO_RESULTS"});
}
