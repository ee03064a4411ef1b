/*
 * Brings free texts into a form that fits the line-based tour file, and checks and builds the file
 * names of a tour. A path request passes through the name check first, so a refused name ends in
 * an exception instead of a path.
 */
#include "tour/core/tour_text.h"

#include "platform/core/errors.h"
#include "platform/core/paths.h"

#include <QRandomGenerator>

QString texte_une_ligne(const QString& text) {
    if (!text.contains(QLatin1Char('\r')) && !text.contains(QLatin1Char('\n')))
        return text;
    QString out = text;
    // The pair goes first: "a\r\nb" becomes "a b", while replacing the single characters first
    // would leave two blanks.
    out.replace(QLatin1String("\r\n"), QLatin1String(" "));
    out.replace(QLatin1Char('\r'), QLatin1Char(' '));
    out.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return out;
}

QString texte_piece(const QString& text) {
    QString out = texte_une_ligne(text);
    // One pass cannot leave a new "][" behind: the blank goes between the two brackets.
    out.replace(QLatin1String("]["), QLatin1String("] ["));
    return out;
}

QString nom_fichier_tour(const QString& nom) {
    return nom.isEmpty() ? QStringLiteral("default") : nom;
}

// Returns the first reason found. An empty name passes, because nom_fichier_tour later turns it
// into "default".
std::optional<QString> refus_nom_tour(const QString& nom) {
    auto refus = [&](const QString& why) {
        return QStringLiteral("Le nom du tour « %1 » ne peut pas servir de nom de fichier : %2.")
            .arg(nom, why);
    };
    // Refuses two dots anywhere, so "a..b" fails as well as "../lac"; a single dot passes.
    if (nom.contains(QLatin1String("..")))
        return refus(QStringLiteral("il contient « .. »"));
    for (QChar c : nom) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\'))
            return refus(QStringLiteral("il contient un séparateur de dossiers (« %1 »)").arg(c));
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return refus(QStringLiteral("il contient un caractère de contrôle"));
        if (QStringLiteral("<>:\"|?*").contains(c))
            return refus(QStringLiteral("le caractère « %1 » est interdit").arg(c));
    }
    return std::nullopt;
}

QString chemin_fichier_tour(const QString& dossier, const QString& nom, const QString& extension) {
    if (auto why = refus_nom_tour(nom)) throw PlatformError(*why);
    return join_path(dossier, nom_fichier_tour(nom) + extension);
}

QString nom_tour_aleatoire() {
    // bounded(999) excludes its upper limit, hence 998 at most. Names can repeat between calls.
    return QStringLiteral("default") + QString::number(QRandomGenerator::global()->bounded(999));
}
