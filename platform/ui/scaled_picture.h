#pragma once
#include <QImage>
#include <QSize>
#include <QString>
#include <QWidget>
#include <functional>

class QMouseEvent;

// A picture control that shows its file scaled to fit its bounds, keeping the file's
// aspect, from its top-left corner. It keeps only a copy at the size it is shown (a JPEG
// is decoded at libjpeg's reduced scales), so that many large files cost what their
// controls show, not what the files hold; painted larger than that copy, it reads the
// file again.
class ScaledPicture : public QWidget {
    Q_OBJECT
public:
    explicit ScaledPicture(QWidget* parent = nullptr);

    // Throws FileError or PlatformError when the file cannot be read as a picture; the
    // control then shows nothing.
    void loadPicture(const QString& path);
    void clearPicture();
    // The file's own size in pixels; empty when nothing is loaded.
    QSize fileSize() const { return file_size_; }
    QString path() const { return path_; }
    const QImage& shown() const { return shown_; }

    // Any mouse button pressed on the picture.
    std::function<void(ScaledPicture*, QMouseEvent*)> onMouseDown;

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    QSize fitted() const;
    void decode();

    QString path_;
    QSize file_size_;
    QImage shown_;
};
