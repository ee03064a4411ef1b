/*
 * Runs the widening window and its one-shot use from the command line. Both ways end in widen,
 * which reads the picture's path from the globals dossier_partiel and nom_partiel, so these must
 * be set first: FormCreate takes them from the arguments, Button1Click from the file dialog. Work
 * is started through guarded, which reports a failure to the user and tells FormCreate whether the
 * batch succeeded.
 */
#include "widener/partiel.h"

#include "platform/core/errors.h"
#include "platform/core/numbers.h"
#include "platform/core/paths.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/guard.h"
#include "widener/core/picture_rows.h"
#include "widener/core/widening.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

QString dossier_partiel;
QString nom_partiel;

namespace {

// The range is checked before narrowing, or 4294967476 would be cut to 180. Zero and negative
// values pass here and are refused later by widen_geometry.
int extent_from_text(const QString& text) {
    const auto v = str_to_int(text);
    if (!v || *v < INT32_MIN || *v > INT32_MAX)
        throw PlatformError(QStringLiteral("'%1' n'est pas une valeur entière correcte").arg(text));
    return static_cast<int>(*v);
}

// Returns the widget with its own type, so that creating, naming and assigning fit in one
// statement.
template <class T>
T* named(T* w, const char* name) {
    w->setObjectName(QLatin1String(name));
    return w;
}

}  // namespace

Tpartiel::Tpartiel(const QStringList& arguments, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("partiel"));
    setWindowTitle(QStringLiteral("partiel"));
    resize(812, 500);

    // Each widget has this window as parent, so Qt deletes it with the window and the raw pointers
    // need no delete.
    Button1 = named(new QPushButton(QStringLiteral("Ouvrir image"), this), "Button1");
    Button1->setGeometry(24, 24, 160, 32);
    Label1 = named(new QLabel(QStringLiteral("étendue en degré"), this), "Label1");
    Label1->setGeometry(24, 76, 160, 20);
    jvspinEdit1 = named(new QLineEdit(QStringLiteral("180"), this), "jvspinEdit1");
    jvspinEdit1->setGeometry(24, 100, 100, 26);
    pano = named(new QPushButton(QStringLiteral("Etendre l'image à 360°"), this), "pano");
    pano->setGeometry(24, 146, 200, 32);
    ProgressBar1 = named(new QProgressBar(this), "ProgressBar1");
    // Matches the steps 1 to 3 that widen_picture reports; 0 means not begun.
    ProgressBar1->setRange(0, 3);
    ProgressBar1->setValue(0);
    ProgressBar1->setGeometry(24, 198, 300, 22);
    Label2 = named(new QLabel(this), "Label2");
    Label2->setGeometry(24, 236, 300, 20);
    Label3 = named(new QLabel(this), "Label3");
    Label3->setGeometry(24, 272, 760, 20);
    Label4 = named(new QLabel(this), "Label4");
    Label4->setGeometry(24, 296, 760, 20);
    jvimage1 = named(new QLabel(this), "jvimage1");
    jvimage1->setVisible(false);

    connect(Button1, &QPushButton::clicked, this, [this] { guarded([this] { Button1Click(); }); });
    connect(pano, &QPushButton::clicked, this, [this] { guarded([this] { panoClick(); }); });

    // Must stay last: batch use runs the whole widening in here and writes to the labels and the
    // progress bar.
    FormCreate(arguments);
}

void Tpartiel::FormCreate(const QStringList& arguments) {
    if (arguments.size() != 2) {
        dossier_partiel = program_folder();
        // An empty name makes panoClick ask for a picture first.
        nom_partiel.clear();
        return;
    }
    batch_ = true;
    Label3->setText(arguments[0]);
    Label4->setText(arguments[1]);
    // Set outside the guarded part, so that after a failure the button pano can try the same
    // picture again.
    dossier_partiel = folder_part(arguments[0]);
    nom_partiel = file_name_part(arguments[0]);
    // A failure shows the error box and leaves the window for the user.
    batch_done_ = guarded([&] {
        loadPicture(arguments[0]);
        widen(extent_from_text(arguments[1]));
    });
}

void Tpartiel::loadPicture(const QString& path) {
    // Only the size is kept: the widening streams the picture from its file.
    const auto rows = open_picture_rows(path);
    jvimage1->resize(rows->width(), rows->height());
}

void Tpartiel::widen(int extent) {
    ProgressBar1->setValue(0);
    widen_picture(dossier_partiel + nom_partiel, extent, [this](int step, const WidenGeometry& g) {
        if (step == 1) Label2->setText(QString::number(g.full_width));
        ProgressBar1->setValue(step);
    });
    // Reached only when widen_picture did not throw. It is not set back, so a later failure leaves
    // the exit status at 0.
    written_ = true;
}

void Tpartiel::Button1Click() {
    const auto path = dialogs().openFile(QString(), dossier_partiel, QString());
    // No path chosen: the current picture stays.
    if (!path) return;
    // Comes before the globals change: if the new picture cannot be read, they still name the
    // previous one.
    loadPicture(*path);
    nom_partiel = file_name_part(*path);
    dossier_partiel = folder_part(*path);
}

void Tpartiel::panoClick() {
    if (nom_partiel.isEmpty()) {
        dialogs().message(QStringLiteral("Ouvrez d'abord une image."));
        return;
    }
    widen(extent_from_text(jvspinEdit1->text()));
}

int run_tavimor(const QStringList& arguments) {
    Tpartiel partiel(arguments);
    // The constructor has already done any batch work, so the outcome is known before a window is
    // shown.
    if (partiel.batchDone()) return 0;
    partiel.show();
    QApplication::exec();
    // The event loop's own result is ignored: after a failed batch, closing the window gives 1,
    // unless a widening by hand has succeeded meanwhile.
    return partiel.exitStatus();
}
