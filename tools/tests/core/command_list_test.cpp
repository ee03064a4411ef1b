/*
 * Checks how read_commands splits bytes into commands and descriptions, on small made-up inputs
 * and on the command file kept in the source tree.
 */
#include "tools/core/command_list.h"

#include "platform/testsupport/test_paths.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// The first bar splits a line, later ones belong to the description, and a line without a bar is
// all description. An empty line between others keeps its entry, so positions still match lines,
// while the final line end adds none.
TEST(CommandList, LinesToCommandsAndDescriptions) {
    const struct {
        const char* name;
        QByteArray bytes;
        QList<ViewerCommand> commands;
    } cases[] = {
        {"command and description", "a|b", {{"a", "b"}}},
        {"no bar", "a", {{"", "a"}}},
        {"two bars", "a|b|c", {{"a", "b|c"}}},
        {"empty file", "", {}},
        {"empty line kept in order", "a|1\r\n\r\nb|2\r\n", {{"a", "1"}, {"", ""}, {"b", "2"}}},
        {"CR LF and LF", "a|1\r\nb|2\nc|3", {{"a", "1"}, {"b", "2"}, {"c", "3"}}},
        {"Windows-1252", "zoom|agrandit l'\xe9" "cran", {{"zoom", QString::fromUtf8("agrandit l'écran")}}},
    };
    for (const auto& c : cases) EXPECT_EQ(read_commands(c.bytes), c.commands) << c.name;
}

TEST(CommandList, ShippedFileListsCommandsWithDescriptions) {
    QFile f(source_dir() + "/data/commandes.txt");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<ViewerCommand> commands = read_commands(f.readAll());
    // Guards the loop below, which would check nothing on an empty list.
    ASSERT_GT(commands.size(), 10);
    for (const ViewerCommand& c : commands) {
        EXPECT_FALSE(c.command.isEmpty()) << c.description.toStdString();
        EXPECT_FALSE(c.description.isEmpty()) << c.command.toStdString();
        // The editor puts the command after "ptviewer:"; it must not carry it twice.
        EXPECT_FALSE(c.command.startsWith("ptviewer:")) << c.command.toStdString();
    }
}

}  // namespace
