#pragma once
#include <QMap>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QWidget>
#include <optional>

class QWebEngineView;
class QWebEngineLoadingInfo;
class HostPage;

// One element of a page's body, as read by BrowserHost::elements.
struct PageElement {
    QString tag;                         // upper case, as the document gives it
    QString id;
    QMap<QString, QString> attributes;   // names in lower case
    std::optional<QString> value;        // the live `.value` of inputs, text areas, selects...

    // The attribute's text; "value" gives the live value where the element has one.
    QString attribute(const QString& name) const;
};

// An embedded web browser: loads addresses or documents from memory, waits for the
// load, runs scripts in the page and reads its elements. Waits pump the event loop, so
// other handlers run meanwhile; every wait has a time limit.
class BrowserHost : public QWidget {
    Q_OBJECT
public:
    enum class ReadyState { Uninitialized = 0, Loading = 1, Complete = 4 };

    static constexpr int kDefaultLimitMs = 10000;
    // What our own pages log to report something to the program.
    static const QString kNoticePrefix;

    explicit BrowserHost(QWidget* parent = nullptr);
    ~BrowserHost() override;

    // Goes to an address ("about:blank", http, file). Throws PlatformError when it is not
    // a valid address.
    void navigate(const QUrl& url);
    // Shows an HTML document held in memory; relative links resolve against baseUrl.
    // Throws PlatformError when the document is too large to be shown this way.
    void loadDocument(const QString& html, const QUrl& baseUrl = QUrl());

    ReadyState readyState() const { return state_; }
    // Whether the last finished load succeeded (a failed one shows the browser's error page).
    bool lastLoadSucceeded() const { return lastLoadOk_; }
    QUrl url() const;
    // Pumps the event loop until the current load is complete; false when ms ran out.
    bool waitLoaded(int ms = kDefaultLimitMs);

    // Runs script statements in the page's main world, as one program at global scope, and
    // gives the value of the last one. An exception thrown in the page becomes a
    // PlatformError with its text; so does a page that does not answer within ms.
    QVariant runScript(const QString& js, int ms = kDefaultLimitMs);

    // The elements of the body with this tag (any case), in document order. Throws
    // PlatformError "Invalid HTML document" or "Can't find <body> element".
    QList<PageElement> elements(const QString& tag, int ms = kDefaultLimitMs);

    // A statement for our own pages: reports `what` to the program through pageNotice.
    static QString noticeStatement(const QString& whatLiteral);

    QWebEngineView* view() const { return view_; }

signals:
    // Our own page (a document loaded from memory) reported something, e.g. "click".
    void pageNotice(const QString& what);
    // The load state changed (for waits).
    void readyStateChanged();

private:
    friend class HostPage;
    void onLoadingChanged(const QWebEngineLoadingInfo& info);
    void onConsoleMessage(const QString& message);

    QWebEngineView* view_ = nullptr;
    HostPage* page_ = nullptr;
    ReadyState state_ = ReadyState::Uninitialized;
    bool lastLoadOk_ = false;
    bool ownDocument_ = false;
    bool pendingOwn_ = false;  // the next load to start is our document from memory
    QUrl expected_;  // the address of the load we asked for last
};
