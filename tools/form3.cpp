/*
 * Offers the commands of a text file as radio items and hands the confirmed text back to the
 * caller. The constructor splits the parsed entries into two parallel lists, items and
 * descriptions. A click on an item copies its command into the edit, and the button takes whatever
 * the edit then holds. The result travels through the global commande_choisie, with accepted_
 * telling whether it belongs to the current show.
 */
#include "tools/form3.h"

#include "platform/core/errors.h"
#include "platform/core/file_read.h"
#include "platform/core/paths.h"
#include "platform/ui/desktop.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/page_builder.h"
#include "tools/core/command_list.h"

#include <QShowEvent>

QString commande_choisie;
QStringList liste_descriptions;
TForm3* Form3 = nullptr;

const char* const kMessageCommandesManquantes = "Le fichier commandes.txt est manquant";

using page_builder::at;

TForm3::TForm3(QWidget* parent) : Form(QStringLiteral("Form3"), parent) {
    setWindowTitle(QStringLiteral("Form3"));
    resize(720, 560);
    outJvRadioGroup1 = at(make<RadioGroup>(QStringLiteral("outJvRadioGroup1"), this), 8, 8, 704, 380);
    outJvRadioGroup1->setTitle(QStringLiteral("liste des commandes"));
    outJvRadioGroup1->setColumns(2);
    Edit1 = at(make<Edit>(QStringLiteral("Edit1"), this), 8, 396, 600, 26);
    Button1 = at(make<Button>(QStringLiteral("Button1"), this), 616, 394, 96, 30);
    Button1->setText(QStringLiteral("Ok"));
    outMemo1 = at(make<Memo>(QStringLiteral("outMemo1"), this), 8, 430, 704, 122);
    outMemo1->setReadOnly(true);
    QPalette green = outMemo1->palette();
    green.setColor(QPalette::Base, QColor(0xCC, 0xFF, 0xCC));
    outMemo1->setPalette(green);

    outJvRadioGroup1->onClick = [this] { outJvRadioGroup1Click(outJvRadioGroup1); };
    Button1->onClick = [this] { Button1Click(Button1); };

    // The list is global and outlives a window, so it is emptied first; leftovers would shift the
    // descriptions against the radio items.
    liste_descriptions.clear();
    QList<ViewerCommand> commands;
    try {
        commands = read_commands(read_file_bytes(program_folder() + QStringLiteral("commandes.txt")));
    } catch (const FileError&) {
        dialogs().error(QString::fromUtf8(kMessageCommandesManquantes));
    }
    QStringList items;
    for (const ViewerCommand& c : commands) {
        items << c.command;
        liste_descriptions << c.description;
    }
    outJvRadioGroup1->setItems(items);
}

void TForm3::showEvent(QShowEvent* e) {
    Form::showEvent(e);
    // Spontaneous show events come from the window system, for example on a restore after
    // minimising, and do not start a new choice.
    if (!e->spontaneous()) accepted_ = false;
}

std::optional<QString> TForm3::choisir_commande() {
    accepted_ = false;
    desktop().show_modal(this);
    // After a cancel commande_choisie still holds the earlier choice, so the flag has to decide,
    // not the string.
    if (!accepted_) return std::nullopt;
    return commande_choisie;
}

void TForm3::outJvRadioGroup1Click(QObject*) {
    const int i = outJvRadioGroup1->itemIndex();
    // Covers a missing selection as well as an index without a description.
    if (i < 0 || i >= liste_descriptions.size()) return;
    const QString command = outJvRadioGroup1->items().at(i);
    outMemo1->setLines({command, liste_descriptions.at(i)});
    Edit1->setText(command);
}

void TForm3::Button1Click(QObject*) {
    // Taken from the edit and not from the radio item, so a command altered by hand after the
    // click is returned as altered.
    commande_choisie = Edit1->text();
    accepted_ = true;
    close();
}
