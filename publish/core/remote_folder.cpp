/*
 * Queries the client one command at a time; any exception discards the rows.
 */
#include "publish/core/remote_folder.h"

RemoteFolder read_remote_folder(FtpClient& client) {
    RemoteFolder f;
    for (const QString& name : client.nlst()) f.rows << RemoteRow{name, client.size(name)};
    sort_rows(f.rows);
    f.folder = client.pwd();
    return f;
}
