#include "tools/form2.h"

TForm2* Form2 = nullptr;

TForm2::TForm2(QWidget* parent) : Form(QStringLiteral("Form2"), parent) {
    setWindowTitle(QStringLiteral("Aide"));
    resize(760, 560);
}
