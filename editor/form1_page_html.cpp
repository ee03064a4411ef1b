// Page 9 "Code Html": the generated page's code.
#include "editor/form1.h"
#include "editor/page_builder.h"

#include <Qsci/qscilexerhtml.h>
#include <Qsci/qsciscintilla.h>

using namespace page_builder;

// Lays out the page where the exported .htm file is shown. PageControl1Change later puts its path
// into Label48 and its lines into SynEdit1, so the controls must exist before the page is entered.
void TForm1::cree_page_html() {
    QWidget* p = tab_html->content();
    p->resize(1260, 720);

    Label48 = at(make<Label>(QStringLiteral("Label48"), p), 10, 10, 900, 22);
    SynEdit1 = at(make<QsciScintilla>(QStringLiteral("SynEdit1"), p), 10, 42, 1240, 670);
    // The editor is the lexer's Qt parent, so the lexer is deleted with it.
    SynEdit1->setLexer(new QsciLexerHTML(SynEdit1));
    SynEdit1->setEolMode(QsciScintilla::EolWindows);
    Button1 = at(make<Button>(QStringLiteral("Button1"), p), 1060, 8, 190, 26);
    Button1->setText(QStringLiteral("Tester le code modifié"));
    Button26 = at(make<Button>(QStringLiteral("Button26"), p), 920, 8, 120, 26);
    Button26->setText(QStringLiteral("Enregistrer"));

    // The menu's exports write this page's file too.
    relie_export();
}
