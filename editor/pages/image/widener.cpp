// Page 1 "Image panoramique": widening a partial panorama into a 360° picture with the
// separate widener program.
#include "editor/form1.h"

#include "editor/core/picture_files.h"
#include "editor/core/picture_geometry.h"
#include "platform/core/file_copy.h"
#include "platform/core/paths.h"
#include "tour/core/tour_text.h"
#include "platform/ui/dialogs.h"
#include "widener/core/widener_call.h"

void TForm1::c_360Click(QObject*) {
    const int extent = JvSpinEdit2->value();
    // Loading the result needs the applet size; a wrong one is refused before the call.
    applet_memory_kb(Edit7->text(), Edit8->text());
    patientez->setVisible(true);
    const WidenerOutcome outcome = call_widener(widener_program(), chemin_image, extent);
    patientez->setVisible(false);
    // Without a new result the kind and the picture stay as they were.
    if (outcome.status != WidenerOutcome::Status::Done) {
        dialogs().message(outcome.message);
        return;
    }
    dialogs().message(outcome.message);

    // The result is read and copied before the kind changes, so that a result that cannot
    // be read leaves the tour as it was. It is decoded once: the copy holds the same bytes.
    Picture widened = load_picture(outcome.result);
    const QString copy = working_copy_path(
        dossier_travail, working_copy_name(dossier_travail, outcome.result, file_name_part(outcome.result)));
    copie_fichier(outcome.result, copy);
    note_tour_file(copy);

    // The widened picture is the whole circle: the extent is 360°, so that the kind gives
    // the limits of the circle and the checks measure the picture as it is.
    JvSpinEdit1->setValue(360);
    RadioGroup1->setItemIndex(0);
    RadioGroup1->setEnabled(false);
    charger_une_image(copy, std::move(widened));
}
