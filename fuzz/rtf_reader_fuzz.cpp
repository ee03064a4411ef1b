/*
 * Parses arbitrary bytes as RTF and fills a fresh document from the result; no output is compared.
 */
#include "tools/core/rtf_reader.h"

#include <QTextDocument>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const RtfDocument d = read_rtf(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    QTextDocument doc;
    fill_document(d, doc);
    return 0;
}
