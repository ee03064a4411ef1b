#pragma once
#include "platform/ui/controls.h"
#include "platform/ui/form.h"

#include <QString>

// The help window: created once at start-up, shown when needed.
class TForm2 : public Form {
    Q_OBJECT
public:
    explicit TForm2(QWidget* parent = nullptr);
};

extern TForm2* Form2;
