/*
 * Swaps the one translator it keeps for that of another language. The old one is taken out before
 * the new one is loaded, so after a failed load neither is installed.
 */
#include "platform/ui/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

namespace {
// What the last call installed; owned by the application object.
QPointer<QTranslator>& installed() {
    // Becomes null by itself when the application object deletes the translator.
    static QPointer<QTranslator> t;
    return t;
}
}  // namespace

bool install_qt_translations(QCoreApplication& app, const QString& language) {
    if (installed()) {
        QCoreApplication::removeTranslator(installed());
        delete installed();
    }
    auto* t = new QTranslator(&app);
    if (!t->load(QLocale(language), QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete t;
        return false;
    }
    QCoreApplication::installTranslator(t);
    installed() = t;
    return true;
}
