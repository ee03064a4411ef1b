#include "tools/form4.h"

QString image_a_editer;
TForm4* Form4 = nullptr;

TForm4::TForm4(QWidget* parent) : Form(QStringLiteral("Form4"), parent) {
    setWindowTitle(QStringLiteral("Editeur d'image"));
    resize(1000, 700);
    // The picture editor's look: labels, edits and gradient panels.
    applique_style(*this, kStyleRules);
}
