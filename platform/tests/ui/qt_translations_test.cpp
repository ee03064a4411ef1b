/*
 * Checks that installing Qt's translations changes the texts of standard dialogs, with French as
 * the default, and that installing another language replaces the one before.
 */
#include "platform/ui/qt_translations.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// A new box is made for each call, so its button takes the text of the language installed at that
// moment.
std::string button_text(QDialogButtonBox::StandardButton which) {
    QDialogButtonBox box(which);
    return box.button(which)->text().toStdString();
}
std::string translated(const char* context, const char* text) {
    return QCoreApplication::translate(context, text).toStdString();
}

TEST(QtTranslations, DialogsSpeakTheInterfaceLanguageFrenchByDefault) {
    // The translations belong to the application, which other tests share. The destructor puts
    // English back even when an ASSERT leaves the test early.
    struct Restore {
        ~Restore() { install_qt_translations(*QCoreApplication::instance(), QStringLiteral("en")); }
    } restore;
    ASSERT_TRUE(install_qt_translations(*QCoreApplication::instance()))
        << "qtbase_fr.qm missing: install Debian's qt6-translations-l10n";
    EXPECT_EQ(translated("QPlatformTheme", "Cancel"), "Annuler");
    EXPECT_EQ(button_text(QDialogButtonBox::Cancel), "Annuler");
    EXPECT_EQ(button_text(QDialogButtonBox::Yes), "&Oui");
    EXPECT_EQ(button_text(QDialogButtonBox::No), "&Non");
    EXPECT_EQ(translated("QFileDialog", "Look in:"), "Voir dans :");

    // Another language replaces French; Qt's own English needs no file.
    ASSERT_TRUE(install_qt_translations(*QCoreApplication::instance(), QStringLiteral("de")));
    EXPECT_EQ(button_text(QDialogButtonBox::Cancel), "Abbrechen");
    install_qt_translations(*QCoreApplication::instance(), QStringLiteral("en"));
    EXPECT_EQ(button_text(QDialogButtonBox::Cancel), "Cancel");
}

}  // namespace
