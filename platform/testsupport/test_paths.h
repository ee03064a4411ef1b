#pragma once
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <memory>

// The repository's source folder and the build's program folder (bin/, with data/ copied).
QString source_dir();
QString build_bin_dir();

// A loopback port that was free a moment ago.
int free_port();

// A fresh temporary folder, removed when the object goes away.
class TempFolder {
public:
    TempFolder();
    QString path() const;                              // no trailing "/"
    QString file(const QString& relative) const;       // path + "/" + relative
    void write(const QString& relative, const QByteArray& bytes) const;  // makes folders
    QByteArray read(const QString& relative) const;
    // A shell script standing in for a program: "#!/bin/sh" and body, executable. Returns its path.
    QString write_script(const QString& relative, const QByteArray& body) const;

private:
    std::unique_ptr<QTemporaryDir> dir_;
};

// A temporary program folder holding a copy of data/, made the program folder of the
// process for the test's life.
class ProgramFolderCopy {
public:
    ProgramFolderCopy();
    ~ProgramFolderCopy();
    QString path() const;  // with a trailing "/"
    TempFolder& folder() { return tmp_; }

private:
    TempFolder tmp_;
};
