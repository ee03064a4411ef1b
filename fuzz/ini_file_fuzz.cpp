// The INI reader over file bytes, in both encodings. Oracle: load, save, load gives the
// same INI, and saving that again gives the same bytes.
#include "fuzz/fuzz_support.h"
#include "platform/core/errors.h"
#include "platform/core/ini_file.h"

#include <QFile>

#include <cstdint>
#include <fstream>

namespace {

struct Files {
    ScratchFolder tmp{"ini"};
    QString in = QString::fromStdString((tmp.path() / "in.ini").string());
    QString out = QString::fromStdString((tmp.path() / "out.ini").string());
    QString again = QString::fromStdString((tmp.path() / "again.ini").string());
};

QByteArray read_all(const QString& path) {
    QFile f(path);
    FUZZ_CHECK(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

void check_same(const IniFile& a, const IniFile& b) {
    FUZZ_CHECK(a.sections() == b.sections());
    for (const QString& s : a.sections()) {
        FUZZ_CHECK(a.keys(s) == b.keys(s));
        for (const QString& k : a.keys(s)) {
            FUZZ_CHECK(a.value(s, k) == b.value(s, k));
            // The typed readers over every value: their conversions see outside text too.
            FUZZ_CHECK(a.readInteger(s, k, 0) == b.readInteger(s, k, 0));
            FUZZ_CHECK(a.readBool(s, k, false) == b.readBool(s, k, false));
            a.readFloat(s, k, 0);
        }
    }
    FUZZ_CHECK(a.toLines() == b.toLines());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Files files;
    std::ofstream(files.in.toStdString(), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    for (const IniFile::Encoding enc : {IniFile::Encoding::Utf8, IniFile::Encoding::Cp1252}) {
        try {
            const IniFile first = IniFile::load(files.in, enc);
            first.save(files.out, enc);
            const IniFile second = IniFile::load(files.out, enc);
            check_same(first, second);
            second.save(files.again, enc);
            FUZZ_CHECK(read_all(files.out) == read_all(files.again));
        } catch (const PlatformError& e) {
            std::fprintf(stderr, "%s\n", qPrintable(e.message()));
            std::abort();  // the files are ours: nothing may fail
        }
    }
    return 0;
}
