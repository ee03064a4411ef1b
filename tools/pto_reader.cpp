#include "tools/pto_reader.h"

bool pto_lu = false;
Tpto_reader* pto_reader = nullptr;

Tpto_reader::Tpto_reader(QWidget* parent) : Form(QStringLiteral("pto_reader"), parent) {
    setWindowTitle(QStringLiteral("Lecture d'un fichier .pto"));
    resize(520, 380);
    Memo1 = make<Memo>(QStringLiteral("Memo1"), this);
    Memo1->setGeometry(10, 10, 500, 200);
    Label4 = make<Label>(QStringLiteral("Label4"), this);
    Label4->setGeometry(10, 220, 500, 24);
}
