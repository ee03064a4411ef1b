#pragma once
#include "picture/core/picture_codec.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/style.h"
#include "tools/core/picture_edit.h"

#include <QImage>
#include <QString>
#include <cstdint>

class FormStorage;
class GradientPanel;
class PictureView;
class QSlider;

// The picture to open, set by the editor before it shows the window; emptied at close.
extern QString image_a_editer;
// The kind of the opened picture: 0 JPEG, 1 GIF, 2 other.
extern std::int32_t type_image;

// The picture editor: created once at start-up, shown maximised and not modally.
class TForm4 : public Form {
    Q_OBJECT
public:
    // The styling pass's rules for this window.
    static constexpr unsigned kStyleRules = StyleLabel | StyleEdit | StyleGradientPanel;
    explicit TForm4(QWidget* parent = nullptr);

    Button* ButtonOpen = nullptr;
    Button* ButtonProc = nullptr;
    Button* ButtonSave = nullptr;
    CheckBox* CheckAlias = nullptr;
    CheckBox* CheckLum = nullptr;
    CheckBox* CheckContr = nullptr;
    QSlider* TrackLum = nullptr;
    QSlider* TrackContr = nullptr;
    QSlider* TrackZoom = nullptr;
    QSlider* TrackQual = nullptr;
    Label* LabLum = nullptr;
    Label* LabContr = nullptr;
    Label* LabZoom = nullptr;
    Label* LabQual = nullptr;
    Label* LabTQual = nullptr;
    GradientPanel* Panel1 = nullptr;
    Edit* Edit1 = nullptr;
    Edit* Edit2 = nullptr;
    GradientPanel* PanView = nullptr;
    PictureView* Image1 = nullptr;
    FormStorage* JvFormStorage1 = nullptr;

    // The picture as opened; every transformation starts from it.
    const QImage& bitmap_origine() const { return bitmap_origine_; }
    // What "Sauver" writes: the opened file's bytes, or the last transformation's.
    const Picture& image_courante() const { return picture_; }

    void FormShow(QObject* sender);
    void FormClose(QObject* sender);
    void ButtonOpenClick(QObject* sender);
    void ButtonProcClick(QObject* sender);
    void ButtonSaveClick(QObject* sender);
    void TrackBarChange(QObject* sender);

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    EditSettings settings() const;
    void show_preview(const QImage& image);

    QImage bitmap_origine_;
    QByteArray jpeg_origine_;  // the opened JPEG's bytes, which a shrinking decodes again at its scale
    Picture picture_;
    QString chemin_ouvert_;  // the file last opened successfully in this session
};

extern TForm4* Form4;

extern const char* const kMessageTypeImage;
extern const char* const kMessageErreurChargementImage;
extern const char* const kMessageErreurSauvegardeImage;
extern const char* const kMessageTailleCible;
