#pragma once
#include <QString>

// The memo-line value that means "keep the line"; also the default of a missing key.
inline const QString kKeepLine = QStringLiteral("fsdef");

// Each "||", searched from the start each time, becomes a line break: a line feed alone,
// which the toolkit draws as one break (a carriage return after it drew as a blank).
QString remplace_double_barre(QString text);

// The language file and help file of an item of the language choice.
struct LanguageChoice {
    QString file;
    QString help;  // empty: the help text is not reloaded
    QString missing_help_message;
};
// Item 0 French, 1 English, 2 German; nullptr for any other item.
const LanguageChoice* language_choice(int item);
