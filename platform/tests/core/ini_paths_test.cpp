#include "platform/core/ini_file.h"
#include "platform/core/paths.h"
#include "platform/testsupport/test_paths.h"

#include <gtest/gtest.h>

TEST(Ini, LookupIgnoresCaseKeepsOrderAndValuesVerbatim) {
    IniFile ini = IniFile::parse({"[Form1]", "Edit4_Text=/home/a b/c=d", "chk1_Checked=true", "[Other]", "k= x "});
    EXPECT_EQ(ini.readString("form1", "EDIT4_text"), "/home/a b/c=d");
    EXPECT_TRUE(ini.readBool("FORM1", "chk1_checked", false));
    EXPECT_EQ(ini.readString("other", "k"), " x ");
    ini.writeBool("Form1", "CheckBox8_Checked", false);
    ini.writeString("FORM1", "edit4_text", "/x");
    EXPECT_EQ(ini.toLines(), (QStringList{"[Form1]", "Edit4_Text=/x", "chk1_Checked=true", "CheckBox8_Checked=False",
                                         "", "[Other]", "k= x ", ""}));
}

TEST(Ini, BooleansAcceptTheUsualWordsOnly) {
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
    EXPECT_TRUE(IniFile::load(tmp.file("none.ini")).sections().isEmpty());
}

TEST(Paths, JoinAndParts) {
    EXPECT_EQ(join_path("/tours/lac", "panorama"), "/tours/lac/panorama");
    EXPECT_EQ(join_path("/tours/lac/", "\\panorama"), "/tours/lac/panorama");
    EXPECT_EQ(join_path("/", "a"), "/a");
    EXPECT_EQ(join_path("/t", "panorama", "x.jpg"), "/t/panorama/x.jpg");
    EXPECT_EQ(file_name_part("C:\\tours\\lac.jpg"), "lac.jpg");
    EXPECT_EQ(file_name_part("/a/b/lac.jpg"), "lac.jpg");
    EXPECT_EQ(file_name_part("lac.jpg"), "lac.jpg");
    EXPECT_EQ(folder_part("/a/b/lac.jpg"), "/a/b/");
    EXPECT_EQ(suffix_lower("/a.b/LAC.JPG"), "jpg");
    EXPECT_EQ(suffix_lower("/a.b/lac"), "");
}
