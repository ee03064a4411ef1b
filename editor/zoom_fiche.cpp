#include "editor/zoom_fiche.h"

Tzoom_fiche* zoom_fiche = nullptr;

Tzoom_fiche::Tzoom_fiche(QWidget* parent) : Form(QStringLiteral("zoom_fiche"), parent) {
    setWindowTitle(QStringLiteral("Zones de zoom en pleine résolution"));
    resize(1000, 700);
}
