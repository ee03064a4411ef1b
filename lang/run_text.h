#pragma once
#include "lang/core/lang_text.h"

class IniFile;
class QObject;

// Puts the text on the component's "Caption" or "Hint" in the language in use, and keeps
// it on the component, so that a later language choice shows the same text, with the
// same value, in that language. An empty variant is the component's own text: the
// language choice then applies its own key as for any other component.
void show_run_text(QObject* component, const RunText& text, const QString& property = QStringLiteral("Caption"));

// Puts on the component's caption a value that reads the same in every language (a
// name); a language choice keeps it in place of the component's own text.
void show_run_value(QObject* component, const QString& value);

// The language choice, for a component that holds a text that code put on it: shows it
// in the file's language. False when it holds none, or when code has since put another
// text on it, so that the component's own key applies.
bool translate_run_text(QObject* component, const QString& property, const IniFile& file, const QString& section,
                        const QString& prefix);
