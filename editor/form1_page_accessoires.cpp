// Page 7 "Accessoires": page title, comment, description and the wait picture.
#include "editor/form1.h"
#include "editor/page_builder.h"

#include <QListWidget>

using namespace page_builder;

// Lays out the page for the tour's texts, wait picture and sounds at fixed coordinates, then calls
// relie_image to connect the picture handlers. That call has to stay last, and this page has to be
// made after the others those handlers use. The two upper groups share the width: the first ends
// at 770, the second runs from 780 to 1250, inside the 1260 of the page.
void TForm1::cree_page_accessoires() {
    QWidget* p = tab_accessoires->content();
    p->resize(1260, 560);

    QGroupBox* texts = group(p, QStringLiteral("Textes de la page"), 10, 10, 760, 330);
    caption(texts, QStringLiteral("Titre"), 12, 28, 100);
    title = at(make<Edit>(QStringLiteral("title"), texts), 120, 28, 620, 24);
    title->setText(QStringLiteral("Lumivale avec kalvenna"));
    caption(texts, QStringLiteral("Commentaire"), 12, 62, 100);
    comment = at(make<Edit>(QStringLiteral("comment"), texts), 120, 62, 620, 24);
    comment->setText(QStringLiteral("Lumivale avec kalvenna"));
    caption(texts, QStringLiteral("Description"), 12, 96, 100);
    description = at(make<Memo>(QStringLiteral("description"), texts), 120, 96, 620, 220);

    QGroupBox* wait = group(p, QStringLiteral("Image d'attente"), 780, 10, 470, 330);
    CheckBox12 = at(make<CheckBox>(QStringLiteral("CheckBox12"), wait), 12, 28, 440, 24);
    CheckBox12->setText(QStringLiteral("Ajouter une image d'attente au chargement (wait.gif)"));
    Label40 = at(make<Label>(QStringLiteral("Label40"), wait), 12, 60, 440, 22);
    // This text is also data: FormCreate copies it into image_attente, loads that file from the
    // program folder, and Button5Click copies it into the images folder. Changing the caption
    // changes the file looked for.
    Label40->setText(QStringLiteral("wait.jpg"));
    Image2 = at(make<PictureView>(QStringLiteral("Image2"), wait), 12, 90, 200, 150);
    Image2->proportional = true;
    Button6 = at(make<Button>(QStringLiteral("Button6"), wait), 12, 250, 300, 30);
    Button6->setText(QStringLiteral("Redéfinir l'image d'attente"));

    QGroupBox* media = group(p, QStringLiteral("Sons"), 10, 390, 400, 160);
    CheckListBox1 = at(make<QListWidget>(QStringLiteral("CheckListBox1"), media), 12, 26, 300, 120);
    Button9 = at(make<Button>(QStringLiteral("Button9"), media), 322, 26, 60, 30);
    Button9->setText(QStringLiteral("+"));
    Button10 = at(make<Button>(QStringLiteral("Button10"), media), 322, 66, 60, 30);
    Button10->setText(QStringLiteral("-"));
    Button21 = at(make<Button>(QStringLiteral("Button21"), p), 420, 390, 200, 30);
    Button21->setText(QStringLiteral("Editeur d'image"));

    // Fits between the groups: the texts end at 340, this button covers 350 to 380, and the sounds
    // start at 390.
    Button22 = at(make<Button>(QStringLiteral("Button22"), p), 10, 350, 300, 30);
    Button22->setText(QStringLiteral("Créer le fichier .ptv"));
    Button22->setVisible(false);

    // Every page that the picture handlers touch exists from here on.
    relie_image();
}
