/*
 * Divides a plan picture into three stacked strips. plan_en_bandes works out rows, file names and
 * page lines from the dimensions alone; enregistre_bande_plan then saves the pixels of one strip
 * under the file name its line already uses.
 */
#include "page/core/plan_strips.h"

#include "page/core/hotspot_value.h"

#include "picture/core/jpeg_stream.h"
#include "platform/core/atomic_file.h"
#include "platform/core/errors.h"
#include "platform/core/numbers.h"
#include "platform/core/paths.h"
#include "tour/core/tour_text.h"

QString nom_bande_plan(const QString& nom_tour, int numero) {
    return QStringLiteral("plan") + int_to_str(numero) + u'_' + nom_fichier_tour(nom_tour) + QStringLiteral(".jpg");
}

std::vector<bande_plan> plan_en_bandes(const QString& nom_tour, int largeur, int hauteur, int plan_x, int plan_y,
                                       const QString& sous_dossier_images) {
    std::vector<bande_plan> bandes;
    if (largeur <= 0 || hauteur <= 0) return bandes;
    // The last strip takes what the rounding leaves: 500 rows give 167, 167 and 166. Two rows give
    // 1, 1 and 0, so strip 2 is skipped; a single row gives 0, 0 and 1, so only strip 2 remains
    // and keeps its number.
    const int h = static_cast<int>(div_round_half_even(hauteur, 3));
    for (int r = 0; r < 3; ++r) {
        bande_plan b;
        b.numero = r;
        b.haut = r * h;
        b.hauteur = r < 2 ? h : hauteur - 2 * h;
        if (b.hauteur <= 0) continue;
        b.fichier = nom_bande_plan(nom_tour, r);
        // a and b are the corner opposite x and y. A 40 x 30 plan placed at (5, 7) gives strip 1
        // the values x5 y17 a45 b27, and strip 2 starts at y27.
        b.ligne = QStringLiteral("<PARAM name=shotspot") + int_to_str(r) + QStringLiteral(" value=\"x") +
                  int_to_str(plan_x) + QStringLiteral(" y") + int_to_str(std::int64_t(plan_y) + b.haut) + QStringLiteral(" a") +
                  int_to_str(std::int64_t(plan_x) + largeur) + QStringLiteral(" b") +
                  int_to_str(std::int64_t(plan_y) + b.haut + b.hauteur) + QStringLiteral(" q i'") +
                  picture_folder_url(sous_dossier_images, b.fichier) + QStringLiteral("'\">");
        bandes.push_back(b);
    }
    return bandes;
}

void enregistre_bande_plan(const QImage& plan, const QString& dossier, const bande_plan& bande) {
    if (plan.isNull() || bande.hauteur <= 0 || bande.haut < 0 || bande.haut + bande.hauteur > plan.height())
        throw PlatformError(QStringLiteral("La bande %1 du plan est hors de l'image du plan.").arg(bande.numero));
    // The conversion gives each scan line three bytes per pixel, whatever the plan's own format.
    const QImage rgb = plan.copy(0, bande.haut, plan.width(), bande.hauteur).convertToFormat(QImage::Format_RGB888);
    QByteArray bytes;
    {
        JpegWriter w(&bytes, rgb.width(), rgb.height(), 80);
        for (int y = 0; y < rgb.height(); ++y) w.writeRow(rgb.constScanLine(y));
        w.finish();
    }
    write_file_atomic(join_path(dossier, bande.fichier), bytes);
}
