#include "lang/ini_lang2.h"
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

    TestWindow() : Form(QStringLiteral("Fiche")) {
        setWindowTitle(QStringLiteral("Titre"));
        Label1->setText(QStringLiteral("Étiquette"));
        Button1->setText(QStringLiteral("Bouton"));
        Edit1->setText(QStringLiteral("texte"));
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

IniFile lang(const QByteArray& body) { return IniFile::parse_utf8("[Fiche]\n" + body); }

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
    EXPECT_EQ(w.Edit1->text(), "keep||bars");
    EXPECT_EQ(w.edit_changes, 1);  // the edit's change handler runs, as typing would
    EXPECT_EQ(w.RadioGroup1->title(), "Group");
    EXPECT_EQ(w.RadioGroup1->items(), QStringList({"yes", "no"}));
    EXPECT_EQ(w.RadioGroup1->itemIndex(), 1);
    EXPECT_EQ(w.ComboBox1->itemText(0), "c0");
    EXPECT_EQ(w.ComboBox1->itemText(1), "C1");
    EXPECT_EQ(w.ListBox1->item(0)->text(), "L0");
    EXPECT_EQ(w.LabeledEdit1->EditLabel()->text(), "Name");
    EXPECT_EQ(w.ListView1->headerItem()->text(0), "Latitude");  // an empty value keeps the caption
    EXPECT_EQ(w.ListView1->headerItem()->text(1), "Länge");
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
    EXPECT_EQ(w.edit_changes, 0);
    EXPECT_EQ(w.RadioGroup1->items(), QStringList({"oui", "non"}));
    EXPECT_FALSE(has_dynamic_property(w));
}

TEST(ApplyLanguage, EditLabelKeyOnAPlainComponentIsSkippedAndTheRestGoesOn) {
    TestWindow first, second;
    second.setObjectName(QStringLiteral("Autre"));
    const IniFile file = IniFile::parse_utf8("[Fiche]\n"
                                             "Fiche.Label1.EditLabel.Caption=bad\n"
                                             "Fiche.Button1.Caption=Button\n"
                                             "[Autre]\n"
                                             "Autre.Button1.Caption=Other\n");
    traduit_fiches({&first, &second}, file);
    EXPECT_EQ(first.Label1->text(), "Étiquette");
    EXPECT_EQ(first.Button1->text(), "Button");
    EXPECT_EQ(second.Button1->text(), "Other");
}

TEST(ApplyLanguage, PageCaptionGoesToItsTab) {
    Form w(QStringLiteral("Fiche"));
    auto* pages = w.make<PageControl>(QStringLiteral("PageControl1"), &w);
    auto* page = w.make<TabSheet>(QStringLiteral("TabSheet1"), nullptr);
    pages->addPage(page, QStringLiteral("Page"));
    traduit_fiches({&w}, lang("Fiche.TabSheet1.Caption=Sheet\n"));
    EXPECT_EQ(page->caption(), "Sheet");
    EXPECT_EQ(pages->tabText(0), "Sheet");
}

TEST(ApplyLanguage, OpensOnlyAnExistingFileOfTheProgramFolder) {
    ProgramFolderCopy program;
    program.folder().write(QStringLiteral("essai.ini"), "\xEF\xBB\xBF[Fiche]\r\nFiche.Caption=From file\r\n");
    const LanguageFile f = ouvre_fichier_langue(QStringLiteral("essai.ini"));
    ASSERT_TRUE(f);
    EXPECT_EQ(f->readString("fiche", "FICHE.caption"), "From file");
    EXPECT_FALSE(ouvre_fichier_langue(QStringLiteral("absent.ini")));
}

}  // namespace
