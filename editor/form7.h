#pragma once
#include "platform/ui/controls.h"
#include "platform/ui/form.h"

#include <QString>

// The full-resolution hotspot sheet: created once at start-up, shown when needed.
class TForm7 : public Form {
    Q_OBJECT
public:
    explicit TForm7(QWidget* parent = nullptr);
};

extern TForm7* Form7;
