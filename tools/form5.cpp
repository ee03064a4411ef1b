#include "tools/form5.h"

TForm5* Form5 = nullptr;

TForm5::TForm5(QWidget* parent) : Form(QStringLiteral("Form5"), parent) {
    setWindowTitle(QStringLiteral("A propos de"));
    resize(420, 300);
}
