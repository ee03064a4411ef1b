/*
 * Feeds small .pto files to the reader window and checks the panorama's extent, which it takes
 * from the v value of the p line. After each click on Button1 three outputs have to agree: Label4
 * holds the number, the global pto_lu tells whether there is one, and Memo1 shows the lines of the
 * file. A file that is read but gives no usable extent clears the former result, while a cancelled
 * dialog or an unreadable file leaves it.
 */
#include "tools/pto_reader.h"

#include "platform/testsupport/scripted_dialogs.h"
#include "platform/testsupport/test_paths.h"

#include <gtest/gtest.h>

namespace {

class PtoReaderTest : public testing::Test {
protected:
    void open(const QString& name, const QByteArray& bytes) {
        files.write(name, bytes);
        shown->files.push_back(files.file(name));
        reader.Button1->click_from_code();
    }
    ScopedDialogs shown;
    TempFolder files;
    Tpto_reader reader;
};

TEST_F(PtoReaderTest, ExtentReadIntoLabel4AndEachShowStartsEmpty) {
    reader.show();
    // The "#v2" line also holds a v with a number; the 90 shows that the extent came from the p
    // line.
    open("a.pto", "# hugin\n#v2\np f2 w3000 h1500 v90 E0\n");
    EXPECT_EQ(reader.Label4->text(), "90");
    EXPECT_TRUE(pto_lu);
    EXPECT_EQ(reader.Memo1->lines().size(), 3);

    // Cancelling keeps what the last file gave.
    shown->files.push_back(std::nullopt);
    reader.Button1->click_from_code();
    EXPECT_EQ(reader.Label4->text(), "90");
    EXPECT_TRUE(pto_lu);

    reader.Button2->click_from_code();
    reader.show();
    EXPECT_FALSE(pto_lu);
    EXPECT_TRUE(reader.Label4->text().isEmpty());
    EXPECT_TRUE(reader.Memo1->lines().isEmpty());
    EXPECT_TRUE(shown->texts("information").isEmpty());
}

// Text that is no number was reported as a success, and the editor then took a wrong extent.
TEST_F(PtoReaderTest, AFileWithoutANumberSaysSoAndReportsNothing) {
    reader.show();
    // A good file comes first, so that the second one has a result to clear.
    open("a.pto", "p f2 v360\n");
    open("b.pto", "p f2 w3000\n");
    EXPECT_FALSE(pto_lu);
    EXPECT_TRUE(reader.Label4->text().isEmpty());
    EXPECT_EQ(reader.Memo1->lines(), QStringList{"p f2 w3000"});
    EXPECT_EQ(shown->texts("information"), QStringList{QString::fromUtf8(kMessagePasDEtendue)});
}

TEST_F(PtoReaderTest, AnExtentPast360IsRefusedWithItsNumber) {
    reader.show();
    open("a.pto", "p f2 v360\n");
    open("b.pto", "# hugin\np f2 w3000 v1000 E0\n");
    EXPECT_FALSE(pto_lu);
    EXPECT_TRUE(reader.Label4->text().isEmpty());
    EXPECT_EQ(shown->texts("information"),
              QStringList{QString::fromUtf8("Ce fichier ne donne pas l'étendue du panorama : « v1000 » est hors des "
                                            "limites 1 à 360 degrés.")});
}

TEST_F(PtoReaderTest, AnUnreadableFileKeepsTheLastResult) {
    reader.show();
    open("a.pto", "p f2 v180\n");
    // Queued by hand, since open() would create the file.
    shown->files.push_back(files.file("missing.pto"));
    reader.Button1->click_from_code();
    EXPECT_EQ(reader.Label4->text(), "180");
    EXPECT_TRUE(pto_lu);
    EXPECT_EQ(shown->texts("error").size(), 1);
}

}  // namespace
