#pragma once
#include "platform/ui/controls.h"
#include "platform/ui/form.h"

#include <QString>

// True when a file was read since the window was last shown, so that Label4 holds its angle.
extern bool pto_lu;

// The stitcher project reader: created once at start-up, shown when needed.
class Tpto_reader : public Form {
    Q_OBJECT
public:
    explicit Tpto_reader(QWidget* parent = nullptr);
    Memo* Memo1 = nullptr;  // lines of the project read
    Label* Label4 = nullptr;  // the angle read
};

extern Tpto_reader* pto_reader;
