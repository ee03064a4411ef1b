/*
 * Runs the editor's language choice from end to end. Tests write small ini files into the program
 * folder, pick an item through choose(), then read back captions, window titles, the help text and
 * the recorded messages. Item 1 goes with English.ini and help.rtf, item 2 with deutsch.ini and
 * hilfe.rtf, item 0 with aide.rtf. The chosen file stays in the global fichier_langue, which
 * outlives a test, so the fixture empties it before building the editor and again before the base
 * teardown.
 */
#include "editor/tests/ui/editor_fixture.h"
#include "lang/ini_lang2.h"
#include "platform/ui/resize_frame.h"
#include "tools/form2.h"
#include "tools/form4.h"
#include "tools/form5.h"
#include "tools/pto_reader.h"

#include <QTextEdit>

namespace {

class LanguageTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        fichier_langue.reset();
        build();
    }
    void TearDown() override {
        fichier_langue.reset();
        EditorTest::TearDown();
    }
    // The tests check captions on the line after this call, so the list's change handler has to
    // run inside setItemIndex.
    void choose(int item) { f().langue->setItemIndex(item); }
};

TEST_F(LanguageTest, ChoiceAppliesItsFileToTheWindowsAndReloadsTheHelp) {
    // The test shows neither window, so their new titles have to come from the choice itself and
    // not from being shown.
    SideWindow<TForm2> help(Form2);
    SideWindow<TForm4> picture_editor(Form4);
    program.folder().write("English.ini", "[Form1]\nForm1.button20.Caption=Locked\n"
                                          "[Form2]\nForm2.Caption=Help\n"
                                          "[Form4]\nForm4.Caption=Picture editor\n");
    program.folder().write("help.rtf", "{\\rtf1 English help}");
    choose(1);
    EXPECT_EQ(f().button20->text(), "Locked");
    EXPECT_EQ(help->windowTitle(), "Help");
    EXPECT_EQ(picture_editor->windowTitle(), "Picture editor");
    EXPECT_TRUE(help->outmemo1->toPlainText().contains("English help"));
    EXPECT_TRUE(dlg->shown.empty());
}

TEST_F(LanguageTest, MissingFileKeepsTheTextsAndWindowsShownLaterKeepThem) {
    SideWindow<TForm4> picture_editor(Form4);
    program.folder().write("English.ini", "[Form1]\nForm1.button20.Caption=Locked\n"
                                          "[Form4]\nForm4.Caption=Picture editor\n");
    choose(1);
    ASSERT_TRUE(fichier_langue);
    // This title marks the window: had showing it applied the English file again, "Picture editor"
    // would replace "designed".
    picture_editor->setWindowTitle("designed");
    QFile::remove(program.path() + "deutsch.ini");
    choose(2);
    EXPECT_FALSE(fichier_langue);
    EXPECT_EQ(f().button20->text(), "Locked");
    picture_editor->show();
    EXPECT_EQ(picture_editor->windowTitle(), "designed");
    picture_editor->close();
    EXPECT_TRUE(dlg->shown.empty());
}

TEST_F(LanguageTest, MissingHelpTextIsReportedAndTheFileStillApplied) {
    SideWindow<TForm2> help(Form2);
    QFile::remove(program.path() + "help.rtf");
    QFile::remove(program.path() + "aide.rtf");
    QFile::remove(program.path() + "hilfe.rtf");
    const QString before = help->outmemo1->toPlainText();
    choose(1);
    choose(2);
    choose(0);
    // One message for each choice, in the order 1, 2, 0, each in the language just chosen.
    EXPECT_EQ(dlg->texts("error"), QStringList({"the file help.rtf is missing", "Die Datei hilfe.rtf fehlt",
                                                "Le fichier aide.rtf est manquant"}));
    EXPECT_EQ(help->outmemo1->toPlainText(), before);
}

TEST_F(LanguageTest, SideWindowsApplyTheChosenFileWhenShown) {
    program.folder().write("English.ini", "[Form4]\nForm4.Caption=Picture editor\n"
                                          "[Form5]\nForm5.Caption=About\n"
                                          "[pto_reader]\npto_reader.Button2.Caption=Close\n");
    choose(1);
    SideWindow<TForm4> picture_editor(Form4);
    SideWindow<TForm5> about(Form5);
    SideWindow<Tpto_reader> reader(pto_reader);
    EXPECT_NE(about->windowTitle(), "About");
    picture_editor->show();
    about->show();
    reader->show();
    EXPECT_EQ(picture_editor->windowTitle(), "Picture editor");
    EXPECT_EQ(about->windowTitle(), "About");
    EXPECT_EQ(reader->Button2->text(), "Close");
    picture_editor->close();
    about->close();
    reader->close();
}

TEST_F(LanguageTest, LayoutModePutsTheFrameOnTheChoiceInstead) {
    program.folder().write("English.ini", "[Form1]\nForm1.button20.Caption=Locked\n");
    f().Button20Click(f().button20);
    // Read after the unlock, because Button20Click rewrites this caption itself.
    const QString caption = f().button20->text();
    choose(1);
    EXPECT_EQ(f().cyResizer2->control(), f().langue);
    EXPECT_EQ(f().langue->itemIndex(), 1);
    EXPECT_EQ(f().button20->text(), caption);
    EXPECT_FALSE(fichier_langue);
}

}  // namespace
