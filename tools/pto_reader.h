#pragma once
#include "platform/ui/controls.h"
#include "platform/ui/form.h"

#include <QString>

// True when a file was read since the window was last shown, so that Label4 holds its angle.
extern bool pto_lu;

// The stitcher project reader: created once at start-up, shown modally by the editor.
class Tpto_reader : public Form {
    Q_OBJECT
public:
    explicit Tpto_reader(QWidget* parent = nullptr);

    Memo* Memo1 = nullptr;  // lines of the project read
    Button* Button1 = nullptr;  // "Ouvrir"
    Button* Button2 = nullptr;  // "Fermer"
    Label* Label1 = nullptr;
    Label* Label2 = nullptr;
    Label* Label3 = nullptr;
    Label* Label4 = nullptr;  // the angle read, in whole degrees

    void FormShow(QObject* sender);
    void Button1Click(QObject* sender);
    void Button2Click(QObject* sender);

protected:
    void showEvent(QShowEvent* e) override;
};

extern Tpto_reader* pto_reader;

// Told when the project's panorama line holds no number after its "v", and when that
// number is no extent (%1: "v" and the number).
extern const char* const kMessagePasDEtendue;
extern const char* const kMessageEtendueHorsLimites;
