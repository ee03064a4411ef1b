/*
 * Wraps a web engine view and turns its asynchronous loads and script answers into calls that wait
 * in a nested event loop. navigate and loadDocument set the load state and note whose page is
 * coming; onLoadingChanged then follows the engine's signals and wakes waitLoaded. runScript
 * carries the answers of elements as well. Pages report back through prefixed console messages,
 * which HostPage picks out and the host passes on only for its own documents.
 */
#include "platform/web/browser_host.h"

#include "platform/core/errors.h"
#include "platform/ui/dialogs.h"
#include "platform/core/script_literal.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <memory>

const QString BrowserHost::kNoticePrefix = QStringLiteral("kalvenna-notice:");

namespace {

// One profile for every host: nothing written to the user's home, and no HTTP cache,
// so that a page rewritten on disk is shown as it now is.
QWebEngineProfile* shared_profile() {
    // The application owns the profile and deletes it; the QPointer then reads null instead of
    // dangling, and a later call makes a new one.
    static QPointer<QWebEngineProfile> profile;
    if (!profile) {
        profile = new QWebEngineProfile(QCoreApplication::instance());
        profile->setHttpCacheType(QWebEngineProfile::NoCache);
    }
    return profile;
}

// A page loaded from memory travels as a data: address, which the engine caps at 2 MB.
constexpr qsizetype kMaxDocumentAddress = 2 * 1024 * 1024;

}  // namespace

class HostPage : public QWebEnginePage {
public:
    HostPage(BrowserHost* host) : QWebEnginePage(shared_profile(), host), host_(host) {}

protected:
    void javaScriptAlert(const QUrl&, const QString& msg) override { dialogs().message(msg); }

    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message,
                                  int line, const QString& source) override {
        // The prefix separates reports from ordinary logging: "kalvenna-notice:click" reaches the
        // host as "click", and other messages keep the engine's default handling.
        if (message.startsWith(BrowserHost::kNoticePrefix))
            host_->onConsoleMessage(message.mid(BrowserHost::kNoticePrefix.size()));
        else
            QWebEnginePage::javaScriptConsoleMessage(level, message, line, source);
    }

private:
    BrowserHost* host_;
};

QString PageElement::attribute(const QString& name) const {
    // An input written with value="a" in which the user typed "b" answers "b". Other names are
    // lowered because elements() stores its keys in lower case.
    if (value && name.compare(QLatin1String("value"), Qt::CaseInsensitive) == 0) return *value;
    return attributes.value(name.toLower());
}

BrowserHost::BrowserHost(QWidget* parent) : QWidget(parent) {
    // The view first, so that it goes before the page it shows.
    view_ = new QWebEngineView(this);
    page_ = new HostPage(this);
    view_->setPage(page_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
    connect(page_, &QWebEnginePage::loadingChanged, this, &BrowserHost::onLoadingChanged);
}

BrowserHost::~BrowserHost() = default;

void BrowserHost::navigate(const QUrl& url) {
    if (!url.isValid() || url.isRelative())
        throw PlatformError(QStringLiteral("Invalid address: ") + url.toString());
    ownDocument_ = false;
    pendingOwn_ = false;
    // Set here rather than when the engine reports the start, so that a waitLoaded called right
    // after does not return on the previous page's Complete.
    state_ = ReadyState::Loading;
    page_->load(url);
}

void BrowserHost::loadDocument(const QString& html, const QUrl& baseUrl) {
    // Measured after encoding, which can triple the size or more: "é" becomes the six characters
    // %C3%A9. The check comes before any state changes, so a refused document leaves the current
    // page as it was.
    const qsizetype encoded = QUrl::toPercentEncoding(html).size() + 64;
    if (encoded > kMaxDocumentAddress)
        throw PlatformError(QStringLiteral("The document is too large to be shown from memory"));
    ownDocument_ = true;
    // The next start signal uses up this mark; a start that finds it unset clears ownDocument_.
    pendingOwn_ = true;
    state_ = ReadyState::Loading;
    page_->setHtml(html, baseUrl);
}

QUrl BrowserHost::url() const { return page_->url(); }

void BrowserHost::onLoadingChanged(const QWebEngineLoadingInfo& info) {
    if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus) {
        // A load we did not ask for from memory (a link, a script) leaves our own page.
        if (pendingOwn_)
            pendingOwn_ = false;
        else
            ownDocument_ = false;
        state_ = ReadyState::Loading;
    } else {
        pendingOwn_ = false;
        lastLoadOk_ = info.status() == QWebEngineLoadingInfo::LoadSucceededStatus;
        // A failed or stopped load is Complete too, so that waits end; lastLoadOk_ tells the
        // outcomes apart.
        state_ = ReadyState::Complete;
    }
    emit readyStateChanged();
}

void BrowserHost::onConsoleMessage(const QString& what) {
    // Any page can log text with the prefix, so notices count only while the page is one given to
    // loadDocument.
    if (ownDocument_) emit pageNotice(what);
}

bool BrowserHost::waitLoaded(int ms) {
    if (state_ == ReadyState::Complete) return true;
    // Handlers run inside the loop and may delete this host. The destroyed signal then ends the
    // loop, and self is tested before state_ is read.
    QPointer<BrowserHost> self(this);
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    // With the loop as context, the connection goes when the loop does, so the lambda cannot run
    // on locals that are gone.
    connect(this, &BrowserHost::readyStateChanged, &loop, [&] {
        if (state_ == ReadyState::Complete) loop.quit();
    });
    connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
    timer.start(std::max(ms, 0));
    loop.exec();
    return self && state_ == ReadyState::Complete;
}

QVariant BrowserHost::runScript(const QString& js, int ms) {
    // Indirect eval runs the statements at global scope and yields the last value; the
    // try/catch turns a page exception into an answer instead of a silent undefined.
    const QString wrapped = QStringLiteral(
        "(function(){try{return {ok:true,value:(0,eval)(%1)};}"
        "catch(e){var t;try{t=String(e);}catch(f){t='exception';}return {ok:false,error:t};}})()")
        .arg(script_string(js));

    struct Wait {
        bool done = false;
        QVariant answer;
        QEventLoop* loop = nullptr;
    };
    // Shared with the callback, because an answer may arrive after the time limit, when this call
    // has already returned.
    auto wait = std::make_shared<Wait>();
    page_->runJavaScript(wrapped, [wait](const QVariant& v) {
        wait->done = true;
        wait->answer = v;
        if (wait->loop) wait->loop->quit();
    });

    QPointer<BrowserHost> self(this);
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
    wait->loop = &loop;
    timer.start(std::max(ms, 0));
    // An answer that is already there must skip the loop, since its quit would have come before
    // exec() and the wait would last until the timer.
    if (!wait->done) loop.exec();
    // Cleared before any throw below, so that a late answer does not call quit on a destroyed
    // loop.
    wait->loop = nullptr;

    // A handler run during the wait may have closed the browser: touch nothing of it.
    if (!self) throw PlatformError(QStringLiteral("The browser was closed while a script ran"));
    if (!wait->done) {
        throw PlatformError(
            QStringLiteral("The page did not finish the script within %1 ms").arg(ms));
    }
    const QVariantMap answer = wait->answer.toMap();
    // The wrapper sets ok on both of its paths; an answer without it means that the wrapper itself
    // gave no result.
    if (!answer.contains(QStringLiteral("ok")))
        throw PlatformError(QStringLiteral("The script could not run in the page"));
    if (!answer.value(QStringLiteral("ok")).toBool())
        throw PlatformError(answer.value(QStringLiteral("error")).toString());
    return answer.value(QStringLiteral("value"));
}

QList<PageElement> BrowserHost::elements(const QString& tag, int ms) {
    // The script reports a missing document or body as a state instead of throwing, so each gets
    // its own message below. Attributes hold what the markup says, value what the element holds
    // now.
    const QString js = QStringLiteral(
        "(function(tag){"
        "if(!(document instanceof HTMLDocument))return {state:'nodoc'};"
        "if(!document.body)return {state:'nobody'};"
        "var out=[],list=document.body.getElementsByTagName(tag);"
        "for(var i=0;i<list.length;i++){var el=list[i],a={};"
        "for(var j=0;j<el.attributes.length;j++)a[el.attributes[j].name]=el.attributes[j].value;"
        "out.push({tag:el.tagName,id:el.id,attributes:a,"
        "hasValue:typeof el.value==='string',value:typeof el.value==='string'?el.value:''});}"
        "return {state:'ok',elements:out};})(%1)")
        .arg(script_string(tag));
    const QVariantMap answer = runScript(js, ms).toMap();
    const QString state = answer.value(QStringLiteral("state")).toString();
    if (state == QLatin1String("nodoc")) throw PlatformError(QStringLiteral("Invalid HTML document"));
    if (state != QLatin1String("ok")) throw PlatformError(QStringLiteral("Can't find <body> element"));

    QList<PageElement> result;
    for (const QVariant& item : answer.value(QStringLiteral("elements")).toList()) {
        const QVariantMap m = item.toMap();
        PageElement e;
        e.tag = m.value(QStringLiteral("tag")).toString();
        e.id = m.value(QStringLiteral("id")).toString();
        const QVariantMap attrs = m.value(QStringLiteral("attributes")).toMap();
        for (auto it = attrs.begin(); it != attrs.end(); ++it)
            e.attributes.insert(it.key().toLower(), it.value().toString());
        // Keeps an empty text box, whose value is "", distinct from an element such as a div,
        // which has none.
        if (m.value(QStringLiteral("hasValue")).toBool())
            e.value = m.value(QStringLiteral("value")).toString();
        result.append(e);
    }
    return result;
}

// whatLiteral goes in as JavaScript source, so it must be an expression or an already quoted
// string: 'click' with its quotes, not the bare word.
QString BrowserHost::noticeStatement(const QString& whatLiteral) {
    return QStringLiteral("console.info(%1+%2)").arg(script_string(kNoticePrefix), whatLiteral);
}
