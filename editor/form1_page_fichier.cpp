// Page 8 "Fichier Pano": the tour file's text, editable and savable.
#include "editor/form1.h"
#include "editor/page_builder.h"

#include <Qsci/qscilexerhtml.h>
#include <Qsci/qsciscintilla.h>

using namespace page_builder;

// Builds the page where the tour file's text is edited, with HTML colouring and a save button
// above the editor.
void TForm1::cree_page_fichier() {
    QWidget* p = fichier_pano->content();
    p->resize(1260, 720);

    Label57 = at(make<Label>(QStringLiteral("Label57"), p), 10, 10, 900, 22);
    Button7pano = at(make<Button>(QStringLiteral("Button7pano"), p), 1100, 6, 150, 30);
    Button7pano->setText(QStringLiteral("Enregistrer"));
    SynEdit2 = at(make<QsciScintilla>(QStringLiteral("SynEdit2"), p), 10, 42, 1240, 670);
    // setLexer does not take ownership, so the lexer is given the editor as parent and is
    // destroyed with it.
    SynEdit2->setLexer(new QsciLexerHTML(SynEdit2));
    // Lines typed from here on end in CR LF; text already loaded is not converted by this setting.
    SynEdit2->setEolMode(QsciScintilla::EolWindows);
}
