// Page 1 "Image panoramique": choosing the picture, loading a prepared one, the panorama
// kind and extent, and the picture editor's buttons.
#include "editor/form1.h"

#include "editor/core/picture_geometry.h"
#include "editor/pages/image/size_labels.h"
#include "platform/core/errors.h"
#include "platform/core/paths.h"
#include "tour/core/tour_text.h"
#include "picture/core/picture_resample.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/wait_cursor.h"
#include "tools/form4.h"

// Puts a picture on page 1 and keeps the values that depend on it in step: sizes, display scale,
// panorama kind and pan limits. A picture comes in through the file dialog, which first makes a
// temporary copy resampled for the view, or through charger_une_image, which takes a path or an
// already decoded picture; both ways end in show_sizes. The kind and the extent write the pan
// limit fields of page 2. type_precedent holds the last kind index handled, so that clicking the
// same kind again does not mark the picture as modified.
std::int32_t type_precedent = 0;

namespace {

// Sizes, scale and labels of a picture shown at the displayed width d.
void show_sizes(TForm1& f, const QImage& picture, int d, std::int64_t applet_kb) {
    const int w = picture.width(), h = picture.height();
    f.Label4->setText(QString::number(w));
    f.Label6->setText(QString::number(h));
    largeur_image = static_cast<std::uint16_t>(w);
    hauteur_image = static_cast<std::uint16_t>(h);
    show_picture_size(f, w, h);
    // Screen pixels per picture pixel: d = 1000 with w = 4000 gives 0.25. An empty picture gives 0
    // instead of a division by zero.
    echelle_affichage = w > 0 ? double(d) / double(w) : 0.0;
    f.Label16->setText(file_name_part(chemin_image));
    f.Edit27->setText(QString::number(applet_kb));
}

void show_picture_editor() {
    if (!Form4) return;
    Form4->show();
    // show() alone does not bring a window that is already open to the front.
    Form4->raise();
}

}  // namespace

void TForm1::ChoixClick(QObject*) {
    // A wrong applet size would stop the choice half-way: it is refused before anything changes.
    const std::int64_t applet_kb = applet_memory_kb(Edit7->text(), Edit8->text());

    Image1->setAutoSize(false);
    Image1->proportional = true;
    Image1->resize(PageControl1->width() - 4, Image1->height());
    image_modifiee = true;
    // Read after the resize, because the picture is resampled for this width: a page control 1004
    // wide gives 1000.
    const int d = Image1->width();

    const auto chosen = dialogs().openFile(
        QStringLiteral("Choix de l'Image panoramique"), QString(),
        QStringLiteral("Images (*.jpg *.JPG *.jpeg *.JPEG *.gif *.GIF *.png *.PNG *.bmp *.BMP);;Tous les fichiers (*)"));
    if (!chosen) return;

    const QString temp = dossier_programme + QStringLiteral("temp.jpg");
    // A large picture takes a while: the window says so and keeps itself painted.
    const ViewResample resampled = [&] {
        // The lambda ends the wait cursor's life with the resampling, before a message box can
        // open.
        const WaitCursor wait;
        let_windows_repaint();
        return resample_to_view(*chosen, d, temp, [](int) { let_windows_repaint(); });
    }();
    modif_image->setVisible(true);
    if (!resampled.result.ok) {
        if (!resampled.result.message.isEmpty()) dialogs().information(resampled.result.message);
        return;
    }

    Picture prepared = load_picture(temp);
    image_preparee = prepared;
    Image1->setPicture(prepared.image);
    // Set before show_sizes, which takes the file name for Label16 from chemin_image.
    chemin_image = *chosen;
    image_source = chemin_image;
    JvImage4->setPicture(prepared.image);
    JvImage4->setVisible(true);
    JvImage4->proportional = true;
    show_sizes(*this, prepared.image, d, applet_kb);
    Panel21->setVisible(false);
    montre_image_zoom(prepared.image);
}

void TForm1::charger_une_image(const QString& path) {
    if (path.isEmpty()) return;
    charger_une_image(path, load_picture(path));
}

void TForm1::charger_une_image(const QString& path, Picture picture) {
    if (path.isEmpty()) return;
    // Computed before any member changes, so that a refused applet size leaves the current picture
    // in place.
    const std::int64_t applet_kb = applet_memory_kb(Edit7->text(), Edit8->text());

    image_preparee = std::move(picture);
    // The parameter has been moved from, so the picture is read through the member from here on.
    const QImage& image = image_preparee.image;
    Image1->setPicture(image);
    montre_image_zoom(image);
    chemin_image = path;
    image_source = chemin_image;
    const int d = Image1->width();
    JvImage4->setPicture(image);
    JvImage4->setVisible(true);
    show_sizes(*this, image, d, applet_kb);
    // Moved to the panorama folder only after show_sizes: for a path ending in b.jpg it now names
    // b.jpg in that folder, while image_source keeps the path that was loaded.
    chemin_image = join_path(panorama_folder(dossier_travail), file_name_part(path));
}

// A user's click passes RadioGroup1 as sender. A call that passes the form itself skips the layout
// branch and applies the kind even while the interface is unlocked.
void TForm1::RadioGroup1Click(QObject* sender) {
    if (interface_deverrouillee && sender != this) {
        if (cyResizer2) composantEnter(RadioGroup1);
        return;
    }
    const int item = RadioGroup1->itemIndex();
    if (item != type_precedent) {
        image_modifiee = true;
        type_precedent = item;
    }
    const KindChoice kind = kind_for_item(item, JvSpinEdit1->value());
    panomode = kind.panomode;
    if (kind.sets_limits) {
        Edit10->setText(kind.panmin);
        Edit11->setText(kind.panmax);
    }
    // An unset read_only leaves both fields as they are; a set one locks or unlocks them.
    if (kind.read_only) {
        Edit10->setReadOnly(*kind.read_only);
        Edit11->setReadOnly(*kind.read_only);
    }
    Edit30->setText(QString::number(panomode));
}

namespace {

void show_extent(TForm1& f, int extent) {
    const ExtentLimits l = extent_limits(extent);
    f.Edit10->setText(QString::number(l.panmin));
    f.Edit11->setText(QString::number(l.panmax));
    f.Edit10->setReadOnly(true);
    f.Edit11->setReadOnly(true);
    f.Edit24->setText(QString::number(l.shown));
}

}  // namespace

void TForm1::JvSpinEdit1Change(QObject*) { show_extent(*this, JvSpinEdit1->value()); }

void TForm1::JvSpinEdit2Change(QObject*) {
    JvSpinEdit1->setValue(JvSpinEdit2->value());
    // Called directly as well, so that the limits follow even when JvSpinEdit1 already held this
    // value.
    show_extent(*this, JvSpinEdit2->value());
}

void TForm1::nb_roiChange(QObject*) {
    tester->setVisible(false);
    valider->setVisible(false);
    forcer->setChecked(true);
}

void TForm1::Button13Click(QObject*) { show_picture_editor(); }

void TForm1::JvHTButton2Click(QObject*) {
    // Takes the source path rather than chemin_image, which may already name the file in the
    // panorama folder.
    image_a_editer = image_source;
    show_picture_editor();
    image_modifiee = true;
}

void TForm1::JvHTButton3Click(QObject*) { Panel21->setVisible(true); }
