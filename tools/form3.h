#pragma once
#include "platform/ui/controls.h"
#include "platform/ui/form.h"

#include <QString>

// The command last confirmed with "Ok"; the caller reads it after the modal show.
extern QString commande_choisie;

// The list of viewer commands: created once at start-up, shown when needed.
class TForm3 : public Form {
    Q_OBJECT
public:
    explicit TForm3(QWidget* parent = nullptr);
};

extern TForm3* Form3;
