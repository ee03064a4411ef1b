// Feeds arbitrary bytes to the tour file reader: it must refuse or read, never crash.
#include "tour/core/tour_file.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    (void)lit_fichier_tour(bytes);
    return 0;
}
