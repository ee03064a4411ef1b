#pragma once
#include "widener/core/widen_geometry.h"

#include <QString>
#include <QStringList>
#include <QWidget>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

// Folder of the picture to widen, with its trailing "/" (the result goes there), and
// the picture's file name. In interactive use the folder starts as the program's own.
extern QString dossier_partiel;
extern QString nom_partiel;

// The widener's window. With exactly two arguments (picture path, extent in whole
// degrees) its creation widens the picture at once (batch use); with any other count
// it waits for the user.
class Tpartiel : public QWidget {
    Q_OBJECT
public:
    explicit Tpartiel(const QStringList& arguments, QWidget* parent = nullptr);

    bool batchUse() const { return batch_; }
    // The batch widening wrote its result: the program ends without showing the window.
    bool batchDone() const { return batch_done_; }
    // Status for the program's end: 0 when at least one result was written, else 1.
    int exitStatus() const { return written_ ? 0 : 1; }

    void Button1Click();
    void panoClick();

    QPushButton* Button1;
    QLineEdit* jvspinEdit1;
    QLabel* Label1;
    QPushButton* pano;
    QProgressBar* ProgressBar1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* jvimage1;

private:
    void FormCreate(const QStringList& arguments);
    // Loads the picture's size into jvimage1 (a picture that cannot be read fails here).
    void loadPicture(const QString& path);
    void widen(int extent);

    bool batch_ = false;
    bool batch_done_ = false;
    bool written_ = false;
};

// Everything after the single-instance check and the application object: creates the
// window, shows it unless the batch widening succeeded, and gives the exit status.
int run_tavimor(const QStringList& arguments);
