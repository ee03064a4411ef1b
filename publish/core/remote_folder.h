#pragma once
#include "publish/core/ftp_client.h"
#include "publish/core/ftp_listing.h"

// The current remote folder as the remote list shows it: one "SIZE" per name of
// "NLST" that can be sent back, the rows in the list's order, then the folder that "PWD"
// reports, as text and as the server's bytes.
struct RemoteFolder {
    QList<RemoteRow> rows;
    QString folder;
    QByteArray folder_bytes;
};
RemoteFolder read_remote_folder(FtpClient& client);
