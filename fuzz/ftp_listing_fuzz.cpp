// Names of an NLST listing, as the remote list shows them and the fetches name local files.
#include "publish/core/ftp_listing.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    for (const QByteArray& name : nlst_names(bytes))
        if (!is_safe_local_name(shown_name(name))) std::abort();
    return 0;
}
