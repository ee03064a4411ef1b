// Page 8 "Fichier Pano": the tour file's text, editable and savable.
#include "editor/form1.h"

#include "platform/core/text_lines.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/page_builder.h"
#include "tour/core/tour_state.h"

#include <Qsci/qsciscintilla.h>

using namespace page_builder;

void TForm1::build_fichier_page() {
    QWidget* p = fichier_pano->content();
    p->resize(1260, 720);

    Label57 = at(make<Label>(QStringLiteral("Label57"), p), 10, 10, 900, 22);
    Button7pano = at(make<Button>(QStringLiteral("Button7pano"), p), 1100, 6, 150, 30);
    Button7pano->setText(QStringLiteral("Enregistrer"));
    SynEdit2 = at(make_code_editor(QStringLiteral("SynEdit2"), p), 10, 42, 1240, 670);

    Button7pano->onClick = [this] { Button7panoClick(Button7pano); };
}

// The page shows a copy of the tour file, written afresh at each entry.
void TForm1::enter_fichier_page() {
    Enregistrer1Click(PageControl1);  // says why when there is no file to show
    const auto pano = tour_file(QStringLiteral(".pano"), false);
    const auto temp = tour_file(QStringLiteral(".temp"), false);
    Label57->setText(pano.value_or(QString()));
    charge_lignes(SynEdit2, temp ? read_lines(*temp) : QStringList());
    button25->setVisible(mode_quembly);
    CheckBox15->setVisible(mode_quembly);
}

void TForm1::Button7panoClick(QObject*) {
    // The working folder, not the text of Edit4: the page shows and edits the files there.
    const auto path = tour_file(QStringLiteral(".pano"));
    if (!path) return;
    write_lines(*path, lignes_editeur(SynEdit2));

    // The text just saved becomes the editor's tour, read without the file dialog.
    struct SansDialogue {
        SansDialogue() { sans_dialogue = true; }
        ~SansDialogue() { sans_dialogue = false; }
    } sans;
    ouvre_tour(*path);
}
