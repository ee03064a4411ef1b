/*
 * Checks the Windows-1252 conversion and the reading and writing of text files as lists of lines.
 * The file tests build on the conversion, as they expect accented text in single bytes. They work
 * in a temporary folder, and the failure cases look at what is left on disk as well as at the
 * error.
 */
#include "platform/core/errors.h"
#include "platform/core/text_lines.h"
#include "platform/testsupport/test_paths.h"
#include "platform/testsupport/file_size_limit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

TEST(Cp1252, RoundTripsEveryDefinedByteAndReplacesTheRest) {
    QByteArray all;
    // Zero is left out. The bytes that Windows-1252 leaves unassigned, such as 0x81, are in and
    // must survive too.
    for (int b = 1; b < 256; ++b) all.append(static_cast<char>(b));
    EXPECT_EQ(encode_cp1252(decode_cp1252(all)), all);
    // The literal is split because a hex escape would take the following e as another digit.
    EXPECT_EQ(encode_cp1252(QStringLiteral("Entrée €")), QByteArray("Entr\xE9" "e \x80"));
    // The emoji is two UTF-16 units but gives one question mark.
    EXPECT_EQ(encode_cp1252(QStringLiteral("ж😀")), QByteArray("??"));
}

TEST(Lines, SplitAcceptsEveryLineEnding) {
    EXPECT_EQ(split_lines("a\r\nb\nc\rd"), (QStringList{"a", "b", "c", "d"}));
    // A final line ending closes b and starts no empty line.
    EXPECT_EQ(split_lines("a\r\n\r\nb\r\n"), (QStringList{"a", "", "b"}));
    EXPECT_EQ(split_lines(""), QStringList());
}

TEST(Lines, WrittenWithCrLfAfterEveryLineAndReadBack) {
    TempFolder tmp;
    const QString p = tmp.file("a.txt");
    write_lines(p, {"nom=lac", "", "Entrée"});
    EXPECT_EQ(tmp.read("a.txt"), QByteArray("nom=lac\r\n\r\nEntr\xE9" "e\r\n"));
    EXPECT_EQ(read_lines(p), (QStringList{"nom=lac", "", "Entrée"}));
}

TEST(Lines, FailedWriteLeavesTheOldFileAndSaysWhy) {
    TempFolder tmp;
    EXPECT_THROW(read_lines(tmp.file("missing.txt")), FileError);
    EXPECT_THROW(write_lines(tmp.file("no/such/folder/a.txt"), {"x"}), FileError);
    // A folder where the file should be: nothing replaces it, and nothing is left beside it.
    tmp.write("taken/inner.txt", "old");
    EXPECT_THROW(write_lines(tmp.file("taken"), {"new"}), FileError);
    EXPECT_EQ(tmp.read("taken/inner.txt"), QByteArray("old"));
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

TEST(Lines, ShortWriteSaysTheSystemsReason) {
    TempFolder tmp;
    tmp.write("a.txt", "old\r\n");
    QString message;
    try {
        const FileSizeLimit full(4096);
        // 2000 lines of 12 bytes make 24000, well past the limit of 4096, so the write fails.
        write_lines(tmp.file("a.txt"), QStringList(2000, QStringLiteral("0123456789")));
    } catch (const FileError& e) {
        message = e.message();
    }
    EXPECT_TRUE(message.endsWith(FileSizeLimit::reason())) << message.toStdString();
    EXPECT_TRUE(message.contains(tmp.file("a.txt"))) << message.toStdString();
    EXPECT_EQ(tmp.read("a.txt"), QByteArray("old\r\n"));
}
