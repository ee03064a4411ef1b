/*
 * Checks the small text rules behind tour files: which names refus_nom_tour() refuses, what
 * nom_fichier_tour() puts for an empty one, how texts are made to fit a line or a field, and the
 * range of nom_tour_aleatoire().
 */
#include "tour/core/tour_text.h"

#include <QRegularExpression>
#include <gtest/gtest.h>
#include <set>

namespace {

TEST(TourText, NamesThatCannotBeFileNamesAreRefused) {
    // An empty result means accepted. The empty name passes here and becomes "default" in
    // nom_fichier_tour().
    for (const char* ok : {"lac", "default12", "Tour d'été", "a.b", "vue du lac", "", "."})
        EXPECT_FALSE(refus_nom_tour(QString::fromUtf8(ok))) << ok;
    // Two dots in a row are refused anywhere in the name, while a single "." passes.
    for (const char* bad : {"a/b", "a\\b", "..", "a..b", "x\ty", "x\ny", "\x7f", "a:b", "a*b", "a?b", "a\"b",
                            "a<b", "a>b", "a|b", "/etc/passwd", "../lac"}) {
        const auto why = refus_nom_tour(QString::fromUtf8(bad));
        ASSERT_TRUE(why) << bad;
        EXPECT_TRUE(why->contains(QString::fromUtf8(bad))) << why->toStdString();
    }
}

TEST(TourText, EmptyNameIsDefault) {
    EXPECT_EQ(nom_fichier_tour(""), "default");
    EXPECT_EQ(nom_fichier_tour("lac"), "lac");
}

TEST(TourText, PiecesAndLinesReadBackTheSame) {
    struct Case {
        const char* in;
        const char* line;
        const char* piece;
    };
    // `line` has its breaks replaced and keeps "]["; `piece` has both treated. In "][][" each pair
    // is opened, giving "] [] [".
    const Case cases[] = {
        {"plain", "plain", "plain"},
        {"a\r\nb", "a b", "a b"},
        {"a\nb\rc", "a b c", "a b c"},
        {"a][b", "a][b", "a] [b"},
        {"][][", "][][", "] [] ["},
        {"]]][[[", "]]][[[", "]]] [[["},
        {"[x]", "[x]", "[x]"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(texte_une_ligne(QString::fromUtf8(c.in)), QString::fromUtf8(c.line)) << c.in;
        const QString piece = texte_piece(QString::fromUtf8(c.in));
        EXPECT_EQ(piece, QString::fromUtf8(c.piece)) << c.in;
        EXPECT_FALSE(piece.contains("][")) << c.in;
    }
}

TEST(TourText, RandomNamesRunFromDefault0ToDefault998) {
    // The form refuses leading zeros but lets 999 through, hence the separate limit below.
    const QRegularExpression form("^default(0|[1-9][0-9]{0,2})$");
    std::set<int> seen;
    for (int i = 0; i < 5000; ++i) {
        const QString n = nom_tour_aleatoire();
        const auto m = form.match(n);
        ASSERT_TRUE(m.hasMatch()) << n.toStdString();
        const int k = m.captured(1).toInt();
        ASSERT_LE(k, 998);
        seen.insert(k);
    }
    // 5000 even draws from 999 values would leave about 7 unseen, so 900 allows a wide margin for
    // chance.
    EXPECT_GT(seen.size(), 900u);
}

}  // namespace
