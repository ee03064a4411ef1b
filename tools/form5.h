#pragma once
#include "platform/ui/controls.h"
#include "platform/ui/form.h"

#include <QString>

// The about box: created once at start-up, shown when needed.
class TForm5 : public Form {
    Q_OBJECT
public:
    explicit TForm5(QWidget* parent = nullptr);
};

extern TForm5* Form5;
