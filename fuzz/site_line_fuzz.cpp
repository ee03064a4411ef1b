// Lines of "sites.txt", as the FTP window reads them and writes them back.
#include "platform/core/text_lines.h"
#include "publish/core/site_list.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    for (const QString& line : split_lines(decode_cp1252(bytes))) {
        const SiteLine site = parse_site_line(line);
        site_port(site.port);
        // A line written back never holds a password field.
        if (!parse_site_line(site_line(site)).passwd.isEmpty()) std::abort();
    }
    return 0;
}
