/*
 * Runs the language pass on real Qt widgets and checks which texts change and which stay. All but
 * the file-opening test build a form, parse keys held in a string, hand both to traduit_fiches and
 * read the widgets back. The last test also sets the shared fichier_langue, which show_run_text
 * consults at the moment it is called, and resets it at both ends so that no loaded language leaks
 * into other tests.
 */
#include "lang/ini_lang2.h"
#include "lang/run_text.h"
#include "platform/testsupport/test_paths.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"

#include <QComboBox>
#include <QListWidget>
#include <QToolTip>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// A small window with one component of each translated kind.
struct TestWindow : Form {
    // The quoted name is what a key's middle part refers to: Fiche.Label1.Caption reaches the
    // component named "Label1". These initialisers run after the Form base is built and before the
    // constructor's body, so the body can already fill the components.
    Label* Label1 = make<Label>(QStringLiteral("Label1"), this);
    Button* Button1 = make<Button>(QStringLiteral("Button1"), this);
    Edit* Edit1 = make<Edit>(QStringLiteral("Edit1"), this);
    Memo* Memo1 = make<Memo>(QStringLiteral("Memo1"), this);
    RadioGroup* RadioGroup1 = make<RadioGroup>(QStringLiteral("RadioGroup1"), this);
    QComboBox* ComboBox1 = make<QComboBox>(QStringLiteral("ComboBox1"), this);
    QListWidget* ListBox1 = make<QListWidget>(QStringLiteral("ListBox1"), this);
    LabeledEdit* LabeledEdit1 = make<LabeledEdit>(QStringLiteral("LabeledEdit1"), this);
    QTreeWidget* ListView1 = make<QTreeWidget>(QStringLiteral("ListView1"), this);
    int edit_changes = 0;

    // "Fiche" serves twice in the keys, as the section name and as each key's first part. The
    // starting texts are French and differ from the translations in the tests, so a kept text can
    // be told from a replaced one.
    TestWindow() : Form(QStringLiteral("Fiche")) {
        setWindowTitle(QStringLiteral("Titre"));
        Label1->setText(QStringLiteral("Étiquette"));
        Button1->setText(QStringLiteral("Bouton"));
        Edit1->setText(QStringLiteral("texte"));
        // Installed after the first text is set, so edit_changes is still 0 when construction ends
        // and counts later changes alone.
        Edit1->onChange = [this] { ++edit_changes; };
        Memo1->setLines({QStringLiteral("un"), QStringLiteral("deux"), QStringLiteral("trois")});
        RadioGroup1->setItems({QStringLiteral("oui"), QStringLiteral("non")});
        RadioGroup1->setItemIndex(1);
        ComboBox1->addItems({QStringLiteral("c0"), QStringLiteral("c1")});
        ListBox1->addItems({QStringLiteral("l0"), QStringLiteral("l1")});
        LabeledEdit1->EditLabel()->setText(QStringLiteral("Nom"));
        ListView1->setHeaderLabels({QStringLiteral("Latitude"), QStringLiteral("Longitude")});
    }
};

// The section header is put in front, so a body holds bare keys of one form; a test with two
// sections calls parse_utf8 itself.
IniFile lang(const QByteArray& body) { return IniFile::parse_utf8("[Fiche]\n" + body); }

// Qt's setProperty does not fail on a property that the class lacks: it adds a dynamic one to the
// object. Finding one on the form or a component therefore shows that a key was applied where it
// has no meaning.
bool has_dynamic_property(const TestWindow& w) {
    if (!w.dynamicPropertyNames().isEmpty()) return true;
    for (QObject* c : w.components())
        if (!c->dynamicPropertyNames().isEmpty()) return true;
    return false;
}

TEST(ApplyLanguage, SetsEachKindOfText) {
    TestWindow w;
    traduit_fiches({&w},
                   lang("Fiche.Caption=Title\n"
                        "Fiche.Label1.Caption=two||words\n"
                        "Fiche.Label1.Hint=a||hint\n"
                        "Fiche.Button1.Caption=Button\n"
                        "Fiche.Edit1.Text=keep||bars\n"
                        "Fiche.RadioGroup1.Caption=Group\n"
                        "Fiche.RadioGroup1.items[0]=yes\n"
                        "Fiche.RadioGroup1.items[1]=no\n"
                        "Fiche.ComboBox1.items[1]=C1\n"
                        "Fiche.ListBox1.items[0]=L0\n"
                        "Fiche.LabeledEdit1.EditLabel.Caption=Name\n"
                        "Fiche.ListView1.columns[0]=\n"
                        "Fiche.ListView1.columns[1]=Länge\n"
                        "Fiche.ListView1.columns[2]=none\n"));
    EXPECT_EQ(w.windowTitle(), "Title");
    EXPECT_EQ(w.Label1->text(), "two\nwords");
    EXPECT_EQ(w.Label1->toolTip(), "a\nhint");
    EXPECT_EQ(w.Button1->text(), "Button");
    // The "||" that became a line break in the caption and the hint above stays as it is in an
    // edit's text.
    EXPECT_EQ(w.Edit1->text(), "keep||bars");
    EXPECT_EQ(w.edit_changes, 1);  // the edit's change handler runs, as typing would
    EXPECT_EQ(w.RadioGroup1->title(), "Group");
    EXPECT_EQ(w.RadioGroup1->items(), QStringList({"yes", "no"}));
    // Item 1 was chosen before the pass, and rewriting both item texts must not lose that choice.
    EXPECT_EQ(w.RadioGroup1->itemIndex(), 1);
    // Only items[1] has a key for this box, so item 0 keeps its text.
    EXPECT_EQ(w.ComboBox1->itemText(0), "c0");
    EXPECT_EQ(w.ComboBox1->itemText(1), "C1");
    EXPECT_EQ(w.ListBox1->item(0)->text(), "L0");
    EXPECT_EQ(w.LabeledEdit1->EditLabel()->text(), "Name");
    EXPECT_EQ(w.ListView1->headerItem()->text(0), "Latitude");  // an empty value keeps the caption
    EXPECT_EQ(w.ListView1->headerItem()->text(1), "Länge");
    // The key for columns[2] lies past the two columns and must not add a third.
    EXPECT_EQ(w.ListView1->columnCount(), 2);
    EXPECT_FALSE(has_dynamic_property(w));
}

TEST(ApplyLanguage, MemoLinesKeptReplacedOrEmptied) {
    TestWindow w;
    traduit_fiches({&w}, lang("Fiche.Memo1.lines[0]=one\n"
                              "Fiche.Memo1.lines[1]=fsdef\n"
                              "Fiche.Memo1.lines[2]=\n"
                              "Fiche.Memo1.lines[5]=never\n"));
    EXPECT_EQ(w.Memo1->lines(), QStringList({"one", "deux", ""}));

    TestWindow bad;
    // The byte C3 opens a two-byte UTF-8 sequence, but 28 is not a continuation byte, so both
    // values are malformed.
    traduit_fiches({&bad}, lang("Fiche.Memo1.lines[1]=\xC3\x28\n"
                                "Fiche.Label1.Caption=\xC3\x28\n"));
    EXPECT_EQ(bad.Memo1->lines(), QStringList({"un", "", "trois"}));  // malformed: emptied
    EXPECT_EQ(bad.Label1->text(), "Étiquette");                        // malformed: skipped
}

TEST(ApplyLanguage, EmptyValuesAndMissingPropertiesChangeNothing) {
    TestWindow w;
    traduit_fiches({&w}, lang("Fiche.Caption=\n"
                              "Fiche.Label1.Caption=\n"
                              "Fiche.Edit1.Text=\n"
                              "Fiche.Edit1.Caption=no caption\n"
                              "Fiche.Label1.Text=no text\n"
                              "Fiche.RadioGroup1.items[0]=\n"
                              "Fiche.Nobody.Caption=x\n"));
    EXPECT_EQ(w.windowTitle(), "Titre");
    EXPECT_EQ(w.Label1->text(), "Étiquette");
    EXPECT_EQ(w.Edit1->text(), "texte");
    // Comparing the text alone would miss a rewrite with the same text; the count shows that the
    // handler did not run either.
    EXPECT_EQ(w.edit_changes, 0);
    EXPECT_EQ(w.RadioGroup1->items(), QStringList({"oui", "non"}));
    // Edit1 has no Caption and Label1 no Text, so applying those two keys blindly would have left
    // dynamic properties behind.
    EXPECT_FALSE(has_dynamic_property(w));
}

TEST(ApplyLanguage, EditLabelKeyOnAPlainComponentIsSkippedAndTheRestGoesOn) {
    TestWindow first, second;
    // Both forms have the same class, so the object name is what leads the second one to the
    // [Autre] section.
    second.setObjectName(QStringLiteral("Autre"));
    const IniFile file = IniFile::parse_utf8("[Fiche]\n"
                                             "Fiche.Label1.EditLabel.Caption=bad\n"
                                             "Fiche.Button1.Caption=Button\n"
                                             "[Autre]\n"
                                             "Autre.Button1.Caption=Other\n");
    traduit_fiches({&first, &second}, file);
    EXPECT_EQ(first.Label1->text(), "Étiquette");
    // This key follows the bad one in the file, and the second form comes later in the list: both
    // must still be handled after the skipped key.
    EXPECT_EQ(first.Button1->text(), "Button");
    EXPECT_EQ(second.Button1->text(), "Other");
}

TEST(ApplyLanguage, PageCaptionGoesToItsTab) {
    Form w(QStringLiteral("Fiche"));
    auto* pages = w.make<PageControl>(QStringLiteral("PageControl1"), &w);
    // The page is made without a parent and gets its tab from addPage. The translation must then
    // show both in the page's caption and on the tab.
    auto* page = w.make<TabSheet>(QStringLiteral("TabSheet1"), nullptr);
    pages->addPage(page, QStringLiteral("Page"));
    traduit_fiches({&w}, lang("Fiche.TabSheet1.Caption=Sheet\n"));
    EXPECT_EQ(page->caption(), "Sheet");
    EXPECT_EQ(pages->tabText(0), "Sheet");
}

TEST(ApplyLanguage, OpensOnlyAnExistingFileOfTheProgramFolder) {
    ProgramFolderCopy program;
    // The content starts with a UTF-8 byte order mark and ends its lines with CR LF; neither may
    // end up in the section name or the value. The lookup below also uses other letter cases than
    // the file.
    program.folder().write(QStringLiteral("essai.ini"), "\xEF\xBB\xBF[Fiche]\r\nFiche.Caption=From file\r\n");
    const LanguageFile f = ouvre_fichier_langue(QStringLiteral("essai.ini"));
    ASSERT_TRUE(f);
    EXPECT_EQ(f->readString("fiche", "FICHE.caption"), "From file");
    EXPECT_FALSE(ouvre_fichier_langue(QStringLiteral("absent.ini")));
}

// Texts that code puts on components: the fixed part in the language in use, French
// without a file or key, and the same text and value again after a language choice.
TEST(ApplyLanguage, TextsThatCodePutsFollowTheLanguage) {
    // A text put by code has its own key, the property's key plus the text's name, as in
    // Caption.size, and %1 marks where the value goes.
    const IniFile english = lang("Fiche.Label1.Caption=Label\n"
                                 "Fiche.Label1.Caption.size=Width: %1 pixels\n"
                                 "Fiche.Label1.Hint.size=Width||%1\n"
                                 "Fiche.Button1.Caption=Button\n"
                                 "Fiche.Button1.Caption.on=Switch off\n");
    const IniFile german = lang("Fiche.Label1.Caption=Beschriftung\n"
                                "Fiche.Label1.Caption.size=Breite: %1 Pixel\n"
                                "Fiche.Button1.Caption=Knopf\n");
    TestWindow w;
    // With no language loaded, the French text given in the call is what appears.
    fichier_langue.reset();
    show_run_text(w.Label1, {QStringLiteral("size"), QStringLiteral("Largeur : %1"), QStringLiteral("640")});
    show_run_text(w.Button1, {QStringLiteral("on"), QStringLiteral("Désactiver")});
    EXPECT_EQ(w.Label1->text(), "Largeur : 640");
    EXPECT_EQ(w.Button1->text(), "Désactiver");

    // The file is passed in directly while fichier_langue is still empty. The value 640 given
    // earlier must have been kept to fill the new pattern.
    traduit_fiches({&w}, english);
    EXPECT_EQ(w.Label1->text(), "Width: 640 pixels");
    EXPECT_EQ(w.Button1->text(), "Switch off");
    traduit_fiches({&w}, german);  // no key for the button's text: the French one
    EXPECT_EQ(w.Label1->text(), "Breite: 640 Pixel");
    EXPECT_EQ(w.Button1->text(), "Désactiver");

    // From here show_run_text finds the English file by itself, without a new pass.
    fichier_langue = std::make_shared<const IniFile>(english);
    show_run_text(w.Label1, {QStringLiteral("size"), QStringLiteral("Largeur : %1"), QStringLiteral("%1 & 80")},
                  QStringLiteral("Hint"));
    EXPECT_EQ(w.Label1->toolTip(), "Width\n%1 & 80");  // the value is put in once, as it is
    // The component's own text again: the language choice applies its own key.
    show_run_text(w.Label1, {QString(), QStringLiteral("Étiquette")});
    // The English file is in use, so its plain Caption key already wins over the French text
    // passed in.
    EXPECT_EQ(w.Label1->text(), "Label");
    traduit_fiches({&w}, german);
    EXPECT_EQ(w.Label1->text(), "Beschriftung");
    EXPECT_EQ(w.Label1->toolTip(), "Largeur : %1 & 80");  // no German key: the French text

    // A value reads the same in every language; a text that code has since replaced by
    // other means is the component's own again.
    show_run_value(w.Label1, QStringLiteral("bouton3"));
    // This goes round show_run_text, so the pass below must take the plain Caption key, "Button",
    // and not the "Switch off" of Caption.on.
    w.Button1->setText(QStringLiteral("autre"));
    traduit_fiches({&w}, english);
    EXPECT_EQ(w.Label1->text(), "bouton3");
    EXPECT_EQ(w.Button1->text(), "Button");
    fichier_langue.reset();
}

}  // namespace
