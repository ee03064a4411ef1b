#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

// One line of "commandes.txt": the command before the first "|", its description after it.
struct ViewerCommand {
    QString command;
    QString description;
    bool operator==(const ViewerCommand& o) const { return command == o.command && description == o.description; }
};

// Every line of the file in order, empty ones too. A line without "|" has an empty command
// and the whole line as its description; further "|" belong to the description.
QList<ViewerCommand> read_commands(const QByteArray& bytes);
