/*
 * Checks the text that describes one hotspot to the viewer, and the conversion of colours to
 * hexadecimal. Most of it is a table: each row holds a hotspot, a display scale, an offset and the
 * exact text expected, and one parameterised test runs through the rows. Small builders start from
 * a bare hotspot so that a row states only what it is about. Separate tests cover unusable scales
 * and system colours looked up in a palette.
 */
#include "page/core/hotspot_value.h"
#include "platform/core/errors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {
constexpr std::int32_t kRouge = 0x0000FF;  // $00BBGGRR
// Green has the same digits in both byte orders, so in the table only the row built with kRouge
// shows that red and blue are swapped on output.
constexpr std::int32_t kVert = 0x00FF00;

// The -1 values mean no information, no link and no target, so a bare area yields only its corners
// and colour.
hotspot surface(std::uint16_t x1, std::uint16_t y1, std::uint16_t x2, std::uint16_t y2) {
    hotspot h;
    h.x1 = x1; h.y1 = y1; h.x2 = x2; h.y2 = y2;
    h.couleur = kVert;
    h.type_info = -1; h.type_lien = -1; h.cible = -1;
    return h;
}

struct Cas {
    const char* nom;
    hotspot h;
    double echelle;
    int decalage;
    const char* attendu;
};

// At a scale of 0.5 the corners 100, 50, 160 and 90 double to x200 y100 a320 b180. The e after the
// quoted information marks it as text rather than a picture.
hotspot exemple() {
    hotspot h = surface(100, 50, 160, 90);
    h.couleur = kRouge;
    h.nom_visible = true; h.nom = QStringLiteral("Salle");
    h.type_info = 0; h.texte_info = QStringLiteral("Entrée");
    h.cible = 0;
    return h;
}
// The second corner is set to 999 on purpose: a point has no a or b, and these values would show
// up in the text if it did.
hotspot point(std::uint16_t x, std::uint16_t y) {
    hotspot h = surface(x, y, 999, 999);
    h.forme = 1;
    return h;
}
// Takes the hotspot by value, so each row changes its own copy. The plain function pointer accepts
// only lambdas without captures.
hotspot avec(hotspot h, void (*f)(hotspot&)) { f(h); return h; }

const Cas kCas[] = {
    {"exemple", exemple(), 0.5, 0, "x200 y100 a320 b180 cFF0000 n'Salle' i'Entrée'e t'_blank'"},
    // Halves round to even, also through the scale.
    {"echelle 2", surface(5, 7, 9, 11), 2, 0, "x2 y4 a4 b6 c00FF00"},
    {"echelle 4", surface(2, 6, 10, 14), 4, 0, "x0 y2 a2 b4 c00FF00"},
    {"echelle 0.5", surface(5, 7, 9, 11), 0.5, 0, "x10 y14 a18 b22 c00FF00"},
    {"echelle 0.25", surface(5, 7, 9, 11), 0.25, 0, "x20 y28 a36 b44 c00FF00"},
    {"echelle 0.125", surface(1, 3, 5, 7), 0.125, 0, "x8 y24 a40 b56 c00FF00"},
    {"point", point(5, 7), 2, 0, "x2 y4 c00FF00"},
    {"decalage", surface(10, 10, 20, 20), 1, 500, "x510 y10 a520 b20 c00FF00"},
    // A marker dragged past the left or top edge keeps its place in 16 bits (65533 for -3);
    // the page puts that corner on the picture's edge.
    {"bord gauche et haut", surface(65533, 65531, 27, 20), 0.5, 0, "x0 y0 a54 b40 c00FF00"},
    {"bord avec decalage", surface(65533, 5, 27, 20), 1, 100, "x100 y5 a127 b20 c00FF00"},
    {"decalage avant l'arrondi", surface(5, 5, 7, 7), 2, 1, "x4 y2 a4 b4 c00FF00"},
    {"drapeaux", avec(surface(10, 20, 30, 40), [](hotspot& h) { h.toujours_visible = true; h.popup = 1; h.fusion = true; }),
     1, 0, "x10 y20 a30 b40 c00FF00 q p  w "},
    {"info image", avec(point(1, 2), [](hotspot& h) { h.type_info = 1; h.texte_info = QStringLiteral("salle.jpg"); }),
     1, 0, "x1 y2 c00FF00 i'panorama/salle.jpg'"},
    {"info commande", avec(point(1, 2), [](hotspot& h) { h.type_info = 2; h.texte_info = QStringLiteral("gotoView(10,0,50)"); }),
     1, 0, "x1 y2 c00FF00 i'ptviewer:gotoView(10,0,50)'"},
    {"lien commande", avec(point(1, 2), [](hotspot& h) { h.type_lien = 0; h.lien = QStringLiteral("startAutoPan(0.5,0,1)"); }),
     1, 0, "x1 y2 c00FF00 u'ptviewer:startAutoPan(0.5,0,1)'"},
    {"lien image", avec(point(1, 2), [](hotspot& h) { h.type_lien = 1; h.lien = QStringLiteral("vues\\nord.jpg"); }),
     1, 0, "x1 y2 c00FF00 u'panorama/vues/nord.jpg'"},
    {"lien web et cible _top", avec(point(1, 2), [](hotspot& h) { h.type_lien = 2; h.lien = QStringLiteral("http://exemple.org/a"); h.cible = 1; }),
     1, 0, "x1 y2 c00FF00 u'http://exemple.org/a' t'_top'"},
    // "Nom" ticked with no name shows no name, rather than an empty one.
    {"nom visible vide", avec(point(1, 2), [](hotspot& h) { h.nom_visible = true; h.nom.clear(); }), 1, 0, "x1 y2 c00FF00"},
    {"cible _parent", avec(point(1, 2), [](hotspot& h) { h.cible = 2; }), 1, 0, "x1 y2 c00FF00 t'_parent'"},
    {"cible _self", avec(point(1, 2), [](hotspot& h) { h.cible = 3; }), 1, 0, "x1 y2 c00FF00 t'_self'"},
    {"ordre complet", avec(point(1, 2), [](hotspot& h) {
         // The fields are set in the order of the output here, but the point is the fixed
         // sequence: name, q, p, information, w, link, target.
         h.nom_visible = true; h.nom = QStringLiteral("N"); h.toujours_visible = true; h.popup = 1;
         h.type_info = 0; h.texte_info = QStringLiteral("I"); h.fusion = true; h.type_lien = 2;
         h.lien = QStringLiteral("L"); h.cible = 0; }),
     1, 0, "x1 y2 c00FF00 n'N' q p  i'I'e w  u'L' t'_blank'"},
    // A received text cannot end the viewer item nor the HTML attribute.
    {"apostrophes et guillemets", avec(point(1, 2), [](hotspot& h) {
         // Names and information texts turn an apostrophe into an underscore and a double quote
         // into an HTML entity, while a link encodes the apostrophe as %27 so that its address
         // still works.
         h.nom_visible = true; h.nom = QStringLiteral("l'entrée \"A\"");
         h.type_info = 0; h.texte_info = QStringLiteral("c'est\"><script>");
         h.type_lien = 2; h.lien = QStringLiteral("http://x.org/?a='1'"); }),
     1, 0, "x1 y2 c00FF00 n'l_entrée &quot;A&quot;' i'c_est&quot;><script>'e u'http://x.org/?a=%271%27'"},
    // A link keeps its target: what would end the item is percent-encoded, an escape
    // already typed stays as it is.
    {"lien web avec apostrophe", avec(point(1, 2), [](hotspot& h) {
         h.type_lien = 2; h.lien = QStringLiteral("visite-de-l'hotel \"2\".htm?x=a%20b"); }),
     1, 0, "x1 y2 c00FF00 u'visite-de-l%27hotel %222%22.htm?x=a%20b'"},
    {"commande avec apostrophe", avec(point(1, 2), [](hotspot& h) {
         // A command is treated like a shown text, not like an address: its apostrophes become
         // underscores.
         h.type_lien = 0; h.lien = QStringLiteral("gotoView('a')"); }),
     1, 0, "x1 y2 c00FF00 u'ptviewer:gotoView(_a_)'"},
    // A picture's name keeps naming its file: what would end the item is percent-encoded.
    {"image au nom avec apostrophe", avec(point(1, 2), [](hotspot& h) {
         // A file name is encoded in full, so a typed percent sign becomes %25, whereas the web
         // link above keeps its %20. The backslash becomes a slash, and é becomes its two UTF-8
         // bytes.
         h.type_info = 1; h.texte_info = QStringLiteral("l'entrée \"1\" 5%.jpg");
         h.type_lien = 1; h.lien = QStringLiteral("vues\\l'ouest.jpg"); }),
     1, 0, "x1 y2 c00FF00 i'panorama/l%27entr%C3%A9e%20%221%22%205%25.jpg' u'panorama/vues/l%27ouest.jpg'"},
};

class ValeurHotspot : public testing::TestWithParam<Cas> {};
}  // namespace

TEST_P(ValeurHotspot, Texte) {
    const Cas& c = GetParam();
    // The default FileScale leaves coordinates as they are, so the expected numbers depend only on
    // the row's scale and offset.
    const contexte_hotspot ctx{c.echelle, c.decalage, QStringLiteral("panorama"), QPalette(), FileScale{}};
    EXPECT_EQ(valeur_hotspot(c.h, ctx).toStdString(), std::string(c.attendu)) << c.nom;
}
// The prefix makes these tests Table/ValeurHotspot, which keeps them apart from the plain test of
// the same suite name below.
INSTANTIATE_TEST_SUITE_P(Table, ValeurHotspot, testing::ValuesIn(kCas));

TEST(ValeurHotspot, EchelleInutilisableEstRefusee) {
    // Zero and NaN cannot be divided by usefully, and infinity would bring every coordinate to 0,
    // so each must throw instead of giving a misplaced hotspot.
    for (double e : {0.0, std::numeric_limits<double>::infinity(), std::nan("")}) {
        const contexte_hotspot ctx{e, 0, QStringLiteral("panorama"), QPalette(), FileScale{}};
        EXPECT_THROW(valeur_hotspot(point(1, 2), ctx), PlatformError) << e;
    }
}

TEST(CouleurTexte, RougeVertBleuEnMajuscules) {
    // The low byte is red: 0x123456 has 56 as red, 34 as green and 12 as blue, which gives
    // #563412.
    const struct { std::int32_t c; const char* html; } cas[] = {
        {kRouge, "#FF0000"}, {kVert, "#00FF00"}, {0xFF0000, "#0000FF"},
        {0x123456, "#563412"}, {0xABCDEF, "#EFCDAB"}, {0, "#000000"}, {0xFFFFFF, "#FFFFFF"},
    };
    for (const auto& k : cas) {
        EXPECT_EQ(couleur_en_html(k.c).toStdString(), k.html);
        // Adding 1 skips the leading # of the expected text, the only difference between the two
        // functions.
        EXPECT_EQ(couleur_en_hex(k.c).toStdString(), std::string(k.html + 1));
    }
}

TEST(CouleurTexte, CouleurSystemeResolueParLaPalette) {
    // The three components of each colour differ, so a swapped byte order would be noticed.
    QPalette p;
    p.setColor(QPalette::Button, QColor(0x12, 0x34, 0x56));
    p.setColor(QPalette::Highlight, QColor(0xAB, 0xCD, 0xEF));
    // Button face and highlight, in both forms of system colour constants.
    EXPECT_EQ(couleur_en_hex(static_cast<std::int32_t>(0xFF00000Fu), p), QStringLiteral("123456"));
    // The low byte selects the palette entry in both forms, 0F for the button face. The casts are
    // needed because these constants do not fit in a signed 32-bit literal.
    EXPECT_EQ(couleur_en_hex(static_cast<std::int32_t>(0x8000000Fu), p), QStringLiteral("123456"));
    EXPECT_EQ(couleur_en_html(static_cast<std::int32_t>(0xFF00000Du), p), QStringLiteral("#ABCDEF"));
}
