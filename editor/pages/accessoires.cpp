// Page 7 "Accessoires": page title, comment, description, the wait picture, the sounds
// and the switch of automatic scaling.
#include "editor/form1.h"

#include "editor/core/picture_geometry.h"
#include "platform/core/errors.h"
#include "editor/pages/copy_chosen.h"
#include "lang/run_text.h"
#include "platform/core/file_copy.h"
#include "platform/core/paths.h"
#include "platform/ui/auto_size.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/page_builder.h"
#include "tour/core/tour_text.h"

#include <QFileInfo>
#include <QListWidget>

using namespace page_builder;

namespace {

// Rebuilds the whole list from liste_sons, so row n is entry n of liste_sons. Button18Click
// depends on this when it passes the current row as the index to remove.
void show_sounds(QListWidget* list) {
    list->clear();
    list->addItems(liste_sons);
}

}  // namespace

void TForm1::build_accessoires_page() {
    QWidget* p = tab_accessoires->content();
    p->resize(1260, 560);

    QGroupBox* texts =
        group(make<QGroupBox>(QStringLiteral("frame_texts"), p), QStringLiteral("Textes de la page"), 10, 10, 760, 330);
    caption(make<QLabel>(QStringLiteral("title_caption"), texts), QStringLiteral("Titre"), 12, 28, 100);
    title = at(make<Edit>(QStringLiteral("title"), texts), 120, 28, 620, 24);
    title->setText(QStringLiteral("Lumivale avec kalvenna"));
    caption(make<QLabel>(QStringLiteral("comment_caption"), texts), QStringLiteral("Commentaire"), 12, 62, 100);
    comment = at(make<Edit>(QStringLiteral("comment"), texts), 120, 62, 620, 24);
    comment->setText(QStringLiteral("Lumivale avec kalvenna"));
    caption(make<QLabel>(QStringLiteral("description_caption"), texts), QStringLiteral("Description"), 12, 96, 100);
    description = at(make<Memo>(QStringLiteral("description"), texts), 120, 96, 620, 220);

    QGroupBox* wait =
        group(make<QGroupBox>(QStringLiteral("frame_wait"), p), QStringLiteral("Image d'attente"), 780, 10, 470, 330);
    CheckBox12 = at(make<CheckBox>(QStringLiteral("CheckBox12"), wait), 12, 28, 440, 24);
    CheckBox12->setText(QStringLiteral("Ajouter une image d'attente au chargement (wait.gif)"));
    Label40 = at(make<Label>(QStringLiteral("Label40"), wait), 12, 60, 440, 22);
    Label40->setText(QStringLiteral("wait.jpg"));
    Image2 = at(make<PictureView>(QStringLiteral("Image2"), wait), 12, 90, 200, 150);
    Image2->proportional = true;
    Button6 = at(make<Button>(QStringLiteral("Button6"), wait), 12, 250, 300, 30);
    Button6->setText(QStringLiteral("Redéfinir l'image d'attente"));

    QGroupBox* media =
        group(make<QGroupBox>(QStringLiteral("frame_sounds"), p), QStringLiteral("Sons"), 10, 390, 400, 160);
    CheckListBox1 = at(make<QListWidget>(QStringLiteral("CheckListBox1"), media), 12, 26, 300, 120);
    Button9 = at(make<Button>(QStringLiteral("Button9"), media), 322, 26, 60, 30);
    Button9->setText(QStringLiteral("+"));
    Button10 = at(make<Button>(QStringLiteral("Button10"), media), 322, 66, 60, 30);
    Button10->setText(QStringLiteral("-"));
    Button21 = at(make<Button>(QStringLiteral("Button21"), p), 420, 390, 200, 30);
    Button21->setText(QStringLiteral("Editeur d'image"));

    Button22 = at(make<Button>(QStringLiteral("Button22"), p), 10, 350, 300, 30);
    Button22->setText(QStringLiteral("Créer le fichier .ptv"));
    Button22->setVisible(false);

    Button19 = at(make<Button>(QStringLiteral("Button19"), p), 780, 350, 240, 90);
    Button19->setText(QStringLiteral("Activer/\ndesactiver\nla remise à l'échelle\nautomatique"));

    Button6->onClick = [this] { Button6Click(Button6); };
    Button9->onClick = [this] { Button9Click(Button9); };
    Button10->onClick = [this] { Button18Click(Button10); };
    Button19->onClick = [this] { Button19Click(Button19); };
    Button21->onClick = [this] { Button13Click(Button21); };
    Button22->onClick = [this] { Button22Click(Button22); };
}

// The tile cutter's button is offered with the tiled-file applet only.
void TForm1::enter_accessoires_page() { Button22->setVisible(choix_applet->itemIndex() == 0); }

void TForm1::Button6Click(QObject*) {
    const auto chosen = dialogs().openFile(QStringLiteral("Image d'attente"), QString(),
                                           QStringLiteral("jpg (*.jpg *.JPG);;jpeg (*.jpeg *.JPEG)"));
    if (!chosen) return;
    // Another picture of that name in "images" (another tour's) is replaced only on Yes;
    // on No the wait picture stays as it was.
    const bool asked = !dossier_travail.isEmpty();
    if (asked && !may_copy_over(*chosen, join_path(dossier_travail, QStringLiteral("images"), file_name_part(*chosen))))
        return;
    Image2->loadPicture(*chosen);
    Label40->setText(*chosen);
    image_attente = file_name_part(*chosen);
    chosen_wait_picture = *chosen;
    copy_wait_picture(asked);
}

// The copy that the page names is the one shown; without it, the program's own picture of
// that name, as at start-up.
void TForm1::wait_picture_from_tour(const QString& name) {
    image_attente = name;
    const QString copy = join_path(dossier_travail, QStringLiteral("images"), name);
    const bool copied = !dossier_travail.isEmpty() && QFileInfo::exists(copy);
    chosen_wait_picture = copied ? copy : QString();
    Label40->setText(copied ? copy : name);
    try {
        Image2->loadPicture(copied ? copy : dossier_programme + name);
    } catch (const PlatformError&) {
        Image2->clearPicture();  // the page still names it; the view shows that it is missing
    }
}

// The page names "images/" + image_attente: only a copy there reaches the page. A
// different picture of that name there is replaced only when the user says so.
void TForm1::copy_wait_picture(bool asked) {
    if (dossier_travail.isEmpty()) return;
    const QString source = chosen_wait_picture.isEmpty() ? dossier_programme + image_attente : chosen_wait_picture;
    const QString target = join_path(dossier_travail, QStringLiteral("images"), image_attente);
    if (!asked && !may_copy_over(source, target)) return;
    copie_fichier(source, target);
}

void TForm1::Button9Click(QObject*) {
    // Without a working folder the copy would land in the process's current folder.
    if (dossier_travail.isEmpty()) {
        dialogs().information(kMessageNoWorkingFolder);
        return;
    }
    const auto chosen =
        dialogs().openFile(QStringLiteral("Son"), QString(), QStringLiteral("au (*.au *.AU);;wav (*.wav *.WAV)"));
    if (!chosen) return;
    const QString name = file_name_part(*chosen);
    const QString target = join_path(dossier_travail, sous_dossier_images, name);
    // Another sound of that name in the folder (another tour's) is replaced only on Yes.
    if (!may_copy_over(*chosen, target)) return;
    copie_fichier(*chosen, target);
    liste_sons.append(name);
    show_sounds(CheckListBox1);
}

void TForm1::Button18Click(QObject*) {
    // remove_sound works on a copy of the count, and nb_son takes it over only on success. With no
    // current row, currentRow() is -1, and that value is passed on as it is.
    int left = nb_son;
    if (!remove_sound(liste_sons, CheckListBox1->currentRow(), &left)) return;
    nb_son = left;
    show_sounds(CheckListBox1);
}

void TForm1::Button19Click(QObject*) {
    JvFormAutoSize1->setActive(!JvFormAutoSize1->active());
    const RunText active{QStringLiteral("active"), QStringLiteral("Désactiver la mise à l'échelle automatique")};
    const RunText inactive{QStringLiteral("inactive"), QStringLiteral("Activer la mise à l'échelle automatique")};
    show_run_text(Button19, JvFormAutoSize1->active() ? active : inactive);
    // The one-line caption is wider than the designed button: the button grows to hold it.
    Button19->resize(Button19->size().expandedTo(Button19->sizeHint()));
}
