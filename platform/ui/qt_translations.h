#pragma once
#include <QString>

class QCoreApplication;

// Loads Qt's own translations for the interface language (French by default), so that the
// buttons and labels of message and file dialogs ("Annuler", "Voir dans") speak it too.
// They come from Qt's translations folder (Debian's qt6-translations-l10n). A later call
// replaces what an earlier one loaded. False when Qt has no translation for the language;
// the dialogs are then in English, Qt's own language.
bool install_qt_translations(QCoreApplication& app, const QString& language = QStringLiteral("fr"));
