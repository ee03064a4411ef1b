#include "editor/form7.h"

TForm7* Form7 = nullptr;

TForm7::TForm7(QWidget* parent) : Form(QStringLiteral("Form7"), parent) {
    setWindowTitle(QStringLiteral("Hot-spots en pleine résolution"));
    resize(1000, 700);
}
