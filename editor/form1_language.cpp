// The language choice of the "Global" page.
#include "editor/form1.h"
#include "editor/form7.h"
#include "editor/zoom_fiche.h"
#include "lang/core/lang_text.h"
#include "lang/ini_lang2.h"
#include "platform/core/errors.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/resize_frame.h"
#include "publish/ftp_form.h"
#include "tools/create_ptv.h"
#include "tools/form2.h"
#include "tools/form3.h"
#include "tools/form4.h"
#include "tools/form5.h"
#include "tools/pto_reader.h"

void TForm1::langueClick(QObject*) {
    if (interface_deverrouillee) {
        cyResizer2->setControl(langue);
        return;
    }
    const LanguageChoice* choice = language_choice(langue->itemIndex());
    if (!choice) return;
    fichier_langue = ouvre_fichier_langue(choice->file);
    if (!choice->help.isEmpty() && Form2) {
        try {
            Form2->charge_aide(choice->help);
        } catch (const FileError&) {
            dialogs().error(choice->missing_help_message);
        }
    }
    if (!fichier_langue) return;
    // The FTP window and the zoom sheet too: every window a user sees speaks the language.
    const QList<Form*> windows{this, Create_ptv, pto_reader, Form2, Form3, Form4, Form5, Form7, ftp_form, zoom_fiche};
    for (Form* w : windows) traduit_fiches({w}, *fichier_langue);
}
