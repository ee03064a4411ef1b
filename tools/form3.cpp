#include "tools/form3.h"

QString commande_choisie;
TForm3* Form3 = nullptr;

TForm3::TForm3(QWidget* parent) : Form(QStringLiteral("Form3"), parent) {
    setWindowTitle(QStringLiteral("Commandes du visualiseur"));
    resize(640, 480);
}
