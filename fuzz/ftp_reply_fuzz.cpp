// Replies of an FTP server: the reply splitter and the readers of reply texts.
#include "publish/core/ftp_reply.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    // Fed in two pieces, as replies cut across reads arrive.
    QByteArray inbox = bytes.left(int(size / 2));
    bool malformed = false;
    take_replies(inbox, malformed);
    inbox += bytes.mid(int(size / 2));
    for (const FtpReply& r : take_replies(inbox, malformed)) {
        pasv_port(r.text);
        epsv_port(r.text);
        quoted_path(r.text);
        size_value(r.text);
    }
    return 0;
}
