#pragma once
// Texts of the tour that end up in the tour file or in file names.
#include <QString>
#include <optional>

// The tour file holds one value a line and splits hotspot and zone lines at "][".
// These give the form of a text that reads back the same; use them when a text is stored.

// A one-line value (title, comment, edits): every CR, LF or CR LF becomes one blank.
QString texte_une_ligne(const QString& text);
// A piece of a hotspot or zone line: as texte_une_ligne, and no "][" is left
// (each becomes "] [").
QString texte_piece(const QString& text);

// The tour name as the base of its file names: "default" for an empty name.
QString nom_fichier_tour(const QString& nom);
// Why the tour name cannot be a file name, or nothing when it can. Refused: a path
// separator, "..", a control character, or one of < > : " | ? * (refused by Windows).
std::optional<QString> refus_nom_tour(const QString& nom);
// folder + "/" + the tour's file name + extension. Throws PlatformError with the reason
// when the name cannot be a file name.
QString chemin_fichier_tour(const QString& dossier, const QString& nom, const QString& extension);

// What the user is told when a step needs the working folder and none is defined.
inline const QString kMessageNoWorkingFolder = QStringLiteral("Il faut choisir le dossier de travail avant toute autre chose");

// A random tour name: "default" followed by a number from 0 to 998.
QString nom_tour_aleatoire();
