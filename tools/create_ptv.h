#pragma once
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/style.h"
#include "tools/core/ptv_layout.h"

#include <QString>
#include <functional>

class FormStorage;
class GradientPanel;
class PictureView;
class QAction;
class QMenuBar;
class QProgressBar;

// What the tile cutter takes from the editor, handed over before each show.
struct TileJob {
    QString dossier_travail;               // the products go to its "panorama"
    QString chemin_image;                  // the picture in use: folder and base name of the products
    QString image_source;                  // the picture as chosen: the pixels that are cut
    bool interface_deverrouillee = false;  // the editor's interface lock at the show
};

// The tile cutter: cuts the tour's picture into a grid of JPEG tiles, either as a tile list
// (".ptvref" beside the tiles) or as one tiled panorama file (".ptv"), both in the working
// folder's "panorama". Created once at start-up, shown modally by the editor.
class TCreate_ptv : public Form {
    Q_OBJECT
public:
    // The styling pass's rules for this window.
    static constexpr unsigned kStyleRules = StyleLabel | StyleRadioGroup | StyleEdit | StyleSpinEdit | StyleGradientPanel;
    explicit TCreate_ptv(QWidget* parent = nullptr);

    // The editor's state for the next show; kept until the next call.
    void prepare(const TileJob& job);

    // The editor's interface-lock toggle, set by the program (tools cannot see the editor).
    std::function<void(QObject* sender)> bascule_interface;

    GradientPanel* Panel1 = nullptr;  // rows, columns, quality
    GradientPanel* Panel2 = nullptr;  // preview switch and Panel3
    GradientPanel* Panel3 = nullptr;  // preview settings
    GradientPanel* Panel4 = nullptr;  // the two products
    SpinEdit* lignes = nullptr;
    SpinEdit* colonnes = nullptr;
    SpinEdit* compression = nullptr;
    CheckBox* CheckBox1 = nullptr;    // "image de prévisualisation"
    CheckBox* CheckBox2 = nullptr;    // "En niveaux de gris"
    SpinEdit* compression2 = nullptr;
    SpinEdit* taille = nullptr;
    PictureView* Image1 = nullptr;
    QProgressBar* JvProgressBar1 = nullptr;
    Label* Label8 = nullptr;          // "Création terminée"
    Button* Button1 = nullptr;        // "Fermer"
    Button* Button2 = nullptr;        // the tile list
    Button* Button3 = nullptr;        // the tiled file
    QMenuBar* MainMenu1 = nullptr;
    QAction* reconf = nullptr;        // "reconfigurer l'interface"
    FormStorage* JvFormStorage1 = nullptr;  // "create_ptv.ini"
    FormStorage* JvFormStorage2 = nullptr;  // the placement, in "panorama.ini"

    // Folder and file name of the picture in use, taken at each show.
    QString dossier_image;
    QString nom_image;

    void FormShow(QObject* sender);
    void CheckBox1Click(QObject* sender);
    void Button1Click(QObject* sender);
    void Button2Click(QObject* sender);
    void Button3Click(QObject* sender);
    void reconfClick(QObject* sender);
    void FormClose(QObject* sender);

    TileSettings reglages() const;
    bool image_chargee() const { return image_chargee_; }

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void avance(int done, int total);
    void bascule(QObject* sender);

    TileJob job_;
    bool image_chargee_ = false;
};

extern TCreate_ptv* Create_ptv;
