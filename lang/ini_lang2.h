#pragma once
#include "platform/core/ini_file.h"

#include <QList>
#include <QString>
#include <memory>
#include <optional>

class Form;
class QObject;

using LanguageFile = std::shared_ptr<const IniFile>;

// The open language file, or none; set only by the editor's language choice.
extern LanguageFile fichier_langue;

// The file of that name in the program's folder, or none when it is missing or unreadable.
LanguageFile ouvre_fichier_langue(const QString& file_name);

// Sets a text property ("Caption", "Hint", "Text") that the component's class declares;
// an empty value or a property the class lacks sets nothing.
void affecte_texte_propriete(QObject* component, const QString& property, const QString& value);

// The current value of such a text property, or nothing when the class lacks it.
std::optional<QString> read_text_property(const QObject* component, const QString& property);

// Applies the file to each window, in list order: the window's caption, then each
// registered component in creation order. Besides the scheme's keys, W.C.columns[i]
// names column i's caption of a list view.
void traduit_fiches(const QList<Form*>& windows, const IniFile& file);

// What a window does when it is shown or made: applies the current file, when there is one.
void traduit_si_choisi(Form* window);
