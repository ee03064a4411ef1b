/*
 * Runs read_rtf on short RTF snippets and on the shipped help files, and checks the paragraphs,
 * runs and plain text it returns. Broken or unknown input is expected to give whatever text can be
 * read, with words not understood collected in unknown_words. One test carries the result on
 * through fill_document into a QTextDocument, where paragraphs become blocks and runs become
 * character formats.
 */
#include "tools/core/rtf_reader.h"

#include "platform/testsupport/test_paths.h"

#include <QFile>
#include <QTextBlock>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

// The space after \deff0 ends that control word and does not belong to the text; without it a body
// starting with a digit would change the number.
QByteArray rtf(const QByteArray& body) { return "{\\rtf1\\ansi\\ansicpg1252\\deff0 " + body + "}"; }

TEST(RtfReader, TextOfSnippets) {
    const struct {
        const char* name;
        QByteArray bytes;
        QString text;
    } cases[] = {
        {"paragraphs", rtf("un\\par deux\\par\r\ntrois"), "un\ndeux\ntrois"},
        {"hex escape", rtf("caf\\'e9"), QString::fromUtf8("café")},
        {"unicode and its fallback", rtf("caf\\u233?s"), QString::fromUtf8("cafés")},
        {"no fallback", rtf("\\uc0\\u8226 point"), QString::fromUtf8("•point")},
        {"fallback as hex escape", rtf("\\u8364\\'80!"), QString::fromUtf8("€!")},
        {"negative unicode", rtf("\\u-3913?"), QString(QChar(0xF0B7))},
        {"skipped generator and font table",
         rtf("{\\fonttbl{\\f0\\fswiss Arial;}{\\f1 Times New Roman;}}{\\colortbl ;\\red255\\green0\\blue0;}"
             "{\\*\\generator Riched20 10.0;}\\viewkind4 texte"),
         "texte"},
        {"unknown \\* destination", rtf("{\\*\\nouveau secret}vu"), "vu"},
        {"escaped braces and backslash", rtf("\\{a\\}\\\\"), "{a}\\"},
        {"unknown word ignored", rtf("a\\zzunknown12 b"), "ab"},
        {"binary data holding a brace", rtf("{\\pict\\bin3 }{x}apres"), "apres"},
        {"binary data outside a picture", rtf("a\\bin2 }{b"), "ab"},
        {"field result shown, instruction not", rtf("{\\field{\\*\\fldinst HYPERLINK x}{\\fldrslt lien}}"), "lien"},
        {"tab and line", rtf("a\\tab b\\line c"), QString("a\tb") + QChar::LineSeparator + "c"},
        {"raw 8-bit text", rtf("\xe9t\xe9"), QString::fromUtf8("été")},
        {"not RTF", "première ligne\r\nseconde", QString::fromUtf8("première ligne\nseconde")},
        {"unclosed groups", "{\\rtf1 {\\b gras", "gras"},
        {"cut after a backslash", "{\\rtf1 a\\", "a"},
        {"cut inside a hex escape: the digit is text", "{\\rtf1 a\\'e", "ae"},
    };
    for (const auto& c : cases) EXPECT_EQ(read_rtf(c.bytes).text(), c.text) << c.name;
}

TEST(RtfReader, FormatsAndAlignment) {
    // \pard resets the alignment but not the character format, so size 24 carries on into the
    // second paragraph. Italic ends with its group, and \plain resets the size to 0, meaning none
    // given.
    const RtfDocument d =
        read_rtf(rtf("\\pard\\qc\\b\\fs32 Titre\\b0\\fs24\\par\\pard a {\\i b}\\ul c\\ulnone d\\par\\qr e\\plain f"));
    // The paragraphs are indexed below, so a wrong count has to stop the test.
    ASSERT_EQ(d.paragraphs.size(), 3);
    EXPECT_EQ(d.paragraphs[0].align, RtfAlign::Center);
    EXPECT_EQ(d.paragraphs[0].runs, (QList<RtfRun>{{"Titre", true, false, false, 32}}));
    EXPECT_EQ(d.paragraphs[1].align, RtfAlign::Left);
    EXPECT_EQ(d.paragraphs[1].runs, (QList<RtfRun>{{"a ", false, false, false, 24},
                                                   {"b", false, true, false, 24},
                                                   {"c", false, false, true, 24},
                                                   {"d", false, false, false, 24}}));
    EXPECT_EQ(d.paragraphs[2].align, RtfAlign::Right);
    EXPECT_EQ(d.paragraphs[2].runs.back(), (RtfRun{"f", false, false, false, 0}));
    EXPECT_TRUE(d.unknown_words.isEmpty()) << d.unknown_words.join(' ').toStdString();

    QTextDocument doc;
    fill_document(d, doc);
    ASSERT_EQ(doc.blockCount(), 3);
    const QTextBlock title = doc.firstBlock();
    EXPECT_EQ(title.text(), "Titre");
    EXPECT_EQ(title.blockFormat().alignment(), Qt::AlignHCenter);
    EXPECT_EQ(title.begin().fragment().charFormat().fontWeight(), QFont::Bold);
    // RTF counts font sizes in half points: \fs32 becomes 16 points.
    EXPECT_EQ(title.begin().fragment().charFormat().fontPointSize(), 16.0);
}

// The help files are ours: everything in them is understood, and no table or hidden
// group leaks into the text.
TEST(RtfReader, ShippedHelpFilesReadWhole) {
    for (const char* name : {"aide.rtf", "help.rtf"}) {
        QFile f(source_dir() + "/data/" + QString::fromUtf8(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name;
        const RtfDocument d = read_rtf(f.readAll());
        // The failure text lists the words, which shows what a newly edited help file uses that
        // the reader does not know.
        EXPECT_TRUE(d.unknown_words.isEmpty()) << name << ": " << d.unknown_words.join(' ').toStdString();
        const QString text = d.text();
        // Guards the search below, which a reader returning no text at all would pass.
        EXPECT_GT(d.paragraphs.size(), 20) << name;
        // Braces and backslashes would be markup left over; "Arial;" comes from a font table and
        // "Riched" from a generator group.
        for (const char* leak : {"\\", "{", "}", "Arial;", "Riched"})
            EXPECT_FALSE(text.contains(QString::fromLatin1(leak))) << name << " shows " << leak;
    }
}

}  // namespace
