// Page 0 "Global": tour name, working folder, tour type, applet version, cursor, the
// interface lock and the local server's switch and port.
#include "editor/form1.h"

#include "platform/core/errors.h"
#include "platform/core/file_copy.h"
#include "platform/core/paths.h"
#include "platform/ui/control_events.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/page_builder.h"
#include "platform/ui/resize_frame.h"
#include "publish/http_srv.h"
#include "tour/core/tour_text.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

using namespace page_builder;

namespace {

const QString kFolderLocked = QStringLiteral("Le dossier de travail ne peut plus être modifié");

// The one file name of each applet version's jar, by index.
QString jar_file_name(int index) { return noms_jar[index] + QStringLiteral(".jar"); }

// Copies the version's jar into the working folder when no file of that name is there.
void copy_jar(int index) {
    if (dossier_travail.isEmpty()) return;  // no working folder yet: nowhere to copy it
    const QString nom = jar_file_name(index);
    const QString destination = join_path(dossier_travail, nom);
    if (QFileInfo::exists(destination)) return;
    // Joined without a separator, so dossier_programme has to end with one already.
    const QString source = dossier_programme + nom;
    if (!QFileInfo::exists(source)) {
        dialogs().information(QStringLiteral("fichier  ") + nom +
                              QStringLiteral(" absent du dossier du programme (") + dossier_programme +
                              QStringLiteral(") : copiez-le là pour que la page puisse l'utiliser"));
        return;
    }
    // A failed copy ends in a message and not in an exception, so Button5Click can go on with the
    // rest of the folder's setup.
    try {
        copie_fichier(source, destination);
    } catch (const PlatformError&) {
        dialogs().information(QStringLiteral("fichier  ") + nom +
                              QStringLiteral(" impossible à copier probablement verrouillé"));
    }
}

}  // namespace

void TForm1::build_global_page() {
    QWidget* p = TabSheet1->content();
    p->resize(1260, 520);

    QGroupBox* tour = group(make<QGroupBox>(QStringLiteral("frame_tour"), p), QStringLiteral("Tour"), 10, 10, 620, 130);
    caption(make<QLabel>(QStringLiteral("Edit6_caption"), tour), QStringLiteral("Nom du tour"), 12, 28);
    Edit6 = at(make<Edit>(QStringLiteral("Edit6"), tour), 170, 28, 300, 24);
    caption(make<QLabel>(QStringLiteral("Edit4_caption"), tour), QStringLiteral("Dossier de travail"), 12, 62);
    Edit4 = at(make<Edit>(QStringLiteral("Edit4"), tour), 170, 62, 300, 24);
    Button5 = at(make<Button>(QStringLiteral("Button5"), tour), 170, 94, 300, 28);
    Button5->setText(QStringLiteral("Définir le dossier de travail"));
    Edit5 = at(make<Edit>(QStringLiteral("Edit5"), tour), 480, 62, 120, 24);
    // Never shown: adopt_working_folder keeps the path of the panorama folder in it.
    Edit5->setVisible(false);

    RadioGroup6 = at(make<RadioGroup>(QStringLiteral("RadioGroup6"), p), 10, 150, 300, 90);
    RadioGroup6->setTitle(QStringLiteral("Type de panorama"));
    // The order is tied to the switch in RadioGroup6Click: 0 hides the plan page, 1 shows it.
    RadioGroup6->setItems({QStringLiteral("Panorama simple"), QStringLiteral("Panorama avec plan")});
    RadioGroup6->setItemIndex(0);

    Panel11 = at(make<GradientPanel>(QStringLiteral("Panel11"), p), 320, 150, 310, 90);
    Panel11->setVisible(false);
    CheckBox8 = at(make<CheckBox>(QStringLiteral("CheckBox8"), Panel11), 10, 14, 290, 24);
    CheckBox8->setText(QStringLiteral("Ajouter un indicateur de direction"));
    CheckBox9 = at(make<CheckBox>(QStringLiteral("CheckBox9"), Panel11), 10, 48, 290, 24);
    CheckBox9->setText(QStringLiteral("Ajouter un plan"));

    choix_applet = at(make<RadioGroup>(QStringLiteral("choix_applet"), p), 10, 250, 620, 120);
    choix_applet->setTitle(QStringLiteral("Choix de la version de l'applet"));
    choix_applet->setColumns(2);
    // The position of an item is its meaning: choix_appletClick turns mode_quembly on for item 0,
    // and copy_jar takes the jar's name from noms_jar at the same index. A new or moved item needs
    // both changed, and the upper limit of 4 as well.
    choix_applet->setItems({QStringLiteral("ptviewer 2.8 (fichiers .ptv)"), QStringLiteral("ptviewer 2.1"),
                            QStringLiteral("ptviewer 2.5"), QStringLiteral("ptviewer 2.54"),
                            QStringLiteral("ptviewer 3.1")});

    choix_curseur = at(make<RadioGroup>(QStringLiteral("choix_curseur"), p), 10, 380, 620, 120);
    choix_curseur->setTitle(QStringLiteral("Curseur dans la page"));
    choix_curseur->setItems({QStringLiteral("Flèche standard"), QStringLiteral("Indicateur de déplacement"),
                             QStringLiteral("Croix")});
    choix_curseur->setItemIndex(0);

    langue = at(make<RadioGroup>(QStringLiteral("langue"), p), 650, 160, 300, 60);
    langue->setTitle(QStringLiteral("Choix de la langue"));
    langue->setColumns(3);
    langue->setItems({QStringLiteral("Français"), QStringLiteral("English"), QStringLiteral("Deutsch")});
    langue->setItemIndexWithoutHandler(0);

    button20 = at(make<Button>(QStringLiteral("button20"), p), 650, 10, 300, 30);
    button20->setText(QStringLiteral("Interface verrouillée"));

    QGroupBox* serveur = group(make<QGroupBox>(QStringLiteral("frame_server"), p), QStringLiteral("Serveur web local"),
                               650, 50, 300, 100);
    chk1 = at(make<CheckBox>(QStringLiteral("chk1"), serveur), 12, 26, 270, 24);
    chk1->setText(QStringLiteral("serveur web local"));
    caption(make<QLabel>(QStringLiteral("JvSpinEdit4_caption"), serveur), QStringLiteral("Port"), 12, 60, 60);
    JvSpinEdit4 = at(make<SpinEdit>(QStringLiteral("JvSpinEdit4"), serveur), 80, 58, 100, 26);
    // The range goes before the value: a Qt spin box cuts a value to the range it has at that
    // moment, 0 to 99 by default, which would spoil a larger port.
    JvSpinEdit4->setRange(1, 65535);
    JvSpinEdit4->setValue(Thttp_srv::kDefaultPort);

    // The handlers are attached after the starting values, so setting those values cannot run them
    // while other pages' controls, such as button25, may not exist yet.
    Button5->onClick = [this] { Button5Click(Button5); };
    Edit4->onChange = [this] { Edit4Change(Edit4); };
    on_click(Edit4, [this] { Edit4Click(Edit4); });
    RadioGroup6->onClick = [this] { RadioGroup6Click(RadioGroup6); };
    choix_applet->onClick = [this] { choix_appletClick(choix_applet); };
    chk1->onClick = [this] { chk1Click(chk1); };
    button20->onClick = [this] { Button20Click(button20); };
    langue->onClick = [this] { langueClick(langue); };

    // Controls that the layout mode puts the resize frame on.
    for (QWidget* c : std::initializer_list<QWidget*>{RadioGroup6, langue, Button5, choix_applet, choix_curseur, button20})
        on_focus_enter(c, [this, c] { composantEnter(c); });
    on_click(Edit6, [this] { composantEnter(Edit6); });
}

// Makes the folders that are missing and leaves present ones as they are. A plain file named
// "images" is not a folder and keeps mkpath from making one, so it ends in the FileError.
void make_working_subfolders(const QString& dossier) {
    for (const QString& nom : {kPanoramaFolder, QStringLiteral("images")}) {
        const QString chemin = join_path(dossier, nom);
        if (!QFileInfo(chemin).isDir() && !QDir().mkpath(chemin))
            throw FileError(QStringLiteral("Impossible de créer le dossier \"%1\"").arg(chemin));
    }
}

// The picture sub-folder is named, never cut out of the folder's text: a folder written
// with a trailing "/" (or the root) has the same "panorama".
void TForm1::adopt_working_folder(const QString& folder) {
    // The working folder and what is derived from it change together here. An empty folder clears
    // both texts and hides Panel1, so none of them goes on naming the former folder.
    dossier_travail = folder;
    Edit5->setText(folder.isEmpty() ? QString() : panorama_folder(folder));
    Panel1->setVisible(!folder.isEmpty());
    sous_dossier_images = folder.isEmpty() ? QString() : kPanoramaFolder;
}

void TForm1::Button5Click(QObject*) {
    if (verrou_dossier == 2) {
        dialogs().information(kFolderLocked);
        return;
    }
    if (const auto choisi = dialogs().folder(QStringLiteral("Choisissez le dossier de travail"), Edit4->text())) {
        Edit4->setText(*choisi);
        // An empty choice stops here: the tour keeps the folder it had, and the server is not
        // restarted.
        if (Edit4->text().isEmpty()) return;
        // Has to come before the steps below: copy_jar reads dossier_travail, and the two gif
        // files go into the "images" folder that make_working_subfolders creates.
        adopt_working_folder(Edit4->text());
        make_working_subfolders(dossier_travail);
        // Passing the form itself as sender marks the program's own call, so the jar is copied in
        // the layout mode too.
        choix_appletClick(this);
        copy_wait_picture();
        const QString images = join_path(dossier_travail, QStringLiteral("images"));
        // These copies are not caught as the one in copy_jar is: a failure leaves the handler
        // before the menu entries below are turned on.
        for (const QString& nom : {QStringLiteral("control.gif"), QStringLiteral("compass.gif")})
            copie_fichier(dossier_programme + nom, join_path(images, nom));
        Visualiser1->menuAction()->setVisible(true);
        f1->setEnabled(true);
        f2->setEnabled(true);
    }
    // Also reached when the dialog was cancelled and a folder was already set. chk1Click then
    // stops the server and, if its box is checked, starts it again on the current folder.
    if (!Edit4->text().isEmpty()) {
        chk1Click(PageControl1);
        PageControl1->setPageVisible(tab_image, true);
    }
}

void TForm1::Edit4Change(QObject*) {
    // A notice and nothing more: typing here does not change dossier_travail, which takes its
    // value through adopt_working_folder.
    if (verrou_dossier == 2) dialogs().information(kFolderLocked);
}

void TForm1::Edit4Click(QObject*) {
    // The layout mode comes first: the click then puts the resize frame on the field, and the lock
    // is not mentioned.
    if (interface_deverrouillee) {
        cyResizer2->setControl(Edit4);
        return;
    }
    if (verrou_dossier == 2) dialogs().information(kFolderLocked);
}

void TForm1::choix_appletClick(QObject* sender) {
    // In the layout mode a user's click only selects the control; the program's own
    // calls still do their work.
    if (interface_deverrouillee && sender != this) {
        // The sender arrives as a plain QObject; one that is not a widget gives null and selects
        // nothing.
        if (auto* w = qobject_cast<QWidget*>(sender)) cyResizer2->setControl(w);
        return;
    }
    const int index = choix_applet->itemIndex();
    // With no version chosen, or an index outside the five items, the mode and the jar stay as
    // they are.
    if (index < 0 || index > 4) return;
    // Item 0 alone works with tiles. Index 0 shows button25, checks and shows CheckBox15 and sets
    // mode_quembly; index 3 undoes all of that and copies the jar named by noms_jar[3].
    const bool tuiles = index == 0;
    button25->setVisible(tuiles);
    CheckBox15->setChecked(tuiles);
    CheckBox15->setVisible(tuiles);
    mode_quembly = tuiles;
    copy_jar(index);
}

void TForm1::RadioGroup6Click(QObject*) {
    switch (RadioGroup6->itemIndex()) {
    case 0:
        Panel11->setVisible(false);
        // The boxes are cleared as well as hidden, so a direction indicator or a plan chosen
        // earlier does not stay on out of sight.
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

// The server switch: off, then on again at the port and on the working folder.
void TForm1::chk1Click(QObject*) {
    if (!http_srv) return;
    // Stopped before anything else, so the folder and the port are never changed under a running
    // server. With the box unchecked, this is all that happens.
    http_srv->set_active(false);
    if (!chk1->isChecked()) return;
    http_srv->set_dossier_racine(dossier_travail);
    http_srv->set_default_port(JvSpinEdit4->value());
    http_srv->set_active(true);
}
