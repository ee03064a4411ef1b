#include "widener/core/widener_call.h"

#include "platform/core/paths.h"
#include "widener/core/widening.h"

#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <memory>
#include <sys/stat.h>

namespace {

// What identifies one version of a file: a rename into place gives a new inode, a
// rewrite in place a new modification time or size.
struct FileStamp {
    bool exists = false;
    dev_t dev = 0;
    ino_t ino = 0;
    long long mtime_ns = 0;
    off_t size = 0;

    bool operator==(const FileStamp& o) const {
        return exists == o.exists && dev == o.dev && ino == o.ino && mtime_ns == o.mtime_ns && size == o.size;
    }
};

FileStamp stamp(const QString& path) {
    FileStamp s;
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode)) return s;
    s.exists = true;
    s.dev = st.st_dev;
    s.ino = st.st_ino;
    s.mtime_ns = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
    s.size = st.st_size;
    return s;
}

WidenerOutcome failed(const QString& result, const QString& why) {
    return {WidenerOutcome::Status::Failed, result,
            QStringLiteral("L'image à 360° n'a pas été créée : %1").arg(why)};
}

}  // namespace

QString widener_program() { return program_folder() + QStringLiteral("tavimor"); }

WidenerOutcome call_widener(const QString& program, const QString& picture, int extent) {
    const QString result = widened_path(picture);
    const FileStamp before = stamp(result);

    auto process = std::make_unique<QProcess>();
    process->setProgram(program);
    process->setArguments({picture, QString::number(extent)});
    process->setWorkingDirectory(program_folder());
    // No pipes: the widener never blocks on output that nobody reads.
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->setInputChannelMode(QProcess::ForwardedInputChannel);

    QEventLoop loop;
    QObject::connect(process.get(), &QProcess::finished, &loop, &QEventLoop::quit);
    process->start();
    if (!process->waitForStarted(-1))
        return {WidenerOutcome::Status::NotStarted, result,
                QStringLiteral("erreur au lancement de l'application externe")};

    // The loop serves every window while the widener runs; it also returns when the
    // application is told to end.
    if (process->state() != QProcess::NotRunning) loop.exec();

    if (process->state() != QProcess::NotRunning) {
        // Ending the editor must not kill a widening half-way: the process object is let
        // go so that its destructor does not stop the program.
        process.release()->setParent(nullptr);
        return failed(result, QStringLiteral("le programme d'extension est toujours en cours."));
    }
    if (process->exitStatus() != QProcess::NormalExit)
        return failed(result, QStringLiteral("le programme d'extension s'est arrêté anormalement."));
    if (process->exitCode() != 0)
        return failed(result, QStringLiteral("le programme d'extension a échoué (code %1).").arg(process->exitCode()));
    const FileStamp after = stamp(result);
    if (!after.exists) return failed(result, QStringLiteral("le fichier \"%1\" est absent.").arg(result));
    if (after == before)
        return failed(result, QStringLiteral("le fichier \"%1\" n'a pas été renouvelé.").arg(result));
    return {WidenerOutcome::Status::Done, result, QStringLiteral("fin de création de l'image")};
}
