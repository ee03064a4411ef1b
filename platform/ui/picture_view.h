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

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QImage image_;
    bool auto_size_ = false;
};
