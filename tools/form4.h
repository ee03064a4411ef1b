#pragma once
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/style.h"

#include <QString>

// The picture to open, set by the editor before it shows the window; emptied at close.
extern QString image_a_editer;

// The picture editor: created once at start-up, shown when needed.
class TForm4 : public Form {
    Q_OBJECT
public:
    // The styling pass's rules for this window.
    static constexpr unsigned kStyleRules = StyleLabel | StyleEdit | StyleGradientPanel;
    explicit TForm4(QWidget* parent = nullptr);
};

extern TForm4* Form4;
