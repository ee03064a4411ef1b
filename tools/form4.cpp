/*
 * Opens a JPEG or GIF, transforms it as the sliders and boxes ask, previews the result and saves
 * it. Opening keeps the decoded pixels in bitmap_origine_ and the file's bytes in picture_. A
 * transformation starts again from bitmap_origine_ and replaces picture_, so settings do not add
 * up from one run to the next, and saving writes the latest result. type_image carries the kind
 * from opening to transforming and saving, and must change together with the pixels. A path put in
 * image_a_editer before the show is opened without a dialog.
 */
#include "tools/form4.h"
#include "lang/ini_lang2.h"

#include "platform/core/errors.h"
#include "platform/core/file_read.h"
#include "platform/core/paths.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form_storage.h"
#include "platform/ui/gradient_panel.h"
#include "platform/ui/guard.h"
#include "platform/ui/page_builder.h"
#include "platform/ui/picture_view.h"
#include "platform/ui/wait_cursor.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QScrollArea>
#include <QShowEvent>
#include <QSlider>
#include <QVBoxLayout>

QString image_a_editer;
std::int32_t type_image = 0;
TForm4* Form4 = nullptr;

const char* const kMessageTypeImage = "Ce type de fichier n'est pas gèré. seulement jpg ( ou jpeg) et gif";
const char* const kMessageErreurChargementImage = "Erreur durant le chargement de l'image!";
const char* const kMessageErreurSauvegardeImage = "Erreur durant la sauvegarde de l'image!";
const char* const kMessageTailleCible = "La taille de l'image cible doit être comprise entre 1 et 65500 pixels.";

using page_builder::at;

namespace {
QString text(const char* utf8) { return QString::fromUtf8(utf8); }
}  // namespace

TForm4::TForm4(QWidget* parent) : Form(QStringLiteral("Form4"), parent) {
    setWindowTitle(QStringLiteral("Editeur d'image"));
    resize(1000, 700);
    setWindowState(Qt::WindowMaximized);

    auto* tools = new QWidget(this);
    tools->setMinimumHeight(150);
    // The member pointer is passed by reference, so one call creates the button and stores it in
    // its field.
    auto button = [&](Button*& b, const char* name, const char* caption, const char* hint, int x) {
        b = at(make<Button>(QString::fromLatin1(name), tools), x, 8, 110, 30);
        b->setText(text(caption));
        b->setToolTip(text(hint));
    };
    button(ButtonOpen, "ButtonOpen", "Ouvrir", "Ouvrir une image JPEG", 8);
    button(ButtonProc, "ButtonProc", "Transformer", "Traitement de l'image...", 126);
    button(ButtonSave, "ButtonSave", "Sauver", "Sauver l'image au format JPEG", 244);
    // There is nothing to transform or save yet; ButtonOpenClick shows both buttons after the
    // first successful opening.
    ButtonProc->setVisible(false);
    ButtonSave->setVisible(false);

    CheckAlias = at(make<CheckBox>(QStringLiteral("CheckAlias"), tools), 8, 48, 150, 24);
    CheckAlias->setText(QStringLiteral("Antialiasing"));

    // Builds a slider and the label that shows its value. The label is given the start value by
    // hand, since no signal is connected at this point.
    auto track = [&](QSlider*& t, Label*& value, const char* name, const char* label_name, int lo, int hi, int start,
                     const char* hint, int x, int y) {
        t = at(make<QSlider>(QString::fromLatin1(name), tools), x, y, 200, 24);
        t->setOrientation(Qt::Horizontal);
        t->setRange(lo, hi);
        t->setValue(start);
        t->setToolTip(text(hint));
        value = at(make<Label>(QString::fromLatin1(label_name), tools), x + 206, y, 44, 24);
        value->setText(QString::number(start));
    };
    CheckLum = at(make<CheckBox>(QStringLiteral("CheckLum"), tools), 370, 8, 130, 24);
    CheckLum->setText(text(" Luminosité"));
    CheckLum->setToolTip(text("Activer/désactiver la luminosité"));
    track(TrackLum, LabLum, "TrackLum", "LabLum", -255, 255, 0, "Sélectionner la luminosité", 500, 8);
    CheckContr = at(make<CheckBox>(QStringLiteral("CheckContr"), tools), 370, 44, 130, 24);
    CheckContr->setText(text(" Contraste"));
    CheckContr->setToolTip(text("Activer/désactiver le contraste"));
    track(TrackContr, LabContr, "TrackContr", "LabContr", -100, 100, 0, "Sélectionner le contraste", 500, 44);
    auto* title_zoom = at(make<Label>(QStringLiteral("LabTZoom"), tools), 370, 80, 120, 24);
    title_zoom->setText(QStringLiteral("Zoom %"));
    track(TrackZoom, LabZoom, "TrackZoom", "LabZoom", 0, 200, 100,
          "Sélectionner le rapport de redimensionnement (en %)", 500, 80);
    LabTQual = at(make<Label>(QStringLiteral("LabTQual"), tools), 370, 116, 120, 24);
    LabTQual->setText(text("Qualité %"));
    track(TrackQual, LabQual, "TrackQual", "LabQual", 1, 100, 85,
          "Sélectionner la qualité JPEG en % pour la sauvegarde", 500, 116);

    Panel1 = at(make<GradientPanel>(QStringLiteral("Panel1"), tools), 780, 8, 220, 110);
    auto* title_size = at(make<Label>(QStringLiteral("LabTaille"), Panel1), 10, 8, 200, 22);
    title_size->setText(QStringLiteral("Taille de l'image cible"));
    auto* title_w = at(make<Label>(QStringLiteral("LabLargeur"), Panel1), 10, 40, 70, 22);
    title_w->setText(QStringLiteral("Largeur"));
    Edit1 = at(make<Edit>(QStringLiteral("Edit1"), Panel1), 90, 40, 110, 24);
    auto* title_h = at(make<Label>(QStringLiteral("LabHauteur"), Panel1), 10, 72, 70, 22);
    title_h->setText(QStringLiteral("hauteur"));
    Edit2 = at(make<Edit>(QStringLiteral("Edit2"), Panel1), 90, 72, 110, 24);

    auto* scroll = new QScrollArea(this);
    // No layout manages this widget, so show_preview has to size it for the scroll bars to reach
    // the whole picture.
    auto* area = new QWidget;
    PanView = at(make<GradientPanel>(QStringLiteral("PanView"), area), 8, 8, 200, 150);
    PanView->setCaption(QStringLiteral("Preview"));
    PanView->setToolTip(text("Prévisualisation de l'image..."));
    Image1 = make<PictureView>(QStringLiteral("Image1"), PanView);
    Image1->setAutoSize(true);
    Image1->move(4, 4);
    scroll->setWidget(area);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tools);
    layout->addWidget(scroll, 1);

    ButtonOpen->onClick = [this] { ButtonOpenClick(ButtonOpen); };
    ButtonProc->onClick = [this] { ButtonProcClick(ButtonProc); };
    ButtonSave->onClick = [this] { ButtonSaveClick(ButtonSave); };
    // Connected after the start values are set: otherwise building the sliders would already run
    // TrackBarChange, which ticks boxes and writes to Edit1 and Edit2.
    for (QSlider* t : {TrackLum, TrackContr, TrackZoom, TrackQual})
        connect(t, &QSlider::valueChanged, this, [this, t] { guarded([this, t] { TrackBarChange(t); }); });

    JvFormStorage1 = new FormStorage(this, program_folder() + QStringLiteral("panorama.ini"));
    JvFormStorage1->addGeometry({QStringLiteral("Panel1"), QStringLiteral("PanView")});

    // The picture editor's look: labels, edits and gradient panels.
    applique_style(*this, kStyleRules);
}

void TForm4::showEvent(QShowEvent* e) {
    Form::showEvent(e);
    // A restore from the task bar also sends a show event, but a spontaneous one; without this
    // test it would open the preset picture again and discard the current transformation.
    if (!e->spontaneous()) guarded([this] { FormShow(this); });
}

void TForm4::closeEvent(QCloseEvent* e) {
    guarded([this] { FormClose(this); });
    Form::closeEvent(e);
}

void TForm4::FormShow(QObject*) {
    traduit_si_choisi(this);
    if (image_a_editer.isEmpty()) return;
    // The caller has already chosen the picture, so the button is hidden; a refusal with nothing
    // opened in this session brings it back.
    ButtonOpen->setVisible(false);
    ButtonOpenClick(this);
}

// The session ends: nothing of its path is taken back by a refusal in the next one.
void TForm4::FormClose(QObject*) {
    ButtonOpen->setVisible(true);
    image_a_editer.clear();
    chemin_ouvert_.clear();
}

void TForm4::ButtonOpenClick(QObject*) {
    // A path already present is used as it is; the file dialog appears when there is none.
    QString path = image_a_editer;
    if (path.isEmpty()) {
        const auto chosen = dialogs().openFile(
            QStringLiteral("Ouvrir"), QString(),
            QStringLiteral("Images (*.jpg *.JPG *.jpeg *.JPEG *.gif *.GIF);;Tous les fichiers (*)"));
        if (!chosen || chosen->isEmpty() || !QFileInfo::exists(*chosen)) return;
        path = *chosen;
    }
    // The path and kind are taken only once the picture is read, so a refused or broken
    // file leaves the open picture and what "Sauver" writes as they were.
    const auto refuse = [this](const char* message, bool information) {
        // Falls back to the last path that was read successfully in this session. When there is
        // none, the open button returns so that the user can choose another file.
        image_a_editer = chemin_ouvert_;
        if (image_a_editer.isEmpty()) ButtonOpen->setVisible(true);
        if (information)
            dialogs().information(text(message));
        else
            dialogs().message(text(message));
    };
    // The kind is judged from the text of the path, not from the content, and a folder name counts
    // too: "/x.gif/a.png" is taken as a GIF.
    const EditKind kind = edit_kind(path);
    if (kind == EditKind::Other) return refuse(kMessageTypeImage, true);
    let_windows_repaint();
    Picture opened;
    try {
        const QByteArray bytes = read_file_bytes(path);
        opened.image = kind == EditKind::Jpeg ? decode_jpeg(bytes) : decode_gif(bytes, path);
        // A null image is thrown as well, so that it meets the same refusal as an exception from
        // the decoder.
        if (opened.image.isNull()) throw PlatformError(QString());
        // Gives the preview and the transformation one pixel layout, three bytes a pixel, whatever
        // the decoder returned.
        if (opened.image.format() != QImage::Format_RGB888)
            opened.image = opened.image.convertToFormat(QImage::Format_RGB888);
        opened.encoded = bytes;
        opened.kind = kind == EditKind::Jpeg ? PictureKind::Jpeg : PictureKind::Gif;
    } catch (const PlatformError&) {
        return refuse(kMessageErreurChargementImage, false);
    }
    // No refusal can happen from here on, so path, kind, pixels and bytes change together.
    image_a_editer = path;
    chemin_ouvert_ = path;
    type_image = static_cast<std::int32_t>(kind);
    bitmap_origine_ = opened.image;
    // Emptied for a GIF, so that the bytes of a JPEG opened earlier are not handed to
    // transform_picture with the new pixels.
    jpeg_origine_ = kind == EditKind::Jpeg ? opened.encoded : QByteArray();
    // Moved last, because the lines above still read its image and bytes.
    picture_ = std::move(opened);
    const bool jpeg = kind == EditKind::Jpeg;
    // The quality setting concerns JPEG encoding, so its controls are hidden for a GIF.
    for (QWidget* w : std::initializer_list<QWidget*>{TrackQual, LabTQual, LabQual}) w->setVisible(jpeg);
    show_preview(bitmap_origine_);
    ButtonProc->setVisible(true);
    ButtonSave->setVisible(true);
}

EditSettings TForm4::settings() const {
    // The amounts are copied even when their boxes are not ticked; the flags contrast and
    // lightness decide whether they act. Edit1 and Edit2 are not read: they display a size, and
    // the zoom slider sets it.
    EditSettings s;
    s.anti_alias = CheckAlias->isChecked();
    s.zoom = TrackZoom->value();
    s.contrast = CheckContr->isChecked();
    s.contrast_amount = TrackContr->value();
    s.lightness = CheckLum->isChecked();
    s.lightness_amount = TrackLum->value();
    s.quality = TrackQual->value();
    return s;
}

void TForm4::ButtonProcClick(QObject*) {
    if (bitmap_origine_.isNull()) return;
    const EditSettings s = settings();
    // Tested before any pixel work. The slider goes down to 0, and a small picture can round away
    // to nothing: 3 x 1 at 50 % gives 2 x 0, which is refused.
    if (!target_size_allowed(zoom_target_size(bitmap_origine_.size(), s.zoom))) {
        dialogs().information(text(kMessageTailleCible));
        return;
    }
    // The result is built apart, so an exception during the transformation leaves picture_ and the
    // preview as they were. The inner block limits the wait cursor to the work itself.
    Picture result;
    {
        WaitCursor wait;
        let_windows_repaint();
        result = transform_picture(bitmap_origine_, static_cast<EditKind>(type_image), s, jpeg_origine_);
    }
    picture_ = std::move(result);
    show_preview(picture_.image);
}

void TForm4::ButtonSaveClick(QObject*) {
    // Empty until a first picture has been opened.
    if (picture_.encoded.isEmpty()) return;
    // Saving does not convert: the bytes are already encoded in the opened picture's kind, so that
    // kind, not the user, sets the extension and the filter, for example "jpg (*.jpg *.JPG)".
    const bool jpeg = type_image == static_cast<std::int32_t>(EditKind::Jpeg);
    const QString extension = jpeg ? QStringLiteral("jpg") : QStringLiteral("gif");
    const auto chosen = dialogs().saveFile(QStringLiteral("Sauver"), QString(),
                                           QStringLiteral("%1 (*.%1 *.%2)").arg(extension, extension.toUpper()));
    if (!chosen || chosen->isEmpty()) return;
    QString path = *chosen;
    // The dialog's default extension.
    if (QFileInfo(path).suffix().isEmpty()) path += QLatin1Char('.') + extension;
    let_windows_repaint();
    try {
        // A failed write changes nothing in picture_, so the user can save again under another
        // path.
        write_picture(picture_, path);
    } catch (const PlatformError&) {
        dialogs().message(text(kMessageErreurSauvegardeImage));
    }
}

void TForm4::TrackBarChange(QObject* sender) {
    const auto couple = [](QSlider* t, CheckBox* c, Label* l) {
        // Moving a slider switches its adjustment on without a click on the box. Back at 0 there
        // is nothing to adjust, so the box is cleared again.
        c->setChecked(true);
        l->setText(QString::number(t->value()));
        if (t->value() == 0) c->setChecked(false);
    };
    if (sender == TrackLum) {
        couple(TrackLum, CheckLum, LabLum);
    } else if (sender == TrackContr) {
        couple(TrackContr, CheckContr, LabContr);
    } else if (sender == TrackZoom) {
        LabZoom->setText(QString::number(TrackZoom->value()));
        // This size is truncated while the transformation rounds, so the two can differ by a
        // pixel: 1000 x 750 at 33 % is shown as 330 x 247 and made as 330 x 248.
        const QSize s = zoom_preview_size(bitmap_origine_.size(), TrackZoom->value());
        Edit1->setText(QString::number(s.width()));
        Edit2->setText(QString::number(s.height()));
    } else if (sender == TrackQual) {
        LabQual->setText(QString::number(TrackQual->value()));
    }
}

void TForm4::show_preview(const QImage& image) {
    // The picture must be set first: Image1 sizes itself to it, and the panel is then sized from
    // Image1.
    Image1->setPicture(image);
    // Image1 sits at (4, 4), so 8 more pixels leave a border of 4 on each side: 300 x 200 needs a
    // panel of 308 x 208.
    PanView->resize(Image1->width() + 8, Image1->height() + 8);
    // QRect::right() is left + width - 1, hence 9 for a margin of 8. A panel 308 wide at x = 8 has
    // its right at 315, and the area becomes 324 wide.
    PanView->parentWidget()->resize(PanView->geometry().right() + 9, PanView->geometry().bottom() + 9);
}
