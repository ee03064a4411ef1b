// The preview address, and that the server finds the page it names.
#include "platform/testsupport/test_paths.h"
#include "publish/core/http_request.h"
#include "publish/core/http_server.h"
#include "publish/core/preview.h"
#include "raw_client.h"

#include <QUrl>
#include <gtest/gtest.h>

TEST(PreviewAddress, Table) {
    struct Case {
        int port;
        QString name;
        QString address;
    } cases[] = {
        {8080, "salle", "http://127.0.0.1:8080/salle.htm"},
        {80, "salle", "http://127.0.0.1/salle.htm"},
        {8080, "ma salle", "http://127.0.0.1:8080/ma%20salle.htm"},
        {8080, "a+b", "http://127.0.0.1:8080/a%2Bb.htm"},
        {8080, QString::fromUtf8("été"), "http://127.0.0.1:8080/%C3%A9t%C3%A9.htm"},
        {8080, "50%?#&", "http://127.0.0.1:8080/50%25%3F%23%26.htm"},
        {8080, "a/../b", "http://127.0.0.1:8080/a%2F..%2Fb.htm"},
    };
    // Port 80 is the HTTP default and is left out. "+" is escaped because the server decodes a
    // bare "+" as a space, and "/" because the name is a single path component.
    for (const Case& c : cases) EXPECT_EQ(preview_address(c.port, c.name), c.address) << c.name.toStdString();
}

TEST(PreviewAddress, ServerFindsThePageItNames) {
    TempFolder site;
    auto root = std::make_shared<DocumentRoot>();
    root->set(site.path());
    HttpServer server(root);
    // Port 0 lets the system choose a free one, so port() is read after the start.
    server.start(0);
    for (const QString& name : {QString("ma salle"), QString("a+b"), QString::fromUtf8("été 2+2 %")}) {
        site.write(name + ".htm", name.toUtf8());
        const QUrl url(preview_address(server.port(), name));
        // Fully encoded, because QUrl's default form decodes some escapes and the request must
        // carry the address as it was built.
        const std::string path = url.path(QUrl::FullyEncoded).toStdString();
        // Includes the port, as a browser's Host header would.
        const std::string host = url.authority().toStdString();
        const Reply r = parse_reply(exchange(server.port(), request("GET", path, host)));
        EXPECT_EQ(r.status_line, "HTTP/1.1 200 OK") << path;
        // Each page holds its own name, so a wrong page found would show here.
        EXPECT_EQ(r.body, name.toUtf8().toStdString()) << path;
    }
}
