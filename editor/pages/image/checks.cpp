// Page 1 "Image panoramique": "Valider les choix" and the final validation, the strips of
// a partial panorama, the tile cutter and the stitcher project reader.
#include "editor/form1.h"

#include "editor/core/picture_files.h"
#include "editor/core/picture_geometry.h"
#include "editor/pages/image/size_labels.h"
#include "platform/core/numbers.h"
#include "page/core/named_file.h"
#include "platform/core/paths.h"
#include "platform/ui/desktop.h"
#include "platform/ui/dialogs.h"
#include "tools/core/ptv_layout.h"
#include "tools/create_ptv.h"
#include "tools/pto_reader.h"
#include "tour/core/tour_text.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>

// Takes the picture page from "Valider les choix" to its final lock. valid_tempClick checks the
// choices, copies sizes, memory figures and geometry into labels and globals, writes the working
// files, and only at its end reveals the buttons leading to validerClick, which freezes the page.
// image_modifiee records that derived files are still due: the validation and the tile cutter
// button clear it. panomode decides which derived files a validation produces.
QString nom_fichier_image;

namespace {

// The working copy's name, which its strips and tiled file follow and Label16 shows: the
// picture's own, unless another tour's file in "panorama" holds it. An opened tour's
// picture is its working copy already.
QString name_working_copy(TForm1& f) {
    if (!dossier_travail.isEmpty() && !image_dans_dossier)
        f.Label16->setText(working_copy_name(dossier_travail, chemin_image, f.Label16->text()));
    return f.Label16->text();
}

}  // namespace

void TForm1::valid_tempClick(QObject*) {
    PictureChecks checks{dossier_travail, image_source, panomode, JvSpinEdit1->value(), RadioGroup1->itemIndex(),
                         CheckBox15->isChecked(), true};
    // The first four checks see the picture as it stood; the tiled file is looked for
    // under the name of the picture in use.
    QString refus = check_picture_choices(checks);
    if (refus.isEmpty()) {
        image_source = chemin_image;
        nom_fichier_image = image_dans_dossier ? file_name_part(image_source) : name_working_copy(*this);
        checks.image_source = image_source;
        checks.ptv_exists = QFileInfo::exists(ptv_lookup_path(dossier_travail, nom_fichier_image));
        refus = check_picture_choices(checks);
    }
    if (!refus.isEmpty()) {
        dialogs().information(refus);
        return;
    }
    const QString ptv = ptv_lookup_path(dossier_travail, nom_fichier_image);

    const QImage& strip = JvImage4->picture();
    show_picture_size(*this, strip.width(), strip.height());
    Edit30->setText(QString::number(panomode));

    angle = JvSpinEdit1->value();

    const int d = Image1->width();
    const std::int64_t w = Image1->picture().width(), h = Image1->picture().height();
    Label4->setText(QString::number(w));
    Label6->setText(QString::number(h));
    largeur_image = static_cast<std::uint16_t>(w);
    hauteur_image = static_cast<std::uint16_t>(h);
    echelle_affichage = w > 0 ? double(d) / double(w) : 0.0;

    const std::int64_t applet_kb = applet_memory_kb(Edit7->text(), Edit8->text());
    // The viewer holds the file the page names: a picture chosen in "panorama" stays its own
    // working copy at its own size, and a tiled file has the size of the picture it was cut from.
    const QString working_copy = working_copy_path(dossier_travail, nom_fichier_image);
    const bool own_copy = QFileInfo::exists(working_copy) &&
                          QFileInfo(chemin_image).canonicalFilePath() == QFileInfo(working_copy).canonicalFilePath();
    const NamedFile named = named_file(panomode, CheckBox15->isChecked(), QFileInfo::exists(ptv));
    const QSize served = named_file_size(named, QSize(int(w), int(h)), own_copy ? picture_file_size(working_copy) : QSize(),
                                         named == NamedFile::TiledFile ? ptv_file_picture_size(ptv) : QSize());
    const MemoryEstimate memory = memory_estimate(served.width(), served.height(), applet_kb, panomode, angle);
    Edit27->setText(QString::number(memory.window));
    Edit29->setText(QString::number(memory.loading));
    Edit28->setText(QString::number(memory.total));
    Edit26->setText(QString::number(memory.panorama));

    const PanoramaGeometry geometry = panorama_geometry(w, angle, panomode);
    pwidth = static_cast<std::int32_t>(geometry.pwidth);
    pan_width->setText(QString::number(geometry.pwidth));

    if (!image_dans_dossier) {
        // Opening a tour may have filled the views without keeping the encoded picture.
        if (image_preparee.isNull())
            image_preparee = make_picture(JvImage4->picture(),
                                          picture_kind(chemin_image) == PictureKind::Gif ? PictureKind::Gif
                                                                                         : PictureKind::Jpeg,
                                          85);
        write_working_copy(image_preparee, chemin_image, working_copy_path(dossier_travail, nom_fichier_image));
        const ResampleResult test = write_test_copy(chemin_image, dossier_programme);
        if (!test.ok) {
            if (!test.message.isEmpty()) dialogs().information(test.message);
            return;
        }
    }

    switch (panomode) {
    case 1:
        decalage = 0;
        nom_ptv.clear();
        if (image_modifiee && !QFileInfo::exists(ptv)) {
            if (CheckBox15->isChecked()) show_tile_cutter();
            image_modifiee = false;
        }
        if (QFileInfo::exists(ptv)) nom_ptv = file_name_part(ptv);
        break;
    case 2:
        if (image_modifiee || forcer->isChecked()) {
            deCouper(Image1, panorama_folder(dossier_travail), nom_fichier_image);
            image_modifiee = false;
        }
        decalage = static_cast<std::int32_t>(geometry.decalage);
        break;
    case 3:
        decalage = 0;
        break;
    default:
        break;
    }
    if (geometry.largeur_pano) show_panorama_width(*this, *geometry.largeur_pano);

    Edit25->setText(QString::number(decalage));
    // Offered once the files are written: checks that stopped half-way offer nothing.
    tester->setVisible(true);
    valider->setVisible(true);
    Visualiser1->menuAction()->setVisible(true);

    if (panorama_geometry(served.width(), angle, panomode).memory_warning)
        dialogs().information(QString::fromUtf8(kMessageMemoireJava));
}

void TForm1::deCouper(PictureView* view, const QString& folder, const QString& name) {
    cut_strips(view->picture(), folder, name, nb_roi->value());
}

// The tile cutter works on the tour's picture in the working folder.
void TForm1::show_tile_cutter() {
    if (!Create_ptv) return;
    // The products are named after the working copy, cut from the picture as chosen.
    const QString named =
        dossier_travail.isEmpty() ? chemin_image : working_copy_path(dossier_travail, name_working_copy(*this));
    Create_ptv->prepare({dossier_travail, named, image_source, interface_deverrouillee});
    desktop().show_modal(Create_ptv);
}

void TForm1::validerClick(QObject*) {
    verrou_dossier = 2;
    choix->setVisible(false);
    valider->setVisible(false);
    Label52->setVisible(true);
    montre_cache_tab(true);
    PageControl1->setPageVisible(tab_pano, true);
    tab_image->setEnabled(false);
    Visualiser2->setVisible(true);
    upload_ftp->setEnabled(true);
    // The picture's geometry is settled (an opened tour's too): the zones' views follow it.
    recalcule_vues_zones();
}

// Ticking the box and clearing image_modifiee keeps the next validation from opening the cutter a
// second time.
void TForm1::Button22Click(QObject*) {
    show_tile_cutter();
    CheckBox15->setChecked(true);
    image_modifiee = false;
}

void TForm1::Button23Click(QObject*) {
    if (!pto_reader) return;
    // The reader reports success through pto_lu. It is lowered before the window opens, so a flag
    // left from an earlier reading cannot pass for a new one, and closing without reading changes
    // nothing.
    pto_lu = false;
    desktop().show_modal(pto_reader);
    if (!pto_lu) return;
    const int extent = int_from_text(pto_reader->Label4->text());
    JvSpinEdit1->setValue(extent);
    JvSpinEdit2->setValue(extent);
    // The kind is taken from the value the spin box holds, not from the number read, so the two
    // controls agree.
    RadioGroup1->setItemIndex(kind_item_for_extent(JvSpinEdit1->value()));
    // Passing the form as sender gets past the layout-mode test in RadioGroup1Click, which would
    // otherwise only select the control.
    RadioGroup1Click(this);
}

