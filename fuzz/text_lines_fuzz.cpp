// Windows-1252 lines from file bytes, and written back. Oracles: every byte decodes and
// encodes back to itself; lines hold no line break; written lines read back the same; text
// the code page cannot hold becomes one '?' per character.
#include "fuzz/fuzz_support.h"
#include "platform/core/errors.h"
#include "platform/core/text_lines.h"

#include <cstdint>
#include <cstring>
#include <fstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const ScratchFolder tmp("lines");
    static const QString in = QString::fromStdString((tmp.path() / "in.txt").string());
    static const QString out = QString::fromStdString((tmp.path() / "out.txt").string());
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    const QString text = decode_cp1252(bytes);
    FUZZ_CHECK(text.size() == bytes.size());
    FUZZ_CHECK(encode_cp1252(text) == bytes);

    const QStringList lines = split_lines(text);
    for (const QString& l : lines) FUZZ_CHECK(!l.contains(u'\r') && !l.contains(u'\n'));
    try {
        std::ofstream(in.toStdString(), std::ios::binary | std::ios::trunc).write(bytes.constData(), bytes.size());
        FUZZ_CHECK(read_lines(in) == lines);
        write_lines(out, lines);
        FUZZ_CHECK(read_lines(out) == lines);
    } catch (const PlatformError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        std::abort();  // the files are ours: nothing may fail
    }

    // The same bytes as UTF-16 text, lone surrogates included.
    QString wide(static_cast<qsizetype>(size / 2), Qt::Uninitialized);
    std::memcpy(wide.data(), data, static_cast<std::size_t>(wide.size()) * 2);
    const QByteArray narrow = encode_cp1252(wide);
    FUZZ_CHECK(narrow.size() <= wide.size());
    FUZZ_CHECK(encode_cp1252(decode_cp1252(narrow)) == narrow);
    return 0;
}
