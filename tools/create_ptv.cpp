/*
 * Runs the tile cutter's window: builds its controls in code, turns their values into a
 * TileSettings and starts a cut from the button handlers. prepare() stores a TileJob; the show
 * event then loads its picture and reveals the panels, and until that load succeeds both cut
 * handlers return at once. The cuts run inside the click handlers and report to the progress bar
 * through avance. The interface lock is tracked as a flag in job_, flipped together with the
 * editor's toggle, and closing the window flips it back if it is unlocked.
 */
#include "tools/create_ptv.h"
#include "lang/ini_lang2.h"
#include "lang/run_text.h"

#include "platform/core/paths.h"
#include "platform/ui/form_storage.h"
#include "platform/ui/gradient_panel.h"
#include "platform/ui/guard.h"
#include "platform/ui/page_builder.h"
#include "platform/ui/picture_view.h"
#include "tools/core/tile_cutter.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenuBar>
#include <QProgressBar>
#include <QScrollArea>
#include <QVBoxLayout>

TCreate_ptv* Create_ptv = nullptr;

using page_builder::at;

TCreate_ptv::TCreate_ptv(QWidget* parent) : Form(QStringLiteral("Create_ptv"), parent) {
    setWindowTitle(QStringLiteral("ptv"));
    resize(1000, 700);
    setWindowState(Qt::WindowMaximized);

    MainMenu1 = make<QMenuBar>(QStringLiteral("MainMenu1"), this);
    reconf = make<QAction>(QStringLiteral("reconf"), this);
    reconf->setText(QStringLiteral("reconfigurer l'interface"));
    MainMenu1->addAction(reconf);

    auto* tools = new QWidget(this);
    tools->setMinimumHeight(200);
    // The captions are components of the window, so that the styling pass reaches them.
    auto legende = [&](const char* name, QWidget* owner, const QString& text, int x, int y, int width = 110) {
        at(make<Label>(QString::fromLatin1(name), owner), x, y, width, 24)->setText(text);
    };
    // Takes the member pointer by reference, so the call itself fills the field. The range goes in
    // before the value, which is then held to this control's own limits.
    auto spin = [&](SpinEdit*& s, const char* name, QWidget* owner, int x, int y, int lo, int hi, int value) {
        s = at(make<SpinEdit>(QString::fromLatin1(name), owner), x, y, 80, 26);
        s->setRange(lo, hi);
        s->setValue(value);
    };
    Panel1 = at(make<GradientPanel>(QStringLiteral("Panel1"), tools), 8, 8, 220, 120);
    legende("Label1", Panel1, QStringLiteral("Lignes"), 10, 10);
    // The upper limits here repeat kMostLignes and kMostColonnes. remove_cut_leftovers looks for 5
    // x 10 tiles, numbers 0 to 49, so a wider range needs those constants raised too.
    spin(lignes, "lignes", Panel1, 125, 9, 1, 5, 2);
    legende("Label2", Panel1, QStringLiteral("Colonnes"), 10, 46);
    spin(colonnes, "colonnes", Panel1, 125, 45, 1, 10, 3);
    legende("Label3", Panel1, QStringLiteral("Compression"), 10, 82);
    spin(compression, "compression", Panel1, 125, 81, 1, 100, 85);

    Panel2 = at(make<GradientPanel>(QStringLiteral("Panel2"), tools), 236, 8, 420, 120);
    CheckBox1 = at(make<CheckBox>(QStringLiteral("CheckBox1"), Panel2), 10, 10, 220, 24);
    CheckBox1->setText(QStringLiteral("image de prévisualisation"));
    Panel3 = at(make<GradientPanel>(QStringLiteral("Panel3"), Panel2), 10, 40, 400, 72);
    CheckBox2 = at(make<CheckBox>(QStringLiteral("CheckBox2"), Panel3), 8, 6, 180, 24);
    CheckBox2->setText(QStringLiteral("En niveaux de gris"));
    legende("Label4", Panel3, QStringLiteral("Compression"), 8, 38);
    spin(compression2, "compression2", Panel3, 110, 37, 1, 100, 50);
    legende("Label5", Panel3, QStringLiteral("Taille"), 200, 38, 55);
    spin(taille, "taille", Panel3, 260, 37, 1, 100, 50);
    legende("Label6", Panel3, QStringLiteral("%"), 345, 38, 20);
    // Matches CheckBox1 starting unchecked. Panel3 lies inside Panel2, so it is seen only while
    // both are visible.
    Panel3->setVisible(false);

    Panel4 = at(make<GradientPanel>(QStringLiteral("Panel4"), tools), 664, 8, 320, 120);
    Button2 = at(make<Button>(QStringLiteral("Button2"), Panel4), 10, 10, 300, 30);
    Button2->setText(QStringLiteral("Découper l'image  (Ptvref)"));
    Button2->setToolTip(QStringLiteral(
        "Pour utiliser le résultat de ce découpage, il faudra remplacer manuellement l'externsion de nom de "
        "l'image panoramique xxxx.jpg remplacé par xxxx.ptvref"));
    Button3 = at(make<Button>(QStringLiteral("Button3"), Panel4), 10, 48, 300, 30);
    Button3->setText(QStringLiteral("Créer fichier PTV"));
    // Hidden until FormShow has a picture to cut.
    for (GradientPanel* p : {Panel1, Panel2, Panel4}) p->setVisible(false);

    JvProgressBar1 = at(make<QProgressBar>(QStringLiteral("JvProgressBar1"), tools), 8, 136, 700, 22);
    JvProgressBar1->setValue(0);
    Label8 = at(make<Label>(QStringLiteral("Label8"), tools), 720, 136, 200, 22);
    Label8->setText(QStringLiteral("Création terminée"));
    Label8->setStyleSheet(QStringLiteral("color: red;"));
    Label8->setVisible(false);
    Button1 = at(make<Button>(QStringLiteral("Button1"), tools), 8, 166, 120, 28);
    Button1->setText(QStringLiteral("Fermer"));

    auto* scroll = new QScrollArea(this);
    Image1 = make<PictureView>(QStringLiteral("Image1"), nullptr);
    Image1->setAutoSize(true);
    // Image1 was made without a parent; the scroll area takes ownership of it here.
    scroll->setWidget(Image1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setMenuBar(MainMenu1);
    layout->addWidget(tools);
    layout->addWidget(scroll, 1);

    CheckBox1->onClick = [this] { CheckBox1Click(CheckBox1); };
    Button1->onClick = [this] { Button1Click(Button1); };
    Button2->onClick = [this] { Button2Click(Button2); };
    Button3->onClick = [this] { Button3Click(Button3); };
    // A Qt signal reaches this lambda directly, and an exception must not travel back through Qt's
    // event loop, hence guarded.
    connect(reconf, &QAction::triggered, this, [this] { guarded([this] { reconfClick(reconf); }); });

    JvFormStorage1 = new FormStorage(this, program_folder() + QStringLiteral("create_ptv.ini"));
    JvFormStorage1->addGeometry({QStringLiteral("Panel1"), QStringLiteral("Panel2"), QStringLiteral("Panel3")});
    // Controls are registered by name, not by pointer: these strings must stay equal to the names
    // given to make above.
    for (const char* name : {"lignes", "colonnes", "compression", "taille", "compression2"})
        JvFormStorage1->addProperty(QString::fromLatin1(name), QStringLiteral("Value"));
    JvFormStorage1->addProperty(QStringLiteral("CheckBox1"), QStringLiteral("Checked"));
    JvFormStorage1->addProperty(QStringLiteral("CheckBox2"), QStringLiteral("Checked"));
    JvFormStorage2 = new FormStorage(this, program_folder() + QStringLiteral("panorama.ini"));

    // Comes last, when every control it has to style exists.
    applique_style(*this, kStyleRules);
}

// Only stores the job. The cut handlers read image_source from job_, while Image1 and nom_image
// change only in FormShow, so call this before the show, not during it.
void TCreate_ptv::prepare(const TileJob& job) { job_ = job; }

void TCreate_ptv::showEvent(QShowEvent* e) {
    Form::showEvent(e);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored; reacting to them would reload the picture and reset the progress bar.
    if (!e->spontaneous()) guarded([this] { FormShow(this); });
}

void TCreate_ptv::closeEvent(QCloseEvent* e) {
    guarded([this] { FormClose(this); });
    Form::closeEvent(e);
}

void TCreate_ptv::FormShow(QObject*) {
    traduit_si_choisi(this);
    // Cleared before the load, so a failure after an earlier successful show still blocks both
    // cuts.
    image_chargee_ = false;
    try {
        Image1->loadPicture(job_.image_source);
    } catch (...) {
        // Without the picture neither product can be asked for.
        Image1->clearPicture();
        for (GradientPanel* p : {Panel1, Panel2, Panel4}) p->setVisible(false);
        // Rethrown to the guarded call in showEvent, which also skips the lines below.
        throw;
    }
    image_chargee_ = true;
    dossier_image = folder_part(job_.chemin_image);
    // Products are named after the picture in use, while their pixels come from image_source; the
    // two paths may differ.
    nom_image = file_name_part(job_.chemin_image);
    for (GradientPanel* p : {Panel1, Panel2, Panel4}) p->setVisible(true);
    Label8->setVisible(false);
    JvProgressBar1->setValue(0);
}

void TCreate_ptv::CheckBox1Click(QObject*) { Panel3->setVisible(CheckBox1->isChecked()); }

void TCreate_ptv::Button1Click(QObject*) { close(); }

// Read once per click, so one cut keeps the same settings throughout. The preview values are
// filled in even when CheckBox1 is off; write_ptvref makes no preview in either case.
TileSettings TCreate_ptv::reglages() const {
    TileSettings s;
    s.lignes = lignes->value();
    s.colonnes = colonnes->value();
    s.compression = compression->value();
    s.apercu = CheckBox1->isChecked();
    s.gris = CheckBox2->isChecked();
    s.compression2 = compression2->value();
    s.taille = taille->value();
    return s;
}

// Called once per finished band of tiles: a 2 x 3 grid reports 3 of 6, then 6 of 6.
void TCreate_ptv::avance(int done, int total) {
    JvProgressBar1->setRange(0, total);
    JvProgressBar1->setValue(done);
}

void TCreate_ptv::Button2Click(QObject*) {
    if (!image_chargee_) return;
    Label8->setVisible(false);
    // An empty bar: 0 of 1, because a range of 0 to 0 would show Qt's busy indicator.
    avance(0, 1);
    write_ptvref(job_.image_source, panorama_folder(job_.dossier_travail), name_base(nom_image), reglages(),
                 [this](int done, int total) { avance(done, total); });
    // Reached only when the whole set has been written; an exception leaves the label hidden.
    Label8->setVisible(true);
}

void TCreate_ptv::Button3Click(QObject*) {
    if (!image_chargee_) return;
    Label8->setVisible(false);
    avance(0, 1);
    const QString base = name_base(nom_image);
    // With a preview, the bar stays at 0 while the preview is encoded, since that happens before
    // the first tile.
    write_ptv(job_.image_source, tile_product_path(job_.dossier_travail, base, QStringLiteral(".ptv")), base, reglages(),
              [this](int done, int total) { avance(done, total); });
    Label8->setVisible(true);
}

void TCreate_ptv::reconfClick(QObject*) {
    // The hint follows the caption, as an item's hint does when nothing sets it.
    const RunText caption{QStringLiteral("deverrouillee"), QStringLiteral("verrouiller l'interface")};
    show_run_text(reconf, caption);
    show_run_text(reconf, caption, QStringLiteral("Hint"));
    bascule(reconf);
}

void TCreate_ptv::FormClose(QObject*) {
    // Example: locked at the show and toggled once, the flag is true and closing locks again;
    // toggled twice, it is false and nothing is called.
    if (job_.interface_deverrouillee) bascule(this);
}

void TCreate_ptv::bascule(QObject* sender) {
    // Returns before the flag changes, so it never records a toggle that had no function to run;
    // calling an empty std::function would throw.
    if (!bascule_interface) return;
    // The window is modal: only its own toggles change the lock while it is shown. The
    // editor's toggle flips the lock first, so it counts as flipped even if the rest fails.
    job_.interface_deverrouillee = !job_.interface_deverrouillee;
    bascule_interface(sender);
}
