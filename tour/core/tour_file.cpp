/*
 * Turns a tour's values into the lines of its text file and reads such lines back. The writer
 * emits keys in a fixed order, with hotspots and zones packed into one line each. The reader cuts
 * each line at its first "=", tries the key as an indexed record, then as an option, then in the
 * table of plain keys, and skips it if none fits. Once all lines are read, it compares the records
 * found with the counts declared. A bad value throws a Refus internally; the public functions
 * catch it and return an error in place of the result.
 */
#include "tour/core/tour_file.h"

#include "platform/core/numbers.h"
#include "platform/core/paths.h"
#include "platform/core/text_lines.h"
#include "tour/core/tour_text.h"

#include <QRegularExpression>
#include <climits>
#include <cstdint>
#include <functional>

namespace {

QString nombre(std::int64_t n) { return int_to_str(n); }
// True is written as -1; booleen_lu takes every number but 0 as true, so both values read back as
// written.
QString booleen(bool b) { return b ? QStringLiteral("-1") : QStringLiteral("0"); }

// Builds a hotspot or zone line by appending. Each piece is followed by "][", the last one too,
// which is why pieces() drops whatever comes after the last separator. The pieces carry no names,
// so the order of the calls is the file format.
class Pieces {
public:
    explicit Pieces(QString head) : line_(std::move(head)) {}
    Pieces& n(std::int64_t v) { return add(nombre(v)); }
    Pieces& b(bool v) { return add(booleen(v)); }
    // A raw "][" inside a text would shift every later piece for the reader, so texts go through
    // texte_piece and not straight to add().
    Pieces& t(const QString& v) { return add(texte_piece(v)); }
    QString str() const { return line_; }

private:
    Pieces& add(const QString& piece) {
        line_ += piece;
        line_ += QLatin1String("][");
        return *this;
    }
    QString line_;
};

}  // namespace

// Sixteen pieces, read back by position in hotspot_de: a piece moved or inserted here has to move
// there too. With x1 = 10 and y1 = 20, the line of index 0 starts "hotspot0=10][20][".
QString ligne_hotspot(int k, const hotspot& h) {
    return Pieces(QStringLiteral("hotspot") + nombre(k) + QLatin1Char('='))
        .n(h.x1).n(h.y1).n(h.x2).n(h.y2)
        .n(h.couleur)
        .b(h.nom_visible)
        .t(h.nom)
        .n(h.type_info)
        .t(h.texte_info)
        .b(h.fusion)
        .n(h.type_lien)
        .t(h.lien)
        .n(h.cible)
        .b(h.toujours_visible)
        .n(h.forme)
        .n(h.popup)
        .str();
}

// Nine pieces, matched by position in zone_de. The rotation has to stay last, because the reader
// accepts lines that stop before it.
QString ligne_zone(int k, const zoomzo& z) {
    return Pieces(QStringLiteral("zoom-zone") + nombre(k) + QLatin1Char('='))
        .n(z.gauche).n(z.haut).n(z.largeur).n(z.hauteur)
        .t(z.fichier).t(z.tilt).t(z.pan).t(z.fov)
        .n(z.rotation)
        .str();
}

QStringList lignes_fichier_tour(const valeurs_tour& v) {
    QStringList out;
    // A line break inside a value would start a new line, which the reader would take for a key of
    // its own; hence texte_une_ligne on each text written here.
    auto ligne = [&](const char* key, const QString& value) {
        out << QLatin1String(key) + texte_une_ligne(value);
    };
    auto entier = [&](const char* key, std::int64_t value) { out << QLatin1String(key) + nombre(value); };

    ligne("nom=", nom_fichier_tour(v.nom));
    ligne("datadir=", v.datadir);
    ligne("imagedir=", v.imagedir);
    ligne("largeur=", v.largeur);
    ligne("hauteur=", v.hauteur);
    entier("type=", v.type);
    out << QStringLiteral("nombre de panoramas=1");
    out << QStringLiteral("DEBUT pano0");
    entier("applet_version=", v.applet_version);
    ligne("tilt=", v.tilt);
    ligne("tiltmin=", v.tiltmin);
    ligne("tiltmax=", v.tiltmax);
    ligne("fov=", v.fov);
    ligne("inipan=", v.inipan);
    ligne("fovmin=", v.fovmin);
    ligne("fovmax=", v.fovmax);
    ligne("auto=", v.auto_rotation);
    ligne("panmin=", v.panmin);
    ligne("panomode=", v.panomode);
    ligne("panmax=", v.panmax);
    ligne("decalage=", v.decalage);
    // The three counts are written as the last index, not as a size: three hotspots give 2 and
    // none gives -1. The reader compares indexes with the same meaning.
    entier("nbhotspot=", static_cast<std::int64_t>(v.hotspots.size()) - 1);
    // The folder is cut off, and the reader refuses an image name that still has one.
    ligne("image=", file_name_part(v.image));
    entier("nb_son=", static_cast<std::int64_t>(v.sons.size()) - 1);
    ligne("title=", v.title);
    ligne("comment=", v.comment);
    entier("nb_zoom=", static_cast<std::int64_t>(v.zones.size()) - 1);
    // Description lines have no count line, so the reader cannot tell when one is missing.
    for (int k = 0; k < v.description.size(); ++k)
        out << QStringLiteral("bodytext-") + nombre(k) + QLatin1Char('=') + texte_une_ligne(v.description[k]);
    // Without a plan its keys are left out altogether, and the reader then leaves those fields
    // untouched. The compass and geocoder blocks below work the same way.
    if (!v.nom_plan.isEmpty()) {
        ligne("nom_plan=", v.nom_plan);
        entier("plan_x=", v.plan_x);
        entier("plan_y=", v.plan_y);
        entier("plan_w=", v.plan_w);
        entier("plan_h=", v.plan_h);
    }
    entier("pwidth=", v.pwidth);
    entier("angle=", v.angle);
    if (v.boussole) {
        ligne("compass_file=", v.compass_file);
        entier("compass_x=", v.compass_x);
        entier("compass_y=", v.compass_y);
        ligne("compass_pan=", v.compass_pan);
    }
    for (int k = 0; k < v.sons.size(); ++k)
        out << QStringLiteral("sound") + nombre(k) + QLatin1Char('=') + texte_une_ligne(v.sons[k]);
    for (std::size_t k = 0; k < v.hotspots.size(); ++k)
        out << ligne_hotspot(static_cast<int>(k), v.hotspots[k]);
    for (std::size_t k = 0; k < v.zones.size(); ++k)
        out << ligne_zone(static_cast<int>(k), v.zones[k]);
    if (v.geocoder) {
        out << QStringLiteral("geocoder=true");
        ligne("latitude=", v.latitude);
        ligne("longitude=", v.longitude);
    }
    // Walking the table, not the map, gives the options a fixed order in the file. An option
    // absent from the map gets no line.
    for (const TourOption& o : kTourOptions) {
        const auto it = v.options.find(QLatin1String(o.key));
        if (it == v.options.end()) continue;
        QString value;
        if (const bool* b = std::get_if<bool>(&it->second)) value = booleen(*b);
        else if (const int* n = std::get_if<int>(&it->second)) value = nombre(*n);
        else value = texte_une_ligne(std::get<QString>(it->second));
        const QString line = QLatin1String(o.key) + QLatin1Char('=') + value;
        // An option line that contains a format key is left out of the file, for example a text
        // holding "fov=". The test covers the option's own key as well, so a new option must not
        // have a key that ends in one of the table's keys, or it would never be written.
        if (!holds_format_key(line)) out << line;
    }
    out << QStringLiteral("FIN pano0");
    return out;
}

// ---- Reading -----------------------------------------------------------------------------

namespace {

// A failed read of one line: what is wrong, without the line number.
struct Refus {
    QString message;
};

// Parses a whole number and checks it against both limits, which are included. Working in 64 bits
// lets 4294967295 be compared as it is before a caller narrows it, so the limits passed in have to
// fit the type the caller casts to. The word or phrase in `what` opens the message.
std::int64_t entier(const QString& text, std::int64_t low, std::int64_t high, QStringView what) {
    const auto n = str_to_int(text);
    if (!n)
        throw Refus{QStringLiteral("%1 « %2 » n'est pas un nombre entier").arg(what, text)};
    if (*n < low || *n > high)
        throw Refus{QStringLiteral("%1 %2 hors des limites %3 à %4")
                        .arg(what, text, int_to_str(low), int_to_str(high))};
    return *n;
}

constexpr std::int64_t kI32Min = INT32_MIN, kI32Max = INT32_MAX;

// Accepts the words in either case as well as numbers: "TRUE", "1" and "-1" are true, "0" is
// false.
bool booleen_lu(const QString& text, QStringView what = u"le booléen") {
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return true;
    if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) return false;
    return entier(t, kI32Min, kI32Max, what) != 0;
}

// The pieces of a hotspot or zone line: each text before a "]["; what follows the last
// "][" is not read. At least `wanted` pieces, or `least` when fewer may do.
QStringList pieces(const QString& value, int wanted, QStringView what, int least = -1) {
    // split() gives at least one element, so removeLast() always has one to take. "a][b][" leaves
    // a and b, but the cut line "a][b" leaves only a, so a truncated last piece shows up as a
    // missing one.
    QStringList out = value.split(QLatin1String("]["));
    out.removeLast();
    // Extra pieces are let through and ignored by the callers; only too few are refused.
    if (out.size() < (least < 0 ? wanted : least))
        throw Refus{QStringLiteral("la ligne %1 a %2 éléments au lieu de %3 (ligne tronquée ?)")
                        .arg(what)
                        .arg(out.size())
                        .arg(wanted)};
    return out;
}

// The index after a key's prefix: decimal digits with an optional sign, within 0..high.
int index_cle(const QString& key, int prefix, int high) {
    // Checked before entier() so that a sign and decimal digits are the only form allowed. "-1"
    // passes the pattern on purpose of the message: entier() then refuses it as out of limits, not
    // as something that is no number.
    static const QRegularExpression digits(QStringLiteral("^-?[0-9]+$"));
    // "hotspot12" with a prefix length of 7 leaves "12". A key such as "hotspotx" is refused here
    // and not skipped as unknown.
    const QString text = key.mid(prefix);
    if (!digits.match(text).hasMatch())
        throw Refus{QStringLiteral("l'index « %1 » n'est pas un nombre entier").arg(text)};
    return static_cast<int>(entier(text, 0, high, u"l'index"));
}

// Reads the pieces in the order ligne_hotspot writes them. The first one that does not fit throws,
// so no half-filled hotspot is returned.
hotspot hotspot_de(const QString& value) {
    const QStringList p = pieces(value, 16, u"du hotspot");
    auto coin = [&](int i) { return static_cast<std::uint16_t>(entier(p[i], 0, 65535, u"la coordonnée")); };
    auto n = [&](int i) { return static_cast<std::int32_t>(entier(p[i], kI32Min, kI32Max, u"le nombre")); };
    hotspot h;
    h.x1 = coin(0), h.y1 = coin(1), h.x2 = coin(2), h.y2 = coin(3);
    // A colour is a 32-bit value; its unsigned decimal reads as the same bits.
    h.couleur = static_cast<std::int32_t>(static_cast<std::uint32_t>(entier(p[4], kI32Min, UINT32_MAX, u"la couleur")));
    h.nom_visible = booleen_lu(p[5]);
    h.nom = p[6];
    h.type_info = n(7);
    h.texte_info = p[8];
    h.fusion = booleen_lu(p[9]);
    h.type_lien = n(10);
    h.lien = p[11];
    h.cible = n(12);
    h.toujours_visible = booleen_lu(p[13]);
    h.forme = n(14);
    h.popup = n(15);
    // A surface's marker spans its corners (negative places are 16-bit wrapped, as the
    // editor stores a marker above or left of the picture); a point has its own size.
    if (h.forme == 0) {
        // Corners are compared as signed values: a left edge stored as 65526 is -10, so a right
        // edge of 40 lies to its right, though as unsigned numbers it would look reversed. Equal
        // edges pass.
        const auto s = [](std::uint16_t v) { return static_cast<std::int16_t>(v); };
        if (s(h.x2) < s(h.x1))
            throw Refus{QStringLiteral("le bord droit %1 est à gauche du bord gauche %2").arg(p[2], p[0])};
        if (s(h.y2) < s(h.y1))
            throw Refus{QStringLiteral("le bord bas %1 est au-dessus du bord haut %2").arg(p[3], p[1])};
    }
    return h;
}

// Older files end the line after the view texts: the zone keeps a new zone's rotation.
zoomzo zone_de(const QString& value) {
    // Eight pieces are enough, but the message for a shorter line still names the full nine.
    const QStringList p = pieces(value, 9, u"de la zone", 8);
    auto n = [&](int i) { return static_cast<std::int32_t>(entier(p[i], kI32Min, kI32Max, u"le nombre")); };
    zoomzo z;
    z.gauche = n(0), z.haut = n(1);
    // The zone's picture has a size, and the rotation is that of the page's spin box.
    z.largeur = static_cast<std::int32_t>(entier(p[2], 1, kI32Max, u"la largeur de la zone"));
    z.hauteur = static_cast<std::int32_t>(entier(p[3], 1, kI32Max, u"la hauteur de la zone"));
    z.fichier = p[4];
    z.tilt = p[5], z.pan = p[6], z.fov = p[7];
    // Set for each zone read from a line, even when its view texts are empty.
    z.vue_donnee = true;
    // An eight-piece line has no p[8], so the size is tested before the index is used.
    if (p.size() > 8) z.rotation = static_cast<std::int32_t>(entier(p[8], 0, 360, u"la rotation"));
    return z;
}

// A text that goes into an edit whose number the open uses: empty, or a whole number in range.
QString texte_entier(const QString& value, std::int64_t low, std::int64_t high, QStringView what) {
    // entier() is called only for its refusal; the number is dropped and the text returned just as
    // the file had it, spaces included.
    if (!value.trimmed().isEmpty()) entier(value, low, high, what);
    return value;
}

// A file's name alone: a folder in it would reach outside the working folder.
void nom_de_fichier(const QString& v, QStringView what) {
    // Both kinds of slash are refused on every platform, and so are the two names that mean a
    // folder. An empty name passes.
    if (v.contains(QLatin1Char('/')) || v.contains(QLatin1Char('\\')) || v == QLatin1String("..") ||
        v == QLatin1String("."))
        throw Refus{QStringLiteral("%1 « %2 » n'est pas un nom de fichier").arg(what, v)};
}

using Lecteur = std::function<void(tour_lu&, const QString&)>;

// Maps each plain key to the function that checks and stores its value. The table is built once,
// at the first call. It also feeds cle_connue and holds_format_key, so a key added here changes
// which lines count as truncated and which options can be written.
const std::map<QString, Lecteur>& lecteurs() {
    // Makes a reader that stores the text unchecked; keys whose value needs a check have their own
    // reader below.
    auto texte = [](std::optional<QString> tour_lu::*field) {
        return [field](tour_lu& t, const QString& v) { t.*field = v; };
    };
    // The limits given have to fit an int because of the cast. `what` is a view kept by the table
    // for the whole run, so it must point to a literal and not to a temporary string.
    auto nombre = [](auto field, std::int64_t low, std::int64_t high, QStringView what) {
        return [field, low, high, what](tour_lu& t, const QString& v) {
            t.*field = static_cast<int>(entier(v, low, high, what));
        };
    };
    static const std::map<QString, Lecteur> table = {
        {"nom", [](tour_lu& t, const QString& v) {
             if (auto why = refus_nom_tour(v)) throw Refus{*why};
             t.nom = v;
         }},
        // The applet's size sizes the plan page's applet window at once.
        {"largeur", [](tour_lu& t, const QString& v) { entier(v, 0, kI32Max, u"la largeur de l'applet"); t.largeur = v; }},
        {"hauteur", [](tour_lu& t, const QString& v) { entier(v, 0, kI32Max, u"la hauteur de l'applet"); t.hauteur = v; }},
        {"nombre de panoramas", [](tour_lu&, const QString& v) { entier(v, kI32Min, kI32Max, u"le nombre de panoramas"); }},
        {"tilt", texte(&tour_lu::tilt)},
        {"tiltmin", texte(&tour_lu::tiltmin)},
        {"tiltmax", texte(&tour_lu::tiltmax)},
        {"fov", texte(&tour_lu::fov)},
        {"panomode", [](tour_lu& t, const QString& v) { t.panomode = texte_entier(v, 1, 3, u"le type de panorama"); }},
        {"latitude", texte(&tour_lu::latitude)},
        {"longitude", texte(&tour_lu::longitude)},
        {"fovmin", texte(&tour_lu::fovmin)},
        {"fovmax", texte(&tour_lu::fovmax)},
        {"auto", texte(&tour_lu::auto_rotation)},
        {"inipan", texte(&tour_lu::inipan)},
        {"panmin", texte(&tour_lu::panmin)},
        {"panmax", texte(&tour_lu::panmax)},
        {"pwidth", [](tour_lu& t, const QString& v) { t.pwidth = texte_entier(v, 0, kI32Max, u"la largeur pano"); }},
        {"angle", [](tour_lu& t, const QString& v) { t.angle = texte_entier(v, 1, 360, u"l'étendue angulaire"); }},
        {"title", texte(&tour_lu::title)},
        {"comment", texte(&tour_lu::comment)},
        // An empty offset counts as 0, as its change handler reads it.
        {"decalage", [](tour_lu& t, const QString& v) { t.decalage = texte_entier(v, 0, kI32Max, u"le décalage"); }},
        {"nbhotspot", nombre(&tour_lu::dernier_hotspot, -1, kDernierIndex, u"le dernier hotspot")},
        {"nb_zoom", nombre(&tour_lu::derniere_zone, -1, kDernierIndex, u"la dernière zone")},
        {"nb_son", nombre(&tour_lu::nb_son, -1, kMaxSons, u"le dernier son")},
        {"nom_plan", texte(&tour_lu::nom_plan)},
        {"plan_x", nombre(&tour_lu::plan_x, kI32Min, kI32Max, u"la position du plan")},
        {"plan_y", nombre(&tour_lu::plan_y, kI32Min, kI32Max, u"la position du plan")},
        {"plan_w", nombre(&tour_lu::plan_w, 0, kI32Max, u"la taille du plan")},
        {"plan_h", nombre(&tour_lu::plan_h, 0, kI32Max, u"la taille du plan")},
        {"geocoder", [](tour_lu& t, const QString& v) {
             // Anything but "true" reads as false here, without an error, unlike the options that
             // go through booleen_lu.
             t.geocoder = v.trimmed().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
         }},
        {"compass_x", nombre(&tour_lu::compass_x, kI32Min, kI32Max, u"la position du compas")},
        {"compass_y", nombre(&tour_lu::compass_y, kI32Min, kI32Max, u"la position du compas")},
        {"compass_pan", texte(&tour_lu::compass_pan)},
        {"compass_file", texte(&tour_lu::compass_file)},
        {"type", nombre(&tour_lu::type, 0, 1, u"le type de tour")},
        {"quembly", [](tour_lu& t, const QString& v) { t.quembly = v == QLatin1String("true"); }},
        {"applet_version", nombre(&tour_lu::applet_version, 0, 4, u"la version de l'applet")},
        {"image", [](tour_lu& t, const QString& v) {
             nom_de_fichier(v, u"le nom de l'image");
             t.image = v;
         }},
    };
    return table;
}

// The pointer leads into the static table and stays valid; null means that the key is no option.
const TourOption* option(const QString& key) {
    for (const TourOption& o : kTourOptions)
        if (key == QLatin1String(o.key)) return &o;
    return nullptr;
}

// The type put into the variant follows the option's kind, and the writer later chooses its format
// from that type. A Boolean or Number option must therefore never be stored as text.
OptionValue valeur_option(const TourOption& o, const QString& v) {
    switch (o.kind) {
    case OptionKind::Boolean:
        return booleen_lu(v, o.what);
    case OptionKind::Number:
        return static_cast<int>(entier(v, o.low, o.high, o.what));
    case OptionKind::FileName:
        nom_de_fichier(v, o.what);
        return v;
    }
    // Reached by a kind that the switch does not name: its text is kept unchecked.
    return v;
}

// Keys with an index: the prefix, the highest index, where the record goes.
struct Indexee {
    const char* prefix;
    int high;
    // A plain function pointer, so the lambdas in the table cannot capture anything. A record with
    // an index already read replaces the earlier one.
    void (*lit)(tour_lu&, int, const QString&);
};

// The order matters: lit_fichier_tour recognises the first three entries by their position when it
// notes line numbers. The first matching prefix wins, so no prefix may begin with an earlier one.
const Indexee kIndexees[] = {
    {"hotspot", kDernierIndex, [](tour_lu& t, int n, const QString& v) { t.hotspots[n] = hotspot_de(v); }},
    {"zoom-zone", kDernierIndex, [](tour_lu& t, int n, const QString& v) { t.zones[n] = zone_de(v); }},
    {"sound", kMaxSons, [](tour_lu& t, int n, const QString& v) { t.sons[n] = v; }},
    {"bodytext-", kMaxLignesDescription, [](tour_lu& t, int n, const QString& v) { t.description[n] = v; }},
};

// Matches on the start of the key, digits unchecked. A plain key or option that began with one of
// these prefixes would be caught here and never reach its own table.
const Indexee* indexee(const QString& key) {
    for (const Indexee& k : kIndexees)
        if (key.startsWith(QLatin1String(k.prefix))) return &k;
    return nullptr;
}

// Used for lines without "=": a known key standing alone points to a cut line, other text is
// passed over.
bool cle_connue(const QString& key) {
    return lecteurs().count(key) != 0 || indexee(key) != nullptr || option(key) != nullptr;
}

}  // namespace

// Stricter than the reader's own matching, since a table key counts anywhere in the line:
// "rectangle=5" holds "angle=" and is a match. "geocoder" and "sound" match without an "=", and
// the record prefixes only at the start.
bool holds_format_key(const QString& line) {
    for (const auto& entry : lecteurs())
        if (line.contains(entry.first + QLatin1Char('='))) return true;
    for (const char* anywhere : {"geocoder", "sound"})
        if (line.contains(QLatin1String(anywhere))) return true;
    for (const char* start : {"hotspot", "zoom-zone", "bodytext"})
        if (line.startsWith(QLatin1String(start))) return true;
    return false;
}

// The message goes in last, so a percent sign quoted in it from the file is not taken for a place
// to fill.
QString erreur_tour::texte() const {
    return QStringLiteral("Ligne %1 du fichier du tour : %2.").arg(ligne).arg(message);
}

// Reads a single value, the text after "=", for a caller without a whole file. The Refus stops
// here and comes back as its message, without a line number.
std::variant<hotspot, QString> lit_hotspot(const QString& value) {
    try {
        return hotspot_de(value);
    } catch (const Refus& r) {
        return r.message;
    }
}

std::variant<zoomzo, QString> lit_zone_zoom(const QString& value) {
    try {
        return zone_de(value);
    } catch (const Refus& r) {
        return r.message;
    }
}

// All or nothing: the first bad line ends the reading, and its error is returned instead of the
// values gathered so far. Checks that need several lines wait until the loop is done, so they do
// not depend on the order of keys in the file.
lecture_tour lit_fichier_tour(const QStringList& lines) {
    tour_lu t;
    // Where each indexed record and each count came from, to name the line of a mismatch.
    std::map<int, int> hotspot_lines, zone_lines, sound_lines;
    // Line numbers start at 1, so 0 means that the count was not in the file.
    int nbhotspot_line = 0, nb_zoom_line = 0, nb_son_line = 0;
    for (int i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        // Cut at the first "=" only: "title=a=b" has the value "a=b".
        const int eq = line.indexOf(QLatin1Char('='));
        const QString key = eq < 0 ? line : line.left(eq);
        const QString value = eq < 0 ? QString() : line.mid(eq + 1);
        try {
            if (eq < 0) {
                // "DEBUT pano0" is passed over here, whereas "tiltmin" alone is refused as a cut
                // line.
                if (cle_connue(key.trimmed()))
                    throw Refus{QStringLiteral("« %1 » sans « = » (ligne tronquée ?)").arg(line)};
                continue;
            }
            if (const Indexee* k = indexee(key)) {
                const int n = index_cle(key, static_cast<int>(qstrlen(k->prefix)), k->high);
                k->lit(t, n, value);
                // Noted only after the record was read without a refusal. Description lines are
                // not noted, having no count to be compared with.
                if (k == &kIndexees[0]) hotspot_lines[n] = i + 1;
                if (k == &kIndexees[1]) zone_lines[n] = i + 1;
                if (k == &kIndexees[2]) sound_lines[n] = i + 1;
                continue;
            }
            if (const TourOption* o = option(key)) {
                // The last line wins when an option is repeated; the plain keys behave alike.
                t.options[key] = valeur_option(*o, value);
                continue;
            }
            const auto it = lecteurs().find(key);
            if (it == lecteurs().end()) continue;  // datadir, imagedir: written, not read
            it->second(t, value);
            if (key == QLatin1String("nbhotspot")) nbhotspot_line = i + 1;
            if (key == QLatin1String("nb_zoom")) nb_zoom_line = i + 1;
            if (key == QLatin1String("nb_son")) nb_son_line = i + 1;
        } catch (const Refus& r) {
            return erreur_tour{i + 1, QStringLiteral("« %1 » : %2").arg(line.left(80), r.message)};
        }
    }

    // A record beyond its count would never be shown, and the writer never makes one.
    auto beyond = [&](const std::map<int, int>& where, std::optional<int> last, int count_line,
                      const char* count_key) -> std::optional<erreur_tour> {
        // A missing count is treated as -1, so even an index of 0 is beyond it and the error says
        // "(absent)".
        const int dernier = last.value_or(-1);
        // The map is sorted, so the lowest index beyond the count is the one reported.
        for (const auto& [index, line] : where)
            if (index > dernier)
                return erreur_tour{line, QStringLiteral("« %1 » : l'index %2 dépasse « %3=%4 »%5")
                                             .arg(lines[line - 1].left(80))
                                             .arg(index)
                                             .arg(QLatin1String(count_key))
                                             .arg(dernier)
                                             .arg(count_line ? QStringLiteral(" (ligne %1)").arg(count_line)
                                                             : QStringLiteral(" (absent)"))};
        return std::nullopt;
    };
    // Without an extent the open takes twice the highest pan.
    if ((!t.angle || t.angle->trimmed().isEmpty()) && t.panmax) {
        // No line number was noted for panmax, so its line is rebuilt from the stored text and
        // searched for. It is found because the table keeps that text unchanged.
        const int at = static_cast<int>(lines.indexOf(QStringLiteral("panmax=") + *t.panmax)) + 1;
        try {
            // The upper limit is 180 because the value is doubled: 180 gives the full 360 degrees.
            entier(*t.panmax, 1, 180, u"l'étendue tirée de panmax");
        } catch (const Refus& r) {
            return erreur_tour{at, QStringLiteral("« %1 » : %2, et « angle= » manque").arg(lines[at - 1].left(80), r.message)};
        }
    }
    // Every record up to its count has its line: a missing one would show what the tables
    // held before, another tour's record.
    auto missing = [&](const std::map<int, int>& where, std::optional<int> last, int count_line,
                       const char* prefix) -> std::optional<erreur_tour> {
        // Without a count the loop does not run, so count_line is at least 1 wherever it is used
        // as an index below. With "nbhotspot=2" and lines for 0 and 2, the error names
        // "hotspot1=".
        for (int k = 0; k <= last.value_or(-1); ++k)
            if (!where.count(k))
                return erreur_tour{count_line, QStringLiteral("« %1 » : la ligne « %2%3= » manque")
                                                   .arg(lines[count_line - 1].left(80), QLatin1String(prefix))
                                                   .arg(k)};
        return std::nullopt;
    };
    if (auto e = beyond(hotspot_lines, t.dernier_hotspot, nbhotspot_line, "nbhotspot")) return *e;
    if (auto e = beyond(zone_lines, t.derniere_zone, nb_zoom_line, "nb_zoom")) return *e;
    if (auto e = missing(hotspot_lines, t.dernier_hotspot, nbhotspot_line, "hotspot")) return *e;
    if (auto e = missing(zone_lines, t.derniere_zone, nb_zoom_line, "zoom-zone")) return *e;
    // Sounds are compared in one direction only: one past "nb_son" is an error, a gap below it is
    // accepted.
    if (auto e = beyond(sound_lines, t.nb_son, nb_son_line, "nb_son")) return *e;
    return t;
}

// Decodes before splitting, so the line numbers in errors are those of the list split_lines
// returns.
lecture_tour lit_fichier_tour(const QByteArray& bytes) {
    return lit_fichier_tour(split_lines(decode_cp1252(bytes)));
}
