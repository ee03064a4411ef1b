#pragma once
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/style.h"

#include <QString>

// The FTP window: created once at start-up, shown when needed.
class Tftp_form : public Form {
    Q_OBJECT
public:
    // The styling pass's rules for this window.
    static constexpr unsigned kStyleRules = StyleLabel | StyleRadioGroup | StyleEdit | StyleGradientPanel;
    explicit Tftp_form(QWidget* parent = nullptr);
    Memo* Memo1 = nullptr;  // files to upload, one local path a line
};

extern Tftp_form* ftp_form;
