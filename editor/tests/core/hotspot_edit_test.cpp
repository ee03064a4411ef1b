/*
 * Exercises hotspot editing without any window: plain records, control values and rectangles go
 * in, and the results are compared. The store tests send a set of control values into a record
 * with store_controls or fill_new_hotspot, then compare the record itself or the controls that
 * show_record fills from it. Storing can rewrite the texts in the controls it is given, so the
 * tests hand it a copy and keep the first set as the expectation. The geometry tests follow a
 * rectangle from the record to the marker in the view and on to the sheet, whose coordinates are
 * the view's divided by a factor.
 */
#include "editor/core/hotspot_edit.h"

#include <gtest/gtest.h>

// Blanks go right after an opening parenthesis and right before a closing one. Those around a
// comma between arguments stay, so "f(   a ,  b   )" becomes "f(a ,  b)", and a text without
// parentheses keeps even its trailing blank.
TEST(NettoieCommande, BlanksGoOnlyInsideParenthesesEdges) {
    const struct { const char* in; const char* out; } cases[] = {
        {"gotoView( 10, 20 )", "gotoView(10, 20)"},
        {"f(   a ,  b   )", "f(a ,  b)"},
        {"a( ( b ) )", "a((b))"},
        {"( )", "()"},
        {"no parentheses here ", "no parentheses here "},
        {" lead(x) trail ", " lead(x) trail "},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(nettoie_commande(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

// The six letters of "bouton" come first, so the number starts at the seventh character. 100 is
// the highest index accepted: "bouton101" gives no index, nor does a missing, negative or
// non-numeric one.
TEST(MarkerName, IndexIsReadFromTheSeventhCharacter) {
    const struct { const char* name; std::optional<int> index; } cases[] = {
        {"bouton0", 0}, {"bouton7", 7}, {"bouton100", 100}, {"bouton101", std::nullopt},
        {"bouton", std::nullopt}, {"boutonx", std::nullopt}, {"bouton-1", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(index_from_marker_name(QString::fromUtf8(c.name)), c.index) << c.name;
    // Both ends of the range, 0 and 100, must survive the trip through marker_name, which ties the
    // two functions to one prefix.
    for (int k : {0, 9, 100}) EXPECT_EQ(index_from_marker_name(marker_name(k)), k);
}

// Controls stored into a record and shown again give the same controls, over every kind
// of info and link, the name shown and not, surface and point.
TEST(HotspotStore, StoreThenShowGivesTheControlsBack) {
    // The loops give 4 x 4 x 2 x 2 = 64 combinations; -1 stands for no kind chosen.
    for (int info = -1; info <= 2; ++info)
        for (int link = -1; link <= 2; ++link)
            for (bool named : {false, true})
                for (int shape : {0, 1}) {
                    HotspotControls c;
                    c.Edit1 = info == 0 ? QStringLiteral("étiquette") : QString();
                    c.Edit12 = "photo.jpg";
                    c.Edit15 = "cmd(1)";
                    // The record has a single lien while the controls have one edit per kind of
                    // link: Edit13 for 0, Edit3 for 1, Edit2 for 2. Filling just the edit of the
                    // chosen kind shows that the text comes back to that edit and leaves the other
                    // two empty.
                    c.Edit13 = link == 0 ? QStringLiteral("gotoView(1)") : QString();
                    c.Edit3 = link == 1 ? QStringLiteral("grand.jpg") : QString();
                    c.Edit2 = link == 2 ? QStringLiteral("http://x.org/") : QString();
                    c.Edit14 = named ? QStringLiteral("Salle") : QString();
                    c.RadioGroup2 = link;
                    c.CheckBox5 = link >= 0;
                    c.RadioGroup3 = link >= 0 ? 2 : -1;  // a target only with a link
                    c.RadioGroup4 = info;
                    // The box has to follow the choice, because a kind whose box is unticked is
                    // stored as -1 and would not come back.
                    c.CheckBox4 = info >= 0;
                    c.RadioGroup5 = shape;
                    c.CheckBox1 = true;
                    c.CheckBox3 = named;
                    c.CheckBox7 = info == 0;
                    c.CheckBox14 = true;
                    c.couleur = 0x123456;
                    hotspot h;
                    // The record has the colour before the store, so the comparison at the end
                    // shows that it survives and reaches the controls, not that store_controls
                    // writes it.
                    h.couleur = 0x123456;
                    // store_controls writes cleaned texts back into its argument; c must stay as
                    // it was to serve as the expectation.
                    HotspotControls stored = c;
                    store_controls(stored, h, true);
                    HotspotControls shown;
                    // These two edits start with the expected texts, so their checks below show
                    // that show_record does not replace them with something else.
                    shown.Edit12 = "photo.jpg";
                    shown.Edit15 = "cmd(1)";
                    show_record(h, shown);
                    const auto ctx = ::testing::Message() << "info " << info << " link " << link << " named " << named
                                                          << " shape " << shape;
                    EXPECT_EQ(shown.Edit1, c.Edit1) << ctx;
                    EXPECT_EQ(shown.Edit2, c.Edit2) << ctx;
                    EXPECT_EQ(shown.Edit3, c.Edit3) << ctx;
                    EXPECT_EQ(shown.Edit12, c.Edit12) << ctx;
                    EXPECT_EQ(shown.Edit13, c.Edit13) << ctx;
                    EXPECT_EQ(shown.Edit14, c.Edit14) << ctx;
                    EXPECT_EQ(shown.Edit15, c.Edit15) << ctx;
                    EXPECT_EQ(shown.RadioGroup2, c.RadioGroup2) << ctx;
                    EXPECT_EQ(shown.RadioGroup3, c.RadioGroup3) << ctx;
                    EXPECT_EQ(shown.RadioGroup4, c.RadioGroup4) << ctx;
                    EXPECT_EQ(shown.RadioGroup5, c.RadioGroup5) << ctx;
                    EXPECT_EQ(shown.CheckBox1, c.CheckBox1) << ctx;
                    EXPECT_EQ(shown.CheckBox3, c.CheckBox3) << ctx;
                    EXPECT_EQ(shown.CheckBox4, c.CheckBox4) << ctx;
                    EXPECT_EQ(shown.CheckBox5, c.CheckBox5) << ctx;
                    EXPECT_EQ(shown.CheckBox7, c.CheckBox7) << ctx;
                    EXPECT_EQ(shown.CheckBox14, c.CheckBox14) << ctx;
                    EXPECT_EQ(shown.couleur, c.couleur) << ctx;
                }
}

// Texts that a tour line or the page could not carry are stored in the form that reads
// back, and the edits show that form; apostrophes go only where asked.
TEST(HotspotStore, TextsAreStoredInAFormTheTourFileCarries) {
    // A line break, CR LF or a lone LF, becomes one blank, and "][" is split by a blank.
    HotspotControls c;
    c.Edit1 = "l'entrée\r\nici";
    c.Edit14 = "a][b";
    c.Edit2 = "http://x.org/?a=1\nb";
    c.CheckBox3 = c.CheckBox4 = c.CheckBox5 = true;
    c.RadioGroup4 = 0;
    c.RadioGroup2 = 2;
    hotspot h;
    HotspotControls kept = c;
    // With false the apostrophe is kept; the same text stored with true further down gets an
    // underscore in its place.
    store_controls(kept, h, false);
    EXPECT_EQ(h.texte_info, "l'entrée ici");
    EXPECT_EQ(h.nom, "a] [b");
    EXPECT_EQ(h.lien, "http://x.org/?a=1 b");
    EXPECT_EQ(kept.Edit1, h.texte_info);

    // Starts again from the raw texts, not from kept, so the second store has the line breaks to
    // clean as well.
    HotspotControls replaced = c;
    store_controls(replaced, h, true);
    EXPECT_EQ(h.texte_info, "l_entrée ici");
    EXPECT_EQ(replaced.Edit1, "l_entrée ici");

}

// A record holds what its boxes show, stored or added: nothing of what the slot held
// (another hotspot's link, an earlier name) stays in it for the page and the tour file.
TEST(HotspotStore, ARecordHoldsWhatItsBoxesShow) {
    // The record begins full, with an info, a link, a target and a visible name, so that anything
    // left over shows up in the comparisons.
    hotspot old;
    old.nom = "ancien", old.nom_visible = true;
    old.type_info = 0, old.texte_info = "ancienne étiquette";
    old.type_lien = 0, old.lien = "newPanoFromList(1)", old.cible = 3;
    struct Case {
        const char* what;
        bool name_box, info_box, link_box;
        int info, link;
        // expected
        int type_info, type_lien, cible;
        const char *nom, *texte_info, *lien;
    };
    // An unticked box outweighs its radio group: info 0 and link 2 are stored as -1 and -1. A
    // ticked box without a kind stores no text either, and the target stays -1 although
    // RadioGroup3 is 1. The name has no kind, so its box alone decides.
    const Case cases[] = {
        {"no box ticked", false, false, false, -1, -1, -1, -1, -1, "", "", ""},
        {"link box unticked, its kind kept", false, false, false, 0, 2, -1, -1, -1, "", "", ""},
        {"boxes ticked, no kind chosen", true, true, true, -1, -1, -1, -1, -1, "Salle", "", ""},
        {"everything chosen", true, true, true, 0, 2, 0, 2, 1, "Salle", "étiquette", "salon.htm"},
    };
    for (const Case& k : cases) {
        HotspotControls c;
        c.CheckBox3 = k.name_box, c.CheckBox4 = k.info_box, c.CheckBox5 = k.link_box;
        c.RadioGroup4 = k.info, c.RadioGroup2 = k.link, c.RadioGroup3 = 1;
        // The edits are filled in all the cases, so an empty expected text proves that it was
        // dropped. Edit13 holds a command that must not be taken for link kind 2, whose text comes
        // from Edit2.
        c.Edit14 = "Salle", c.Edit1 = "étiquette", c.Edit2 = "salon.htm", c.Edit13 = "gotoView(2)";
        // Adding and storing must obey the same rules, so both start from the full record and
        // share one set of expectations.
        for (bool adding : {false, true}) {
            hotspot h = old;
            HotspotControls used = c;
            if (adding) fill_new_hotspot(h, used, 5, 6, 1.0, QSize(100, 50), 0xFF);
            else store_controls(used, h, true);
            const auto ctx = ::testing::Message() << k.what << (adding ? " added" : " stored");
            EXPECT_EQ(h.type_info, k.type_info) << ctx;
            EXPECT_EQ(h.type_lien, k.type_lien) << ctx;
            EXPECT_EQ(h.cible, k.cible) << ctx;
            EXPECT_EQ(h.nom, QString::fromUtf8(k.nom)) << ctx;
            EXPECT_EQ(h.texte_info, QString::fromUtf8(k.texte_info)) << ctx;
            EXPECT_EQ(h.lien, QString::fromUtf8(k.lien)) << ctx;
        }
    }
}

TEST(HotspotGeometry, NewStoredAndShownBounds) {
    HotspotControls c;
    hotspot h;
    c.RadioGroup5 = 0;
    fill_new_hotspot(h, c, 40, 20, 0.5, QSize(200, 100), 0xFF);
    EXPECT_EQ(QRect(h.x1, h.y1, h.x2 - h.x1, h.y2 - h.y1), QRect(40, 20, 30, 30));
    // A relative position is the view's coordinate times the factor, over the picture's size: 40 x
    // 0.5 / 200 = 0.1. The new surface ends at y 50, hence 50 x 0.5 / 100 = 0.25.
    EXPECT_DOUBLE_EQ(h.x1_relatif, 0.1);
    EXPECT_DOUBLE_EQ(h.y2_relatif, 0.25);
    c.RadioGroup5 = 1;
    fill_new_hotspot(h, c, 40, 20, 0.5, QSize(200, 100), 0xFF);
    EXPECT_EQ(marker_bounds(h), QRect(40, 20, 12, 12));

    // A point enlarged comes back to 12 x 12; a negative place is kept in 16 bits and
    // the marker made from it stands where it was.
    store_geometry(h, QRect(-3, 7, 40, 40));
    // -3 in 16 unsigned bits is 65536 - 3 = 65533. The right edge is -3 + 12 = 9, because a point
    // takes its fixed width and not the 40 it was stretched to.
    EXPECT_EQ(h.x1, 65533);
    EXPECT_EQ(h.x2, 9);
    EXPECT_EQ(marker_bounds(h), QRect(-3, 7, 12, 12));
    // Shape 0 keeps the size it is given, so the 40 x 20 rectangle returns whole, with both of its
    // corner coordinates negative.
    h.forme = 0;
    store_geometry(h, QRect(-3, -5, 40, 20));
    EXPECT_EQ(marker_bounds(h), QRect(-3, -5, 40, 20));
}

TEST(SheetGeometry, ConversionsAndRoundTrips) {
    hotspot h;
    h.x1 = 10, h.y1 = 20, h.x2 = 40, h.y2 = 50;
    // Going to the sheet divides by the factor: 10 / 0.25 = 40 and 30 / 0.25 = 120. As a point,
    // the same record gives 12 / 0.25 = 48 whatever its second corner says.
    EXPECT_EQ(sheet_bounds(marker_bounds(h), 0.25), QRect(40, 80, 120, 120));
    h.forme = 1;
    EXPECT_EQ(sheet_bounds(marker_bounds(h), 0.25), QRect(40, 80, 48, 48));
    // Halves round to even.
    EXPECT_EQ(editor_bounds(QRect(5, 7, 3, 1), 0.5), QRect(2, 4, 2, 0));

    // With a factor of at most 1 the sheet is no coarser than the view, so rounding there costs at
    // most half a sheet pixel, under half a view pixel once scaled back. At 0.3, 7 goes to 23 and
    // returns as 6.9, rounded to 7. A factor above 1 would not give this guarantee.
    for (double e : {1.0, 0.75, 0.5, 0.3}) {
        for (int x = 0; x < 400; x += 7) {
            hotspot s;
            s.x1 = x, s.y1 = x / 2 + 1, s.x2 = x + 33, s.y2 = x / 2 + 20;
            const QRect back = editor_bounds(sheet_bounds(marker_bounds(s), e), e);
            EXPECT_EQ(back, marker_bounds(s)) << e << " " << x;
        }
    }
}

TEST(SheetGeometry, FactorFollowsTheSheetPicture) {
    // The view's own picture: the scale itself, exactly.
    EXPECT_EQ(sheet_factor(0.3, 1280, 1280), 0.3);
    // A larger file of the same picture: its pixels are smaller in the view.
    EXPECT_DOUBLE_EQ(sheet_factor(1.0, 1280, 5120), 0.25);
    // A width of 0 leaves the scale unchanged; the plain ratio would have given a factor of 0.
    EXPECT_EQ(sheet_factor(0.5, 0, 800), 0.5);
}
