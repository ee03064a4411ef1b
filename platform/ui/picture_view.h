#pragma once
#include <QImage>
#include <QLabel>
#include <QString>

// A picture control: shows a picture stretched to the control, proportionally (scaled to
// fit, keeping its aspect) or at its own size; with autoSize the control takes the
// picture's size.
class PictureView : public QLabel {
    Q_OBJECT
public:
    explicit PictureView(QWidget* parent = nullptr);

    // Loads a picture file (JPEG through libjpeg, other kinds through Qt).
    // Throws FileError when it cannot be read; the shown picture is then unchanged.
    void loadPicture(const QString& path);
    void setPicture(const QImage& image);
    const QImage& picture() const { return image_; }
    void clearPicture() { setPicture(QImage()); }

    bool stretch = false;
    bool proportional = false;
    void setAutoSize(bool on);
    bool autoSize() const { return auto_size_; }
    // The control keeps its width and is as tall as the picture scaled to that width,
    // which it shows at that one scale (nothing letterboxed), whatever stretch or
    // proportional say: what lies on it is placed in picture pixels times that scale.
    void setFitWidth(bool on);
    bool fitWidth() const { return fit_width_; }
    // The control's frame marks its place only while it shows no picture: around a
    // picture drawn smaller than the control it would hang beside it.
    bool frameOnlyWhenEmpty = false;

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void fit_height();

    QImage image_;
    bool auto_size_ = false;
    bool fit_width_ = false;
};
