#pragma once
#include "platform/ui/controls.h"
#include "platform/ui/form.h"

#include <QString>

class GradientPanel;

// The about box: created once at start-up, shown (not modally) by the editor's "A propos de".
class TForm5 : public Form {
    Q_OBJECT
public:
    explicit TForm5(QWidget* parent = nullptr);

    GradientPanel* CyPanel1 = nullptr;
    Label* Label1 = nullptr;    // the program's name
    Label* Label2 = nullptr;    // version and release date
    Label* JvLabel1 = nullptr;  // credits

    void FormShow(QObject* sender);

protected:
    void showEvent(QShowEvent* e) override;
};

extern TForm5* Form5;

// What the about box says.
extern const char* const kVersionText;
