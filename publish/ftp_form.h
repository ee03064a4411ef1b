#pragma once
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/style.h"

#include <QString>

namespace style_rules {
constexpr unsigned ftp_form = StyleLabel | StyleRadioGroup | StyleEdit | StyleGradientPanel;
}

// The FTP window: created once at start-up, shown when needed.
class Tftp_form : public Form {
    Q_OBJECT
public:
    explicit Tftp_form(QWidget* parent = nullptr);
    Memo* Memo1 = nullptr;  // files to upload, one local path a line
};

extern Tftp_form* ftp_form;
