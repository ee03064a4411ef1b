/*
 * Checks how a local path becomes a URL path: UTF-8 bytes outside the unreserved characters are
 * percent-encoded, while separators stay and a backslash turns into a slash.
 */
#include "platform/core/url_path.h"

#include <gtest/gtest.h>

TEST(UrlPath, SegmentsEncodedSeparatorsKept) {
    const struct {
        const char* path;
        const char* url;
    } cases[] = {
        {"pano.jpg", "pano.jpg"},
        {"Place du marché.jpg", "Place%20du%20march%C3%A9.jpg"},
        {"1vue d'été.jpg", "1vue%20d%27%C3%A9t%C3%A9.jpg"},
        {"panorama/a \"b\".jpg", "panorama/a%20%22b%22.jpg"},
        {"vues\\nord.jpg", "vues/nord.jpg"},
        {"50%+#?&.jpg", "50%25%2B%23%3F%26.jpg"},  // "+" too: our server reads it as a blank
        {"A-Z_a.z~09", "A-Z_a.z~09"},
        {"ŒŸ€.gif", "%C5%92%C5%B8%E2%82%AC.gif"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(url_path(QString::fromUtf8(c.path)).toStdString(), c.url) << c.path;
    // A single segment has its slash encoded, unlike a path.
    EXPECT_EQ(url_segment("a/b").toStdString(), "a%2Fb");
}
