// Benchmark driver of the FTP client: uploads files over one connection, as the
// automatic upload does, and prints the wall time in seconds.
// Usage: bench_ftp_upload PORT USER PASSWORD tour LIST_FILE
//        bench_ftp_upload PORT USER PASSWORD file LOCAL_FILE
#include "publish/core/ftp_client.h"
#include "publish/core/tour_upload.h"
#include "platform/core/text_lines.h"

#include <QElapsedTimer>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 6) {
        std::fprintf(stderr, "usage: bench_ftp_upload PORT USER PASSWORD tour|file PATH\n");
        return 2;
    }
    try {
        FtpClient client;
        QElapsedTimer timer;
        timer.start();
        client.connect_to(QStringLiteral("127.0.0.1"), QString::fromLocal8Bit(argv[1]).toInt(),
                          QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
        const QString mode = QString::fromLocal8Bit(argv[4]);
        const QString path = QString::fromLocal8Bit(argv[5]);
        int failed = 0;
        if (mode == QLatin1String("tour"))
            failed = upload_tour(client, read_lines(path), [](const QString&) {});
        else
            client.stor(path, "big.bin");
        client.disconnect();
        std::printf("%.3f\n", double(timer.nsecsElapsed()) / 1e9);
        return failed == 0 ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
