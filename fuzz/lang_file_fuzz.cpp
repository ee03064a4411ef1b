/*
 * Parses any bytes as a UTF-8 INI and reads each key as text, with no check on the values.
 */
#include "platform/core/ini_file.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const IniFile ini = IniFile::parse_utf8(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    for (const QString& s : ini.sections())
        for (const QString& k : ini.keys(s)) ini.readString(s, k);
    return 0;
}
