#pragma once
#include "platform/ui/controls.h"
#include "platform/ui/form.h"

#include <QString>

class QFrame;
class QTextEdit;

// The help window: created once at start-up, shown (not modally) by the editor's "Aide".
class TForm2 : public Form {
    Q_OBJECT
public:
    explicit TForm2(QWidget* parent = nullptr);

    QFrame* pnl1 = nullptr;
    QTextEdit* outmemo1 = nullptr;  // the help text

    // Loads a help file of the program's folder ("aide.rtf", "help.rtf") into outmemo1.
    // Throws FileError when it cannot be read; outmemo1 is then left as it was.
    void charge_aide(const QString& file_name);
};

extern TForm2* Form2;

extern const char* const kMessageAideManquante;
