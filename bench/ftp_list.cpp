// Driver of bench/ftp_list.sh: lists the login folder of an FTP server, either in the FTP
// window (offscreen, shown, until its rows are in the list and painted) or through the
// core alone, and prints the number of rows.
// Usage: bench_ftp_list window|core PORT
#include "platform/core/paths.h"
#include "publish/core/remote_folder.h"
#include "publish/ftp_form.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: bench_ftp_list window|core PORT\n");
        return 2;
    }
    const QString mode = QString::fromLocal8Bit(argv[1]);
    const int port = QString::fromLocal8Bit(argv[2]).toInt();
    if (mode == QLatin1String("core")) {
        try {
            FtpClient client;
            client.connect_to(QStringLiteral("127.0.0.1"), port, QStringLiteral("u"), QStringLiteral("p"));
            const RemoteFolder f = read_remote_folder(client);
            client.disconnect();
            std::printf("rows %lld\n", static_cast<long long>(f.rows.size()));
            return 0;
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s\n", e.what());
            return 1;
        }
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // No site list or settings of a real run are read or written.
    QTemporaryDir settings;
    set_program_folder_for_tests(settings.path() + QLatin1Char('/'));
    Tftp_form w;
    w.show();
    w.serveur->setText(QStringLiteral("127.0.0.1"));
    w.user->setText(QStringLiteral("u"));
    w.passwd->setText(QStringLiteral("p"));
    w.port->setText(QString::number(port));
    w.Button2Click(w.Button2);
    w.Connexion1Click(w.Connexion1);
    while (w.busy()) QApplication::processEvents(QEventLoop::AllEvents, 50);
    w.ListView1->viewport()->repaint();
    QApplication::processEvents();
    if (!w.connected()) {
        std::fprintf(stderr, "not connected\n");
        return 1;
    }
    std::printf("rows %d\n", w.ListView1->topLevelItemCount());
    return 0;
}
