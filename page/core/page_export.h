#pragma once
#include "page/core/page_input.h"
#include "page/core/page_lines.h"

#include <QString>
#include <QStringList>

// Writing the page and its side products into the working folder. Every file is replaced
// atomically: a failure leaves the old one and raises FileError / PlatformError.

// The files are named by chemin_fichier_tour (tour/core/tour_text.h).

// "Exporter": recomputes angle, writes the plan strips (with the plan in strips) and then
// the page. Nothing is written when the page cannot be made. Returns what was generated.
page_generee exporte_page(entree_page e, const QString& dossier_travail, int& angle);

// "Exporter pour pano multiple": writes tour name + ".panom"; returns its lines.
QStringList exporte_fragment(const entree_page& e, const QString& dossier_travail);

// "Enregistrer" of the page code: the editor's lines as the tour's page.
void enregistre_code_page(const QStringList& lignes, const QString& dossier, const QString& nom_tour);
