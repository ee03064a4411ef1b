// Page 1 "Image panoramique": choosing the picture, loading a prepared one, the panorama
// kind and extent, and the small handlers of the picture, global and panorama pages.
#include "editor/form1.h"

#include "editor/core/picture_geometry.h"
#include "platform/core/errors.h"
#include "platform/core/numbers.h"
#include "platform/core/paths.h"
#include "platform/core/picture_resample.h"
#include "platform/ui/dialogs.h"
#include "tools/form4.h"

// Brings a panorama picture into the editor and sets its kind and pan limits. ChoixClick shows a
// copy of the chosen file resampled to the view's width, while charger_une_image shows a prepared
// file as it is. Both end in affiche_dimensions, which reads chemin_image, so that must be set
// first. The kind and extent handlers write the same limit fields, Edit10 and Edit11.
// type_precedent holds the last kind handled, so that clicking the same kind again does not raise
// image_modifiee.
std::int32_t type_precedent = 0;

// Text that str_to_int refuses throws instead of giving a default, so a caller's later lines run
// only with a real number.
std::int64_t entier_du_texte(const QString& texte) {
    const auto value = str_to_int(texte);
    if (!value) throw PlatformError(QStringLiteral("'%1' n'est pas une valeur entière correcte").arg(texte));
    return *value;
}

namespace {

// The applet window's memory in KB; the conversion error names the field that is wrong.
std::int64_t memoire_applet(const Edit* largeur, const Edit* hauteur) {
    // Both results are dropped: the calls are made for their exception, which comes before the
    // optional below is dereferenced. If both texts are wrong, the width is the one reported.
    entier_du_texte(largeur->text());
    entier_du_texte(hauteur->text());
    return *applet_memory_kb(largeur->text(), hauteur->text());
}

// Sizes, scale and labels of a picture shown at the displayed width d.
void affiche_dimensions(TForm1& f, const QImage& picture, int d, std::int64_t applet_kb) {
    const int w = picture.width(), h = picture.height();
    f.Label4->setText(QString::number(w));
    f.Label6->setText(QString::number(h));
    largeur_image = static_cast<std::uint16_t>(w);
    hauteur_image = static_cast<std::uint16_t>(h);
    f.hauteur->setText(QStringLiteral("hauteur de l'image : ") + QString::number(h));
    f.largeur->setText(QStringLiteral("Largeur de l'image : ") + QString::number(w));
    // Displayed width over picture width: a 4000-pixel picture shown at 1000 gives 0.25. A picture
    // of zero width gives 0 instead of a division by zero.
    echelle_affichage = w > 0 ? double(d) / double(w) : 0.0;
    f.Label16->setText(file_name_part(chemin_image));
    f.Edit27->setText(QString::number(applet_kb));
}

// The zoom page's picture takes the strip's place and display settings.
void copie_vers_zoom(TForm1& f, const QImage& picture) {
    f.JvImage5->setGeometry(f.JvImage4->geometry());
    f.JvImage5->stretch = f.JvImage4->stretch;
    f.JvImage5->setAutoSize(f.JvImage4->autoSize());
    f.JvImage5->proportional = f.JvImage4->proportional;
    f.JvImage5->setPicture(picture);
    f.JvImage5->setVisible(true);
}

void montre_editeur_image() {
    if (!Form4) return;
    Form4->show();
    Form4->raise();
}

}  // namespace

// The controls must already be built, since each handler is stored through its pointer. Each
// passes its own control as sender, which RadioGroup1Click compares with the form.
void TForm1::relie_image() {
    choix->onClick = [this] { ChoixClick(choix); };
    RadioGroup1->onClick = [this] { RadioGroup1Click(RadioGroup1); };
    JvSpinEdit1->onChange = [this] { JvSpinEdit1Change(JvSpinEdit1); };
    JvSpinEdit2->onChange = [this] { JvSpinEdit2Change(JvSpinEdit2); };
    Edit7->onChange = [this] { Edit7Change(Edit7); };
    Edit8->onChange = [this] { Edit8Change(Edit8); };
    nb_roi->onChange = [this] { nb_roiChange(nb_roi); };
    Button14->onClick = [this] { Button13Click(Button14); };
    Button21->onClick = [this] { Button13Click(Button21); };
    JvHTButton2->onClick = [this] { JvHTButton2Click(JvHTButton2); };
    JvHTButton3->onClick = [this] { JvHTButton3Click(JvHTButton3); };

    valid_temp->onClick = [this] { valid_tempClick(valid_temp); };
    valider->onClick = [this] { validerClick(valider); };
    button25->onClick = [this] { Button22Click(button25); };
    Button22->onClick = [this] { Button22Click(Button22); };
    Button23->onClick = [this] { Button23Click(Button23); };
    Button6->onClick = [this] { Button6Click(Button6); };
    Button9->onClick = [this] { Button9Click(Button9); };
    Button10->onClick = [this] { Button18Click(Button10); };

    c_360->onClick = [this] { c_360Click(c_360); };
}

void TForm1::ChoixClick(QObject*) {
    // A wrong applet size would stop the choice half-way: it is refused before anything changes.
    const std::int64_t applet_kb = memoire_applet(Edit7, Edit8);

    Image1->setAutoSize(false);
    Image1->proportional = true;
    Image1->resize(PageControl1->width() - 4, Image1->height());
    image_modifiee = true;
    // Read after the resize, because this width is both the resampling target and the displayed
    // width used for the scale.
    const int d = Image1->width();

    const auto chosen = dialogs().openFile(
        QStringLiteral("Choix de l'Image panoramique"), QString(),
        QStringLiteral("Images (*.jpg *.JPG *.jpeg *.JPEG *.gif *.GIF *.png *.PNG *.bmp *.BMP);;Tous les fichiers (*)"));
    if (!chosen) return;

    const QString temp = dossier_programme + QStringLiteral("temp.jpg");
    const ViewResample resampled = resample_to_view(*chosen, d, temp);
    modif_image->setVisible(true);
    if (!resampled.result.ok) {
        // A failure without a message ends silently. The views and path variables still hold the
        // previous picture, as none has been assigned yet.
        if (!resampled.result.message.isEmpty()) dialogs().information(resampled.result.message);
        return;
    }

    // The views and size labels use the resampled temp.jpg, whereas chemin_image and image_source
    // name the file the user chose.
    Picture prepared = load_picture(temp);
    image_preparee = prepared;
    Image1->setPicture(prepared.image);
    chemin_image = *chosen;
    image_source = chemin_image;
    JvImage4->setPicture(prepared.image);
    JvImage4->setVisible(true);
    JvImage4->proportional = true;
    affiche_dimensions(*this, prepared.image, d, applet_kb);
    Panel21->setVisible(false);
    copie_vers_zoom(*this, prepared.image);
}

void TForm1::charger_une_image(const QString& path) {
    if (path.isEmpty()) return;
    // The size check and the load come before any assignment, so an exception from either leaves
    // the previous picture in place.
    const std::int64_t applet_kb = memoire_applet(Edit7, Edit8);
    Picture picture = load_picture(path);

    image_preparee = picture;
    Image1->setPicture(picture.image);
    JvImage5->setPicture(picture.image);
    chemin_image = path;
    image_source = chemin_image;
    const int d = Image1->width();
    JvImage4->setPicture(picture.image);
    JvImage4->setVisible(true);
    affiche_dimensions(*this, picture.image, d, applet_kb);
    // From here chemin_image points into the working folder: a.jpg loaded from elsewhere becomes
    // panorama/a.jpg there. image_source keeps the path actually loaded.
    chemin_image = join_path(join_path(dossier_travail, QStringLiteral("panorama")), file_name_part(path));
}

void TForm1::RadioGroup1Click(QObject* sender) {
    // While the interface is unlocked, a user's click does not apply the kind. A call with the
    // form itself as sender still goes through.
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
    // Some kinds leave the limits or their read-only state open; the fields then keep what they
    // had.
    if (kind.sets_limits) {
        Edit10->setText(kind.panmin);
        Edit11->setText(kind.panmax);
    }
    if (kind.read_only) {
        Edit10->setReadOnly(*kind.read_only);
        Edit11->setReadOnly(*kind.read_only);
    }
    // The tour file takes its panomode from this field's text, not from the variable.
    Edit30->setText(QString::number(panomode));
}

namespace {

// The limits follow from the extent here, so both fields are locked against typing.
void montre_etendue(TForm1& f, int extent) {
    const ExtentLimits l = extent_limits(extent);
    f.Edit10->setText(QString::number(l.panmin));
    f.Edit11->setText(QString::number(l.panmax));
    f.Edit10->setReadOnly(true);
    f.Edit11->setReadOnly(true);
    f.Edit24->setText(QString::number(l.shown));
}

}  // namespace

void TForm1::JvSpinEdit1Change(QObject*) { montre_etendue(*this, JvSpinEdit1->value()); }

void TForm1::JvSpinEdit2Change(QObject*) {
    // The copy goes one way, so the two spin handlers cannot call each other in a loop. The direct
    // call below sets the limits whether or not setValue triggers the other handler.
    JvSpinEdit1->setValue(JvSpinEdit2->value());
    montre_etendue(*this, JvSpinEdit2->value());
}

void TForm1::Edit25Change(QObject*) {
    const QString text = Edit25->text();
    // An empty field counts as 0. Other unreadable text throws before the assignment, and decalage
    // keeps its value.
    decalage = text.isEmpty() ? 0 : static_cast<std::int32_t>(entier_du_texte(text));
}

void TForm1::Edit7Change(QObject*) {
    const auto w = entier_du_texte(Edit7->text());
    // Only the width follows this field, and the height is left to Edit8Change. panel5 may not
    // exist yet, but the text is checked even then.
    if (panel5) panel5->resize(static_cast<int>(w), panel5->height());
}

void TForm1::Edit8Change(QObject*) {
    const auto h = entier_du_texte(Edit8->text());
    if (panel5) panel5->resize(panel5->width(), static_cast<int>(h));
}

void TForm1::nb_roiChange(QObject*) {
    tester->setVisible(false);
    valider->setVisible(false);
    forcer->setChecked(true);
}

void TForm1::RadioGroup6Click(QObject*) {
    // The two check boxes carry the choice onward: saving and the upload list read CheckBox8 for
    // the compass, and the upload list reads CheckBox9 for the plan. An index other than 0 or 1,
    // such as -1 for no selection, changes nothing.
    switch (RadioGroup6->itemIndex()) {
    case 0:
        Panel11->setVisible(false);
        CheckBox8->setChecked(false);
        CheckBox9->setChecked(false);
        PageControl1->setPageVisible(tab_plan, false);
        break;
    case 1:
        Panel11->setVisible(true);
        CheckBox8->setChecked(true);
        CheckBox9->setChecked(true);
        PageControl1->setPageVisible(tab_plan, true);
        break;
    default:
        break;
    }
}

void TForm1::Button13Click(QObject*) { montre_editeur_image(); }

void TForm1::JvHTButton2Click(QObject*) {
    // image_source rather than chemin_image, which charger_une_image redirects to the panorama
    // folder.
    image_a_editer = image_source;
    montre_editeur_image();
    // Set as soon as the editor is requested, whether or not the picture is then changed.
    image_modifiee = true;
}

// ChoixClick hides this panel again once a new picture has been taken in.
void TForm1::JvHTButton3Click(QObject*) { Panel21->setVisible(true); }
