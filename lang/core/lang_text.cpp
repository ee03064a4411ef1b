#include "lang/core/lang_text.h"

QString remplace_double_barre(QString text) {
    const QString bars = QStringLiteral("||");
    const QString line_break = QStringLiteral("\n");
    for (qsizetype at = text.indexOf(bars); at >= 0; at = text.indexOf(bars)) text.replace(at, 2, line_break);
    return text;
}

const LanguageChoice* language_choice(int item) {
    static const LanguageChoice choices[] = {
        {QStringLiteral("french.ini"), QStringLiteral("aide.rtf"), QStringLiteral("Le fichier aide.rtf est manquant")},
        {QStringLiteral("English.ini"), QStringLiteral("help.rtf"), QStringLiteral("the file help.rtf is missing")},
        {QStringLiteral("deutsch.ini"), QString(), QString()},
    };
    // The upper bound has to match the last row of the table.
    if (item < 0 || item > 2) return nullptr;
    return &choices[item];
}

QString with_value(QString fixed, const QString& value) { return fixed.replace(QStringLiteral("%1"), value); }
