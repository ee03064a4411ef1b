// Driver of bench/ini.sh: loads an INI file and reads every key of its first section back.
//   ini_bench FILE.ini
#include "platform/core/errors.h"
#include "platform/core/ini_file.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: ini_bench FILE.ini\n");
        return 2;
    }
    try {
        const IniFile ini = IniFile::load(QString::fromLocal8Bit(argv[1]));
        const QString section = ini.sections().value(0);
        qsizetype found = 0;
        for (const QString& key : ini.keys(section)) found += ini.value(section, key).has_value();
        std::printf("%lld\n", static_cast<long long>(found));
    } catch (const PlatformError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
