// Page 0 "Global": tour name, working folder, tour type, applet version, cursor.
#include "editor/form1.h"
#include "editor/page_builder.h"

using namespace page_builder;

// Builds the first page, where the tour gets its name, working folder, panorama type, applet
// version and cursor. The controls are created with their starting values, and the folder handlers
// later read and write them: Edit4 and Edit5 for the paths, choix_applet for the jar. They
// therefore have to exist before FormCreate runs, which reads and sets several of them.
void TForm1::cree_page_global() {
    QWidget* p = TabSheet1->content();
    p->resize(1260, 520);

    QGroupBox* tour = group(p, QStringLiteral("Tour"), 10, 10, 620, 130);
    caption(tour, QStringLiteral("Nom du tour"), 12, 28);
    Edit6 = at(make<Edit>(QStringLiteral("Edit6"), tour), 170, 28, 300, 24);
    caption(tour, QStringLiteral("Dossier de travail"), 12, 62);
    Edit4 = at(make<Edit>(QStringLiteral("Edit4"), tour), 170, 62, 300, 24);
    Button5 = at(make<Button>(QStringLiteral("Button5"), tour), 170, 94, 300, 28);
    Button5->setText(QStringLiteral("Définir le dossier de travail"));
    Edit5 = at(make<Edit>(QStringLiteral("Edit5"), tour), 480, 62, 120, 24);
    // Never shown by Button5Click, which uses it to hold the full path of the panorama sub-folder
    // and reads it back to work out sous_dossier_images.
    Edit5->setVisible(false);

    RadioGroup6 = at(make<RadioGroup>(QStringLiteral("RadioGroup6"), p), 10, 150, 300, 90);
    RadioGroup6->setTitle(QStringLiteral("Type de panorama"));
    RadioGroup6->setItems({QStringLiteral("Panorama simple"), QStringLiteral("Panorama avec plan")});
    RadioGroup6->setItemIndex(0);

    Panel11 = at(make<GradientPanel>(QStringLiteral("Panel11"), p), 320, 150, 310, 90);
    Panel11->setVisible(false);
    // Made inside Panel11, so both boxes are placed relative to the panel and stay hidden along
    // with it.
    CheckBox8 = at(make<CheckBox>(QStringLiteral("CheckBox8"), Panel11), 10, 14, 290, 24);
    CheckBox8->setText(QStringLiteral("Ajouter un indicateur de direction"));
    CheckBox9 = at(make<CheckBox>(QStringLiteral("CheckBox9"), Panel11), 10, 48, 290, 24);
    CheckBox9->setText(QStringLiteral("Ajouter un plan"));

    choix_applet = at(make<RadioGroup>(QStringLiteral("choix_applet"), p), 10, 250, 620, 120);
    choix_applet->setTitle(QStringLiteral("Choix de la version de l'applet"));
    choix_applet->setColumns(2);
    // The order is a contract with noms_jar: index 0 stands for ptviewer28 and index 4 for
    // ptviewer31. choix_appletClick also ties the tile mode to index 0, so moving an entry means
    // changing both places. The starting index is left to FormCreate, which sets it without
    // running the handler.
    choix_applet->setItems({QStringLiteral("ptviewer 2.8 (fichiers .ptv)"), QStringLiteral("ptviewer 2.1"),
                            QStringLiteral("ptviewer 2.5"), QStringLiteral("ptviewer 2.54"),
                            QStringLiteral("ptviewer 3.1")});

    choix_curseur = at(make<RadioGroup>(QStringLiteral("choix_curseur"), p), 10, 380, 620, 120);
    choix_curseur->setTitle(QStringLiteral("Curseur dans la page"));
    choix_curseur->setItems({QStringLiteral("Flèche standard"), QStringLiteral("Indicateur de déplacement"),
                             QStringLiteral("Croix")});
    choix_curseur->setItemIndex(0);
}
