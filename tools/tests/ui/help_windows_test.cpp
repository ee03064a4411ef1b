/*
 * Drives the command list, the help and the about windows through their own widgets. The list and
 * help windows read their files when they are constructed, so a test that changes the fixture's
 * copy of the program folder does so before it declares one. Messages are read back from the
 * scripted dialogs, and the while_shown callback plays the user while choisir_commande has its
 * window up. Two globals, commande_choisie and liste_descriptions, carry the list window's results
 * outside it.
 */
#include "tools/form2.h"
#include "tools/form3.h"
#include "tools/form5.h"

#include "platform/testsupport/recording_desktop.h"
#include "platform/testsupport/scripted_dialogs.h"
#include "platform/testsupport/test_paths.h"
#include "platform/ui/gradient_panel.h"

#include <QApplication>
#include <QFile>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace {

class HelpWindowsTest : public testing::Test {
protected:
    // The chosen command is a global and outlives each window, so a value left by another test
    // would break the first step below, which expects it empty.
    void SetUp() override { commande_choisie.clear(); }
    ProgramFolderCopy program;
    ScopedDialogs shown;
    ScopedDesktop desk;
};

TEST_F(HelpWindowsTest, CommandListReadsTheShippedFile) {
    TForm3 list;
    EXPECT_TRUE(shown->shown.empty());
    ASSERT_GT(list.outJvRadioGroup1->items().size(), 10);
    EXPECT_EQ(list.outJvRadioGroup1->items().size(), liste_descriptions.size());
    EXPECT_EQ(list.outJvRadioGroup1->items().first(), "startAutoPan(0.5,0,1)");
}

TEST_F(HelpWindowsTest, CommandChosenAndConfirmedOrLeftAsItWas) {
    // The second line has no bar: its command is empty and its whole text is the description. The
    // third is cut at its first bar only, which leaves "Stop|net" as the description.
    program.folder().write("commandes.txt", "gotoView(0,0,70)|Va a la vue\r\nsans barre\r\nstopAutoPan()|Stop|net\r\n");
    TForm3 list;
    ASSERT_EQ(list.outJvRadioGroup1->items(), (QStringList{"gotoView(0,0,70)", "", "stopAutoPan()"}));
    EXPECT_EQ(liste_descriptions, (QStringList{"Va a la vue", "sans barre", "Stop|net"}));

    struct Step {
        const char* what;
        int item;          // chosen in the list, -1 none
        const char* typed;  // typed into Edit1 afterwards, nullptr nothing
        bool ok;
        std::optional<QString> returned;
        const char* kept;  // commande_choisie after the show
    };
    // One window serves all the steps, so their order counts: the third expects the command
    // confirmed by the second to survive a close without Ok.
    const Step steps[] = {
        {"closed before any Ok", 0, nullptr, false, std::nullopt, ""},
        {"chosen and confirmed", 2, nullptr, true, "stopAutoPan()", "stopAutoPan()"},
        {"another chosen, closed without Ok", 0, nullptr, false, std::nullopt, "stopAutoPan()"},
        {"typed after a choice", 0, "gotoView(90,0,70)", true, "gotoView(90,0,70)", "gotoView(90,0,70)"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        desk->while_shown = [&](QWidget* w) {
            ASSERT_EQ(w, &list);
            list.show();
            list.outJvRadioGroup1->setItemIndex(s.item);
            // Typing follows the choice because the last text wins: the fourth step picks
            // gotoView(0,0,70) but returns gotoView(90,0,70).
            if (s.typed) list.Edit1->setText(QString::fromLatin1(s.typed));
            if (s.ok)
                list.Button1->click_from_code();
            else
                list.close();
        };
        EXPECT_EQ(list.choisir_commande(), s.returned);
        EXPECT_EQ(list.accepted(), s.ok);
        EXPECT_EQ(commande_choisie, QString::fromLatin1(s.kept));
        EXPECT_FALSE(list.isVisible());
    }
    // Between shows the list keeps its choice, the edit and the memo.
    EXPECT_EQ(list.outJvRadioGroup1->itemIndex(), 0);
    // The memo shows item 0 as the file gives it, not the command typed over it in the last step.
    EXPECT_EQ(list.outMemo1->lines(), (QStringList{"gotoView(0,0,70)", "Va a la vue"}));
}

TEST_F(HelpWindowsTest, MissingFilesAreSaidAndLeaveTheWindowsEmpty) {
    QFile::remove(program.path() + "commandes.txt");
    QFile::remove(program.path() + "aide.rtf");
    TForm3 list;
    TForm2 help;
    // One message per missing file, in the order the two windows were built.
    EXPECT_EQ(shown->texts("error"),
              (QStringList{QString::fromUtf8(kMessageCommandesManquantes), QString::fromUtf8(kMessageAideManquante)}));
    EXPECT_TRUE(list.outJvRadioGroup1->items().isEmpty());
    EXPECT_TRUE(help.outmemo1->document()->isEmpty());
    // Without a list, "Ok" returns what was typed.
    desk->while_shown = [&](QWidget*) {
        list.Edit1->setText("toggleHS()");
        list.Button1->click_from_code();
    };
    EXPECT_EQ(list.choisir_commande(), QString("toggleHS()"));
}

TEST_F(HelpWindowsTest, HelpShownInEitherLanguageWithItsFormats) {
    TForm2 help;
    EXPECT_TRUE(shown->shown.empty());
    // Taken once and used again after charge_aide, so the new text has to land in the same
    // document.
    const QTextDocument* doc = help.outmemo1->document();
    EXPECT_TRUE(doc->firstBlock().text().startsWith("Kalvenna"));
    EXPECT_EQ(doc->firstBlock().blockFormat().alignment(), Qt::AlignHCenter);
    EXPECT_EQ(doc->firstBlock().begin().fragment().charFormat().fontWeight(), QFont::Bold);
    EXPECT_TRUE(doc->toPlainText().contains(QString::fromUtf8("Page Zones de zoom")));
    help.charge_aide("help.rtf");
    EXPECT_TRUE(doc->toPlainText().contains("Zoom zones page"));
}

// The help opens at its beginning, the first time and after a change of language.
TEST_F(HelpWindowsTest, HelpOpensAtItsTop) {
    TForm2 help;
    for (const char* file : {"", "help.rtf"}) {
        SCOPED_TRACE(file);
        if (*file) help.charge_aide(QString::fromUtf8(file));
        help.show();
        QApplication::processEvents();
        // Without a range to scroll, the value would be 0 wherever the help had opened, and the
        // next check would prove nothing.
        ASSERT_GT(help.outmemo1->verticalScrollBar()->maximum(), 0);  // a text longer than the window
        EXPECT_EQ(help.outmemo1->verticalScrollBar()->value(), 0);
        EXPECT_EQ(help.outmemo1->textCursor().position(), 0);
        help.close();
    }
}

TEST_F(HelpWindowsTest, AboutBoxNamesTheProgram) {
    TForm5 about;
    about.show();
    EXPECT_EQ(about.Label1->text(), "Kalvenna");
    EXPECT_TRUE(about.Label1->font().bold());
    // pixelSize() is -1 for a font sized in points, so this also fixes the unit.
    EXPECT_EQ(about.Label1->font().pixelSize(), 32);
    EXPECT_FALSE(about.JvLabel1->text().isEmpty());
    EXPECT_EQ(about.CyPanel1->bevels().size(), 2);
}

}  // namespace
