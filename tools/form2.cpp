/*
 * Builds a window around a read-only text box and loads an RTF file from the program's folder into
 * it while the window is being constructed.
 */
#include "tools/form2.h"

#include "platform/core/errors.h"
#include "platform/core/file_read.h"
#include "platform/core/paths.h"
#include "platform/ui/dialogs.h"
#include "tools/core/rtf_reader.h"

#include <QFrame>
#include <QTextEdit>
#include <QVBoxLayout>

TForm2* Form2 = nullptr;

const char* const kMessageAideManquante = "Le fichier aide.rtf est manquant";

TForm2::TForm2(QWidget* parent) : Form(QStringLiteral("Form2"), parent) {
    setWindowTitle(QStringLiteral("Form2"));
    resize(760, 560);
    pnl1 = make<QFrame>(QStringLiteral("pnl1"), this);
    outmemo1 = make<QTextEdit>(QStringLiteral("outmemo1"), pnl1);
    outmemo1->setReadOnly(true);
    auto* inner = new QVBoxLayout(pnl1);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->addWidget(outmemo1);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(pnl1);

    // A missing file costs a message, not the window: the constructor still completes, with the
    // box empty. The load comes last because charge_aide writes straight into outmemo1's document.
    try {
        charge_aide(QStringLiteral("aide.rtf"));
    } catch (const FileError&) {
        dialogs().error(QString::fromUtf8(kMessageAideManquante));
    }
}

void TForm2::charge_aide(const QString& file_name) {
    // Reading and parsing both finish before the box is touched, so an exception from either
    // leaves the shown text alone.
    const RtfDocument help = read_rtf(read_file_bytes(program_folder() + file_name));
    fill_document(help, *outmemo1->document());
    // Filling the document carries the box's cursor to its end, where the box would open.
    outmemo1->moveCursor(QTextCursor::Start);
}
