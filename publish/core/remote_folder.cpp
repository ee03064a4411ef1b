#include "publish/core/remote_folder.h"

RemoteFolder read_remote_folder(FtpClient& client) {
    RemoteFolder f;
    const QList<QByteArray> names = client.nlst();
    f.rows.reserve(names.size());
    for (const QByteArray& name : names) {
        // A name that no command can carry is shown all the same, without a size.
        const bool sendable = argument_bytes_are_safe(name);
        f.rows << RemoteRow{shown_name(name), sendable ? client.size(name) : std::nullopt, name, sendable};
    }
    sort_rows(f.rows);
    f.folder_bytes = client.pwd_bytes();
    f.folder = remote_text(f.folder_bytes);
    return f;
}
