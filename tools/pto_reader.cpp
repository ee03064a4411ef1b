#include "tools/pto_reader.h"

#include "platform/core/text_lines.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/guard.h"
#include "platform/ui/page_builder.h"
#include "tools/core/pto_project.h"

#include <QShowEvent>

bool pto_lu = false;
Tpto_reader* pto_reader = nullptr;

const char* const kMessagePasDEtendue =
    "Ce fichier ne donne pas l'étendue du panorama : la ligne du panorama n'a pas de nombre après \"v\".";

using page_builder::at;

Tpto_reader::Tpto_reader(QWidget* parent) : Form(QStringLiteral("pto_reader"), parent) {
    setWindowTitle(QStringLiteral("pto_reader"));
    resize(560, 440);
    Label1 = at(make<Label>(QStringLiteral("Label1"), this), 10, 8, 540, 22);
    Label1->setText(QStringLiteral("Lecteur de fichiers .pto (hugin, Panorama tools)"));
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    Memo1 = at(make<Memo>(QStringLiteral("Memo1"), this), 10, 36, 540, 240);
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Label2 = at(make<Label>(QStringLiteral("Label2"), this), 10, 284, 540, 40);
    Label2->setText(QStringLiteral("Dans la ligne 3 le paramêtre\nv donne l'étendue en degré du panorama "));
    Label3 = at(make<Label>(QStringLiteral("Label3"), this), 10, 332, 150, 22);
    Label3->setText(QStringLiteral("Etendue en degré : "));
    Label4 = at(make<Label>(QStringLiteral("Label4"), this), 160, 332, 100, 22);
    Label4->setText(QStringLiteral("0"));
    Button1 = at(make<Button>(QStringLiteral("Button1"), this), 10, 396, 120, 30);
    Button1->setText(QStringLiteral("Ouvrir"));
    Button2 = at(make<Button>(QStringLiteral("Button2"), this), 430, 396, 120, 30);
    Button2->setText(QStringLiteral("Fermer"));
    Button1->onClick = [this] { Button1Click(Button1); };
    Button2->onClick = [this] { Button2Click(Button2); };
    pto_lu = false;
}

void Tpto_reader::showEvent(QShowEvent* e) {
    Form::showEvent(e);
    if (!e->spontaneous()) guarded([this] { FormShow(this); });
}

void Tpto_reader::FormShow(QObject*) {
    // Language files are applied here once the language module provides them.
    Label4->clear();
    pto_lu = false;
    Memo1->clearLines();
}

void Tpto_reader::Button1Click(QObject*) {
    const auto chosen = dialogs().openFile(QStringLiteral("Ouvrir"), QString(),
                                           QStringLiteral("fichier .pto (*.pto *.PTO)"));
    if (!chosen || chosen->isEmpty()) return;
    // An unreadable file stops here: the window keeps what the last file gave.
    const PtoProject project = read_pto(read_file_bytes(*chosen));
    Memo1->setLines(project.lines);
    // The angle shown always belongs to the file shown.
    if (project.extent) {
        Label4->setText(QString::number(*project.extent));
        pto_lu = true;
    } else {
        Label4->clear();
        pto_lu = false;
        dialogs().information(QString::fromUtf8(kMessagePasDEtendue));
    }
}

void Tpto_reader::Button2Click(QObject*) { close(); }
