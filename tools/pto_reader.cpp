/*
 * Lets the user choose a .pto project, lists its lines and shows the angle given by its panorama
 * line. Opening a file replaces lines and angle together, and pto_lu tells the caller whether
 * Label4 now holds a number. A show requested by the program starts blank, so an angle does not
 * carry over from one use of the window to the next.
 */
#include "tools/pto_reader.h"
#include "lang/ini_lang2.h"

#include "platform/core/file_read.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/guard.h"
#include "platform/ui/page_builder.h"
#include "tools/core/pto_project.h"

#include <QShowEvent>
#include <type_traits>

bool pto_lu = false;
Tpto_reader* pto_reader = nullptr;

const char* const kMessagePasDEtendue =
    "Ce fichier ne donne pas l'étendue du panorama : la ligne du panorama n'a pas de nombre après \"v\".";
const char* const kMessageEtendueHorsLimites =
    "Ce fichier ne donne pas l'étendue du panorama : « %1 » est hors des limites 1 à 360 degrés.";

using page_builder::at;

Tpto_reader::Tpto_reader(QWidget* parent) : Form(QStringLiteral("pto_reader"), parent) {
    setWindowTitle(QStringLiteral("pto_reader"));
    resize(560, 440);
    // A captioned control at its place.
    const auto placed = [this](auto*& control, const char* name, const QString& caption, QRect where) {
        // control is a reference to the member, so its declared type selects the class to create,
        // Label or Button; remove_reference_t strips the reference that dereferencing adds.
        control = at(make<std::remove_reference_t<decltype(*control)>>(QString::fromLatin1(name), this), where.x(),
                     where.y(), where.width(), where.height());
        control->setText(caption);
    };
    placed(Label1, "Label1", QStringLiteral("Lecteur de fichiers .pto (hugin, Panorama tools)"), {10, 8, 540, 22});
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    Memo1 = at(make<Memo>(QStringLiteral("Memo1"), this), 10, 36, 540, 240);
    Memo1->setReadOnly(true);
    // Without wrapping a project line stays on one row, so the third row is the line that Label2
    // speaks of.
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    placed(Label2, "Label2", QStringLiteral("Dans la ligne 3 le paramêtre\nv donne l'étendue en degré du panorama "),
           {10, 284, 540, 40});
    placed(Label3, "Label3", QStringLiteral("Etendue en degré : "), {10, 332, 150, 22});
    placed(Label4, "Label4", QStringLiteral("0"), {160, 332, 100, 22});
    placed(Button1, "Button1", QStringLiteral("Ouvrir"), {10, 396, 120, 30});
    placed(Button2, "Button2", QStringLiteral("Fermer"), {430, 396, 120, 30});
    Button1->onClick = [this] { Button1Click(Button1); };
    Button2->onClick = [this] { Button2Click(Button2); };
    pto_lu = false;
}

void Tpto_reader::showEvent(QShowEvent* e) {
    Form::showEvent(e);
    if (!e->spontaneous()) guarded([this] { FormShow(this); });
}

void Tpto_reader::FormShow(QObject*) {
    traduit_si_choisi(this);
    Label4->clear();
    // Reset together with the label: the flag must not announce an angle that is no longer shown.
    pto_lu = false;
    Memo1->clearLines();
}

void Tpto_reader::Button1Click(QObject*) {
    const auto chosen = dialogs().openFile(QStringLiteral("Ouvrir"), QString(),
                                           QStringLiteral("fichier .pto (*.pto *.PTO)"));
    // A cancelled dialog keeps the file shown, its angle and pto_lu.
    if (!chosen || chosen->isEmpty()) return;
    // An unreadable file stops here: the window keeps what the last file gave.
    const PtoProject project = read_pto(read_file_bytes(*chosen));
    Memo1->setLines(project.lines);
    // The angle shown always belongs to the file shown.
    if (project.extent) {
        Label4->setText(QString::number(*project.extent));
        pto_lu = true;
    } else {
        // The new lines are already displayed, so the previous angle has to go: after a file
        // giving 180, one without a number leaves the label empty and pto_lu false.
        Label4->clear();
        pto_lu = false;
        // An empty out_of_range means that no number was found; otherwise it holds the rejected
        // text, which replaces %1 in the message.
        dialogs().information(project.out_of_range.isEmpty()
                                  ? QString::fromUtf8(kMessagePasDEtendue)
                                  : QString::fromUtf8(kMessageEtendueHorsLimites).arg(project.out_of_range));
    }
}

void Tpto_reader::Button2Click(QObject*) { close(); }
