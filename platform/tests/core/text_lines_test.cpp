#include "platform/core/errors.h"
#include "platform/core/text_lines.h"
#include "platform/testsupport/test_paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/resource.h>

TEST(Cp1252, RoundTripsEveryDefinedByteAndReplacesTheRest) {
    QByteArray all;
    for (int b = 1; b < 256; ++b) all.append(static_cast<char>(b));
    EXPECT_EQ(encode_cp1252(decode_cp1252(all)), all);
    EXPECT_EQ(encode_cp1252(QStringLiteral("Entrée €")), QByteArray("Entr\xE9" "e \x80"));
    EXPECT_EQ(encode_cp1252(QStringLiteral("ж😀")), QByteArray("??"));
}

TEST(Lines, SplitAcceptsEveryLineEnding) {
    EXPECT_EQ(split_lines("a\r\nb\nc\rd"), (QStringList{"a", "b", "c", "d"}));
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

// A file size limit stands in for a full disk: the first write is cut short and the next
// one fails with the system's reason, which the message must carry.
TEST(Lines, ShortWriteSaysTheSystemsReason) {
    TempFolder tmp;
    tmp.write("a.txt", "old\r\n");
    const QStringList lines(2000, QStringLiteral("0123456789"));
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    QString message;
    try {
        write_lines(tmp.file("a.txt"), lines);
    } catch (const FileError& e) {
        message = e.message();
    }
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, old_handler);
    EXPECT_TRUE(message.endsWith(QString::fromLocal8Bit(std::strerror(EFBIG)))) << message.toStdString();
    EXPECT_TRUE(message.contains(tmp.file("a.txt"))) << message.toStdString();
    EXPECT_EQ(tmp.read("a.txt"), QByteArray("old\r\n"));
}
