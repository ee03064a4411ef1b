#pragma once
#include <QColor>
#include <QFrame>
#include <QList>
#include <QPoint>
#include <QRect>
#include <functional>

class QMouseEvent;

// A plain panel: a raised frame with an optional centred caption.
class Panel : public QFrame {
    Q_OBJECT
    Q_PROPERTY(QString caption READ caption WRITE setCaption)
public:
    explicit Panel(QWidget* parent = nullptr);
    QString caption() const { return caption_; }
    void setCaption(const QString& c);
    // Off: the panel paints its own background instead of showing its parent's.
    void setParentBackground(bool on) { setAutoFillBackground(!on); }
    bool parentBackground() const { return !autoFillBackground(); }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QString caption_;
};

// One bevel of a gradient panel; bevel 0 is the innermost.
struct Bevel {
    enum Style { Lowered, Raised };
    QColor shadow = Qt::gray;
    QColor highlight = Qt::white;
    int width = 1;
    Style style = Raised;
};

// What the user may do to the panel with the mouse while the program runs.
struct RunTimeDesign {
    bool AllowMove = false;
    bool AllowResizeTop = false;
    bool AllowResizeLeft = false;
    bool AllowResizeRight = false;
    bool AllowResizeBottom = false;
};

// A panel drawn with a two-colour gradient inside its bevels. With its run-time design
// flags set, the user drags it by its face and resizes it by its edges.
class GradientPanel : public QFrame {
    Q_OBJECT
    Q_PROPERTY(QString caption READ caption WRITE setCaption)
public:
    explicit GradientPanel(QWidget* parent = nullptr);

    QString caption() const { return caption_; }
    void setCaption(const QString& c);

    QColor fromColor() const { return from_; }
    QColor toColor() const { return to_; }
    void setGradient(const QColor& from, const QColor& to);
    Qt::Orientation gradientDirection() const { return direction_; }
    void setGradientDirection(Qt::Orientation o);

    const QList<Bevel>& bevels() const { return bevels_; }
    void setBevels(const QList<Bevel>& b);
    void setParentBackground(bool on) { setAutoFillBackground(!on); }
    bool parentBackground() const { return !autoFillBackground(); }

    RunTimeDesign runTimeDesign;

    // Replaceable mouse handlers; the panel is their sender.
    std::function<void(GradientPanel*)> onMouseEnter;
    std::function<void(GradientPanel*)> onMouseLeave;
    // A mouse-down on the panel's face that the run-time design did not take.
    std::function<void(QMouseEvent*)> onMouseDown;

    int bevelWidth() const;  // all bevels together

protected:
    void paintEvent(QPaintEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    enum Edge { None = 0, Left = 1, Top = 2, Right = 4, Bottom = 8, Move = 16 };
    int edgesAt(const QPoint& p) const;
    void updateCursor(int edges);

    QString caption_;
    QColor from_{0x91, 0x91, 0xFF};
    QColor to_{0xB9, 0xB9, 0xFF};
    Qt::Orientation direction_ = Qt::Vertical;
    QList<Bevel> bevels_;
    int drag_ = None;
    QPoint press_global_;
    QRect press_geometry_;
};
