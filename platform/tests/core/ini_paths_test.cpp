/*
 * Exercises IniFile on lines given in memory and on a saved file, then the path helpers on plain
 * strings. The ini tests mix reads, writes and deletions on one object, since each change must
 * leave later lookups and the order of keys and sections right.
 */
#include "platform/core/ini_file.h"
#include "platform/core/paths.h"
#include "platform/testsupport/test_paths.h"

#include <gtest/gtest.h>

TEST(Ini, LookupIgnoresCaseKeepsOrderAndValuesVerbatim) {
    // The first value contains "=" itself, so only the first one on the line may separate key from
    // value.
    IniFile ini = IniFile::parse({"[Form1]", "Edit4_Text=/home/a b/c=d", "chk1_Checked=true", "[Other]", "k= x "});
    EXPECT_EQ(ini.readString("form1", "EDIT4_text"), "/home/a b/c=d");
    EXPECT_TRUE(ini.readBool("FORM1", "chk1_checked", false));
    EXPECT_EQ(ini.readString("other", "k"), " x ");
    ini.writeBool("Form1", "CheckBox8_Checked", false);
    ini.writeString("FORM1", "edit4_text", "/x");
    // A changed key keeps its place and spelling, a new one goes to the end of its section, and a
    // blank line follows each section.
    EXPECT_EQ(ini.toLines(), (QStringList{"[Form1]", "Edit4_Text=/x", "chk1_Checked=true", "CheckBox8_Checked=False",
                                         "", "[Other]", "k= x ", ""}));
}

// Lookups go through an index: what deletion and erasure shift must still be found, in order.
TEST(Ini, DeletionAndErasureKeepTheRestFindableInOrder) {
    // Key k2 and section B both occur twice, in different case. Each is listed once, under its
    // first spelling, and the later value of k2 is the one read.
    IniFile ini = IniFile::parse({"[A]", "k1=1", "K2=2", "k3=3", "k2=two", "[B]", "x=1", "[C]", "y=1", "[b]", "z=2"});
    EXPECT_EQ(ini.keys("a"), (QStringList{"k1", "K2", "k3"}));
    EXPECT_EQ(ini.readString("A", "k2"), "two");
    ini.deleteKey("a", "K1");
    EXPECT_EQ(ini.readString("A", "k3"), "3");
    // A deleted key has lost its place: written again, it comes last.
    ini.writeString("A", "K1", "again");
    EXPECT_EQ(ini.keys("A"), (QStringList{"K2", "k3", "K1"}));
    EXPECT_EQ(ini.sections(), (QStringList{"A", "B", "C"}));
    ini.eraseSection("b");
    EXPECT_FALSE(ini.hasSection("B"));
    // C stood after the erased section, so this fails if the index still holds its old position.
    EXPECT_EQ(ini.readString("c", "Y"), "1");
    ini.writeString("B", "x", "new");
    EXPECT_EQ(ini.sections(), (QStringList{"A", "C", "B"}));
    EXPECT_EQ(ini.keys("B"), QStringList{"x"});
}

TEST(Ini, IntegersBeyondThirtyTwoBitsGiveTheDefault) {
    // 4294967297 is 2^32 + 1: cut to 32 bits it would read as 1 instead of giving the default 7.
    // The "$" prefix marks hexadecimal, so $10 is 16.
    IniFile ini = IniFile::parse({"[s]", "min=-9223372036854775808", "wide=4294967297", "ok=-2147483648", "hex=$10"});
    EXPECT_EQ(ini.readInteger("s", "min", 7), 7);
    EXPECT_EQ(ini.readInteger("s", "wide", 7), 7);
    EXPECT_EQ(ini.readInteger("s", "ok", 7), -2147483648LL);
    EXPECT_EQ(ini.readInteger("s", "hex", 7), 16);
}

TEST(Ini, BooleansAcceptTheUsualWordsOnly) {
    // For the accepted words the default passed is the opposite of the expected result, so falling
    // back to it would fail the test. "maybe" is no such word and gives the default.
    IniFile ini = IniFile::parse({"[s]", "a=YES", "b=y", "c=False", "d=n", "e=maybe", "f=No"});
    EXPECT_TRUE(ini.readBool("s", "a", false));
    EXPECT_TRUE(ini.readBool("s", "b", false));
    EXPECT_FALSE(ini.readBool("s", "c", true));
    EXPECT_FALSE(ini.readBool("s", "d", true));
    EXPECT_TRUE(ini.readBool("s", "e", true));
    EXPECT_FALSE(ini.readBool("s", "f", true));
    EXPECT_FALSE(ini.readBool("s", "missing", false));
}

TEST(Ini, SavesAndLoadsUtf8) {
    TempFolder tmp;
    IniFile ini;
    ini.writeString("Form1", "Edit4_Text", "/home/éric/tours");
    ini.writeInteger("Form1", "Edit7_Text", 600);
    ini.save(tmp.file("p.ini"));
    const IniFile back = IniFile::load(tmp.file("p.ini"));
    EXPECT_EQ(back.readString("Form1", "Edit4_Text"), "/home/éric/tours");
    EXPECT_EQ(back.readInteger("Form1", "Edit7_Text", 0), 600);
    // A file that does not exist loads as an empty ini, without an exception.
    EXPECT_TRUE(IniFile::load(tmp.file("none.ini")).sections().isEmpty());
}

TEST(Paths, JoinAndParts) {
    EXPECT_EQ(join_path("/tours/lac", "panorama"), "/tours/lac/panorama");
    // The slash ending one part and the backslash starting the next become a single separator.
    EXPECT_EQ(join_path("/tours/lac/", "\\panorama"), "/tours/lac/panorama");
    EXPECT_EQ(join_path("/", "a"), "/a");
    EXPECT_EQ(join_path("/t", "panorama", "x.jpg"), "/t/panorama/x.jpg");
    EXPECT_EQ(file_name_part("C:\\tours\\lac.jpg"), "lac.jpg");
    EXPECT_EQ(file_name_part("/a/b/lac.jpg"), "lac.jpg");
    EXPECT_EQ(file_name_part("lac.jpg"), "lac.jpg");
    EXPECT_EQ(folder_part("/a/b/lac.jpg"), "/a/b/");
    // The dot in the folder name must not be taken for the start of a suffix, which the next check
    // shows with a name that has none.
    EXPECT_EQ(suffix_lower("/a.b/LAC.JPG"), "jpg");
    EXPECT_EQ(suffix_lower("/a.b/lac"), "");
}
