// Page 9 "Code Html": the generated page's code, editable, savable and testable.
#include "editor/form1.h"

#include "page/core/page_export.h"
#include "platform/core/text_lines.h"
#include "platform/ui/desktop.h"
#include "platform/ui/page_builder.h"

#include <QFileInfo>
#include <QUrl>
#include <Qsci/qsciscintilla.h>

using namespace page_builder;

void TForm1::build_html_page() {
    QWidget* p = tab_html->content();
    p->resize(1260, 720);

    Label48 = at(make<Label>(QStringLiteral("Label48"), p), 10, 10, 900, 22);
    SynEdit1 = at(make_code_editor(QStringLiteral("SynEdit1"), p), 10, 42, 1240, 670);
    Button1 = at(make<Button>(QStringLiteral("Button1"), p), 1060, 8, 190, 26);
    Button1->setText(QStringLiteral("Tester le code modifié"));
    Button26 = at(make<Button>(QStringLiteral("Button26"), p), 920, 8, 120, 26);
    Button26->setText(QStringLiteral("Enregistrer"));

    Button1->onClick = [this] { Button1Click(Button1); };
    Button26->onClick = [this] { Button26Click(Button26); };
}

// Entering the page writes the page first, then shows its code.
void TForm1::enter_html_page() {
    f1Click(PageControl1);  // says why when there is no page to show
    const auto chemin = tour_file(QStringLiteral(".htm"), false);
    Label48->setText(chemin.value_or(QString()));
    charge_lignes(SynEdit1, chemin ? read_lines(*chemin) : QStringList());
    button25->setVisible(mode_quembly);
    CheckBox15->setVisible(mode_quembly);
}

// "Tester le code modifié" shows the page code as saved from this page; writing the page
// again first would replace that code before it is seen. A page never written yet is
// written first.
void TForm1::Button1Click(QObject* sender) {
    auto page = tour_file(QStringLiteral(".htm"), false);
    if (!page || !QFileInfo(*page).isFile()) {
        Button3Click(sender);
        f1Click(sender);
        page = tour_file(QStringLiteral(".htm"), false);
        if (!page) return;  // the export said why and wrote nothing
    }
    desktop().open(QUrl::fromLocalFile(*page));
}

// The page lies beside the files the export writes, whatever Edit4 shows.
void TForm1::Button26Click(QObject*) {
    if (!tour_file(QStringLiteral(".htm"))) return;
    enregistre_code_page(lignes_editeur(SynEdit1), dossier_travail, Edit6->text());
}
