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

// A text that code puts on a component at run time. Its fixed part is the language
// file's key W.C.Caption.<variant> (or .Hint.<variant>), in which "%1" stands for the
// value; without a file or key it is the French text, so that French is what it was.
// An empty variant is the component's own text, the key W.C.Caption.
struct RunText {
    QString variant;
    QString french;
    QString value = QString();
};
// The fixed part with the value in place of each "%1"; the value is put in as it is.
QString with_value(QString fixed, const QString& value);
