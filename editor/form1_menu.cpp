// The main menu: its items, their wiring in one block, and the commands that only show
// a window or a dialog.
#include "editor/form1.h"

#include "platform/ui/control_events.h"
#include "platform/ui/dialogs.h"
#include "tools/form2.h"
#include "tools/form5.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

// Builds the main menu bar and connects its entries to the form's handlers. build_menu makes the
// actions and sets their starting state, with the export items disabled and the test menu hidden
// until a working folder is there; wire_menu then uses those stored pointers, so it has to run
// second. The remaining methods are the commands that need no more than a window, a dialog or a
// close.
void TForm1::build_menu() {
    MainMenu1 = make<QMenuBar>(QStringLiteral("MainMenu1"), this);
    auto menu = [&](const char* name, const QString& caption) {
        QMenu* m = make<QMenu>(QString::fromLatin1(name), MainMenu1);
        m->setTitle(caption);
        // The bar displays the menu through this action, so the action gets the menu's name too.
        m->menuAction()->setObjectName(QString::fromLatin1(name));
        MainMenu1->addMenu(m);
        return m;
    };
    // Takes any widget as its place, which lets the same helper fill a menu or put an entry
    // straight on the bar. The action is made with the form, not the menu, as addAction takes no
    // ownership.
    auto item = [&](QWidget* where, const char* name, const QString& caption) {
        QAction* a = make<QAction>(QString::fromLatin1(name), this);
        a->setText(caption);
        where->addAction(a);
        return a;
    };

    Nouvelexercice1 = menu("Nouvelexercice1", QStringLiteral("Fichiers"));
    nouvelexercice2 = item(Nouvelexercice1, "nouvelexercice2", QStringLiteral("Nouveau tour"));
    ouvrirunexercice1 = item(Nouvelexercice1, "ouvrirunexercice1", QStringLiteral("Ouvrir un tour"));
    Enregistrer1 = item(Nouvelexercice1, "Enregistrer1", QStringLiteral("Enregistrer "));
    upload_ftp = item(Nouvelexercice1, "upload_ftp", QStringLiteral("Déposer en FTP"));
    upload_ftp->setEnabled(false);
    Crerundossier1 = item(Nouvelexercice1, "Crerundossier1", QStringLiteral("Créer un dossier"));
    f1 = item(Nouvelexercice1, "f1", QStringLiteral("Exporter"));
    // f1 and f2 wait for a working folder: Button5Click enables both after the sub-folders and
    // pictures are in place.
    f1->setEnabled(false);
    f2 = item(Nouvelexercice1, "f2", QStringLiteral("Exporter pour pano multiple"));
    f2->setEnabled(false);
    Quitter1 = item(Nouvelexercice1, "Quitter1", QStringLiteral("Quitter"));

    Visualiser1 = menu("Visualiser1", QStringLiteral("Essais"));
    // Hiding goes through the menu's action because a QMenu is itself a popup; its own visibility
    // does not govern the entry in the bar.
    Visualiser1->menuAction()->setVisible(false);
    Visualiser2 = item(Visualiser1, "Visualiser2", QStringLiteral("Visualiser"));

    Prfrences1 = menu("Prfrences1", QStringLiteral("Interface"));
    Reconfigurerlinterface1 =
        item(Prfrences1, "Reconfigurerlinterface1", QStringLiteral("Reconfigurer l'interface"));
    Verouillerlinterface1 =
        item(Prfrences1, "Verouillerlinterface1", QStringLiteral("Verouiller l'interface"));

    // These two sit on the bar itself and act at once, with no menu dropping down.
    Aide1 = item(MainMenu1, "Aide1", QStringLiteral("Aide"));
    Aproposde1 = item(MainMenu1, "Aproposde1", QStringLiteral("A propos de"));
}

// Each handler is given its own action as sender, as if the click came from that item.
void TForm1::wire_menu() {
    on_triggered(nouvelexercice2, [this] { nouvelexercice2Click(nouvelexercice2); });
    on_triggered(ouvrirunexercice1, [this] { ouvrirunexercice1Click(ouvrirunexercice1); });
    on_triggered(Enregistrer1, [this] { Enregistrer1Click(Enregistrer1); });
    on_triggered(upload_ftp, [this] { upload_ftpClick(upload_ftp); });
    on_triggered(Crerundossier1, [this] { Crerundossier1Click(Crerundossier1); });
    on_triggered(f1, [this] { f1Click(f1); });
    on_triggered(f2, [this] { f2Click(f2); });
    on_triggered(Quitter1, [this] { Quitter1Click(Quitter1); });
    on_triggered(Visualiser2, [this] { Visualiser2Click(Visualiser2); });
    on_triggered(Reconfigurerlinterface1, [this] { Button20Click(Reconfigurerlinterface1); });
    on_triggered(Verouillerlinterface1, [this] { Button20Click(Verouillerlinterface1); });
    on_triggered(Aide1, [this] { Aide1Click(Aide1); });
    on_triggered(Aproposde1, [this] { Aproposde1Click(Aproposde1); });
}

void TForm1::Aide1Click(QObject*) {
    // Form2 may not exist yet; the command then does nothing.
    if (Form2) Form2->show();
}

void TForm1::Aproposde1Click(QObject*) {
    if (Form5) Form5->show();
}

// The user may make a folder in the dialog; the folder chosen is not used.
void TForm1::Crerundossier1Click(QObject*) { dialogs().folder(QStringLiteral("Créer un dossier"), QString()); }

// Closes the window instead of quitting the application directly, so FormClose gets to ask its
// question and a refusal keeps the editor open.
void TForm1::Quitter1Click(QObject*) { close(); }
