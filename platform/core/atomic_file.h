#pragma once
#include <QByteArray>
#include <QString>
#include <memory>
#include <vector>

class QSaveFile;

// Replaces the file whole: the bytes go to a temporary file beside it, which is renamed
// over the target only once everything is written. Throws FileError with the system's
// reason; the old file is then left as it was.
void write_file_atomic(const QString& path, const QByteArray& bytes);

// A new version of the file at `path`, written beside it under temporary_path() and
// renamed over it by commit(). The temporary's name is fixed, so that a run killed
// part-way leaves one file that the next run replaces. Failures raise FileError naming
// `path`; a staged file that is not committed is removed.
class StagedFile {
public:
    explicit StagedFile(const QString& path);
    // "." + the file's name + ".tmp" beside it. A name too long for that within the folder's
    // limit keeps its start, with a digest of the whole name in place of the rest: every
    // name the file system takes can be staged, and the same file always has the same one.
    static QString temporary_path(const QString& path);
    ~StagedFile();
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    void write(const QByteArray& bytes);                      // appends
    void write(const char* bytes, long long length);
    void writeAt(long long offset, const QByteArray& bytes);  // over what is written
    void close();                                             // all written, checked
    void commit();                                            // close, then rename into place
    const QString& path() const { return path_; }
    // For a writer that opens the file by name itself (after close()).
    const QString& temporaryPath() const { return temporary_; }

private:
    [[noreturn]] void fail(int err);
    QString path_;
    QString temporary_;
    int fd_ = -1;
    bool committed_ = false;
};

// Several files replaced as one set: every file is written under its temporary name
// first, then they are renamed into place in the order they were added, so that the
// last one (a list naming the others) comes last. A failure while writing leaves every
// old file as it was and no temporary behind.
class StagedFileSet {
public:
    void add(const QString& path, const QByteArray& bytes);
    void commit();

private:
    std::vector<std::unique_ptr<StagedFile>> files_;
};

// Writes every byte to an open QSaveFile straight to its descriptor (so nothing of the
// file's own buffer may be pending). Throws FileError naming `path` with the system's reason,
// and cancels the file.
void write_saved(QSaveFile& f, const QByteArray& bytes, const QString& path);
