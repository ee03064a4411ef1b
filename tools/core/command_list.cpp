/*
 * Decodes the bytes, splits them into lines and cuts each line at its first bar, keeping file
 * order.
 */
#include "tools/core/command_list.h"

#include "platform/core/text_lines.h"
#include "tools/core/text_decode.h"

QList<ViewerCommand> read_commands(const QByteArray& bytes) {
    QList<ViewerCommand> commands;
    for (const QString& line : split_lines(decode_any_text(bytes))) {
        // "a|b|c" gives "a" and "b|c".
        const qsizetype bar = line.indexOf(QLatin1Char('|'));
        if (bar < 0)
            commands.push_back({QString(), line});
        else
            commands.push_back({line.left(bar), line.mid(bar + 1)});
    }
    return commands;
}
