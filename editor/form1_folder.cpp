// The working folder, its sub-folders and support pictures, and the applet version's jar.
#include "editor/form1.h"

#include "platform/core/atomic_file.h"
#include "platform/core/errors.h"
#include "platform/core/paths.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/resize_frame.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>

namespace {

// Sets up the working folder a tour is built in and puts the chosen applet version's jar there.
// Button5Click is the main path: it takes a folder from a dialog, stores it in dossier_travail,
// makes the sub-folders, runs choix_appletClick for the jar, copies the support pictures and then
// opens up the menus. choix_appletClick also answers the version choice itself, so it has to work
// while no folder is set. File copies go through copie_fichier, which reports a failure by
// throwing.
const QString kDossierVerrouille = QStringLiteral("Le dossier de travail ne peut plus être modifié");

// The one file name of each applet version's jar, by index.
QString nom_fichier_jar(int index) { return noms_jar[index] + QStringLiteral(".jar"); }

// One path for a file whether or not it exists, so that two spellings compare equal.
QString chemin_canonique(const QString& path) {
    const QFileInfo info(path);
    if (info.exists()) return info.canonicalFilePath();
    // canonicalFilePath is empty for a missing file, so such a file is named from its parent's
    // canonical path. With D:/tour present and no a.jar in it, D:/tour/../tour/a.jar becomes
    // D:/tour/a.jar. When the parent is missing too, the path is cleaned as text and links in it
    // stay unresolved.
    const QString dossier = QFileInfo(info.absolutePath()).canonicalFilePath();
    return dossier.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : dossier + u'/' + info.fileName();
}

// Copies the version's jar into the working folder when no file of that name is there.
void copie_jar(int index) {
    if (dossier_travail.isEmpty()) return;  // no working folder yet: nowhere to copy it
    const QString nom = nom_fichier_jar(index);
    const QString destination = join_path(dossier_travail, nom);
    // A jar already in the folder is kept as it is, even when the program folder holds a different
    // one under that name.
    if (QFileInfo::exists(destination)) return;
    // Plain concatenation: dossier_programme has to end with a separator.
    const QString source = dossier_programme + nom;
    if (!QFileInfo::exists(source)) {
        dialogs().information(QStringLiteral("fichier  ") + nom +
                              QStringLiteral(" absent du dossier du programme (") + dossier_programme +
                              QStringLiteral(") : copiez-le là pour que la page puisse l'utiliser"));
        return;
    }
    // A failed copy ends in a message here, so the version choice that called this still stands.
    try {
        copie_fichier(source, destination);
    } catch (const PlatformError&) {
        dialogs().information(QStringLiteral("fichier  ") + nom +
                              QStringLiteral(" impossible à copier probablement verrouillé"));
    }
}

}  // namespace

void copie_fichier(const QString& source, const QString& destination) {
    // Copying a file onto itself counts as done. The plain comparison comes first and spares the
    // disk look-ups when the spellings already match.
    if (source == destination || chemin_canonique(source) == chemin_canonique(destination)) return;
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        throw FileError(QStringLiteral("Impossible d'ouvrir le fichier \"%1\" : %2").arg(source, in.errorString()));
    // The whole source is in memory before the destination is touched, so a source that fails to
    // open or read leaves an existing destination as it was.
    const QByteArray bytes = in.readAll();
    // readAll returns no error, just fewer bytes when reading breaks off, so the device's error
    // state is what tells a short read from a full one.
    if (in.error() != QFileDevice::NoError)
        throw FileError(QStringLiteral("Impossible de lire le fichier \"%1\" : %2").arg(source, in.errorString()));
    write_file_atomic(destination, bytes);
}

int change_resolution(int, int) { return -1; }

void cree_sous_dossiers(const QString& dossier) {
    for (const char* nom : {"panorama", "images"}) {
        const QString chemin = join_path(dossier, QString::fromLatin1(nom));
        // mkpath makes missing parents as well. A plain file bearing the name is not a folder, so
        // mkpath is tried, fails and leads to the throw.
        if (!QFileInfo(chemin).isDir() && !QDir().mkpath(chemin))
            throw FileError(QStringLiteral("Impossible de créer le dossier \"%1\"").arg(chemin));
    }
}

void TForm1::Button5Click(QObject*) {
    if (verrou_dossier == 2) {
        dialogs().information(kDossierVerrouille);
        return;
    }
    if (const auto choisi = dialogs().folder(QStringLiteral("Choisissez le dossier de travail"), Edit4->text())) {
        Edit4->setText(*choisi);
        if (Edit4->text().isEmpty()) return;
        // Has to be set before choix_appletClick runs below, because copie_jar does nothing while
        // dossier_travail is empty.
        dossier_travail = Edit4->text();
        Edit5->setText(join_path(Edit4->text(), QStringLiteral("panorama")));
        Panel1->setVisible(true);
        // Drops the folder and one separator to leave the relative name: for D:/tour, seven
        // characters long, mid(8) of D:/tour/panorama gives panorama.
        sous_dossier_images = Edit5->text().mid(dossier_travail.size() + 1);
        cree_sous_dossiers(dossier_travail);
        choix_appletClick(this);
        const QString images = join_path(dossier_travail, QStringLiteral("images"));
        // A copy that throws leaves the handler here, so the test menu and the two export items
        // below are not opened up.
        for (const QString& nom : {image_attente, QStringLiteral("control.gif"), QStringLiteral("compass.gif")})
            copie_fichier(dossier_programme + nom, join_path(images, nom));
        Visualiser1->menuAction()->setVisible(true);
        f1->setEnabled(true);
        f2->setEnabled(true);
    }
    // Also reached when the dialog is cancelled: a folder already in Edit4 is enough to show the
    // image page.
    if (!Edit4->text().isEmpty()) {
        chk1Click(PageControl1);
        PageControl1->setPageVisible(tab_image, true);
    }
}

void TForm1::Edit4Change(QObject*) {
    if (verrou_dossier == 2) dialogs().information(kDossierVerrouille);
}

void TForm1::Edit4Click(QObject*) {
    if (interface_deverrouillee) {
        cyResizer2->setControl(Edit4);
        return;
    }
    if (verrou_dossier == 2) dialogs().information(kDossierVerrouille);
}

void TForm1::choix_appletClick(QObject* sender) {
    // In the layout mode a user's click only selects the control; the program's own
    // calls still do their work.
    if (interface_deverrouillee && sender != this) {
        if (auto* w = qobject_cast<QWidget*>(sender)) cyResizer2->setControl(w);
        return;
    }
    const int index = choix_applet->itemIndex();
    // Keeps the index within the five names of noms_jar, which nom_fichier_jar reads without a
    // check.
    if (index < 0 || index > 4) return;
    // The tile mode goes with index 0 alone. Indexes 1 to 4 untick CheckBox15 as well as hiding
    // it, so no tick stays set out of sight.
    const bool tuiles = index == 0;
    button25->setVisible(tuiles);
    CheckBox15->setChecked(tuiles);
    CheckBox15->setVisible(tuiles);
    mode_quembly = tuiles;
    copie_jar(index);
}

// Shows CheckBox15 whatever version is chosen; the next choix_appletClick sets its visibility from
// the index again.
void TForm1::JvHTButton4Click(QObject*) {
    tab_image->setEnabled(true);
    Label52->setVisible(false);
    RadioGroup1->setEnabled(true);
    modif_image->setVisible(true);
    PageControl1->setPageVisible(fichier_pano, true);
    CheckBox15->setVisible(true);
}
