#pragma once
#include "platform/ui/controls.h"
#include "platform/ui/form.h"

#include <QString>

// The full-resolution zoom sheet: created once at start-up, shown when needed.
class Tzoom_fiche : public Form {
    Q_OBJECT
public:
    explicit Tzoom_fiche(QWidget* parent = nullptr);
};

extern Tzoom_fiche* zoom_fiche;
