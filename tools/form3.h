#pragma once
#include "platform/ui/controls.h"
#include "platform/ui/form.h"

#include <QString>
#include <QStringList>
#include <optional>

// The command last confirmed with "Ok"; kept between shows.
extern QString commande_choisie;
// The descriptions of "commandes.txt", entry i for radio item i.
extern QStringList liste_descriptions;

// The list of viewer commands: created once at start-up, shown modally by the hotspot page.
// After the modal show, accepted() tells whether the user confirmed with "Ok"; only then
// does commande_choisie hold a new choice for the caller.
class TForm3 : public Form {
    Q_OBJECT
public:
    explicit TForm3(QWidget* parent = nullptr);

    RadioGroup* outJvRadioGroup1 = nullptr;
    Edit* Edit1 = nullptr;
    Button* Button1 = nullptr;  // "Ok"
    Memo* outMemo1 = nullptr;

    // True when the last show ended with "Ok"; false from each show until then.
    bool accepted() const { return accepted_; }
    // Shows the list modally (desktop().show_modal) and returns the command confirmed with
    // "Ok", or nothing when the window was closed another way.
    std::optional<QString> choisir_commande();

    void outJvRadioGroup1Click(QObject* sender);
    void Button1Click(QObject* sender);

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool accepted_ = false;
};

extern TForm3* Form3;

extern const char* const kMessageCommandesManquantes;
