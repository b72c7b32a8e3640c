// Small controls standing in for the platform's: image buttons, check boxes
// with a 0/1/2 value, resource icons and the hand cursor.
#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QCursor>
#include <QLabel>
#include <QPixmap>

namespace vesk {

// Resource picture by name ("SALVA", "ESCI", "MANO", "EQUA", "ITA", "ENG").
QPixmap resourcePixmap(const QString &name, const QSize &size = QSize(32, 32));
// The custom hand pointer shown over clickable images.
QCursor cursorMano();
// A width in twips as pixels (15 twips per pixel).
constexpr int twips(int t) { return (t + 7) / 15; }
// A colour written as the platform's BGR number (0x0000FF is red).
inline QColor coloreBGR(quint32 bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

// A menu caption as a label or tooltip shows it: "&Esci" -> "Esci", "&&" -> "&".
QString senzaMnemonico(const QString &testo);

// A clickable picture.
class ImageButton : public QLabel {
    Q_OBJECT
public:
    explicit ImageButton(QWidget *parent = nullptr);
    // Sets the picture, the hand pointer and the tooltip (a menu caption
    // loses its "&"): the dressing of SettaPulsanti.
    void dress(const QString &resource, const QString &tooltip);
signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *e) override;
};

// The platform's check box: Value 0 (clear), 1 (ticked) or 2 (greyed), held
// as that number. valueClicked() is its Click: emitted synchronously on every
// change of the value, whether the user clicked or code called setValue(),
// also while the box or its container is disabled, and never for a value it
// already has. A user's click ticks a box that is not ticked and clears a
// ticked one (a greyed box comes only from code). The caption wraps; the
// back colour fills the box; the tick can stand right of the text.
class VbCheckBox : public QAbstractButton {
    Q_OBJECT
public:
    explicit VbCheckBox(QWidget *parent = nullptr);
    explicit VbCheckBox(const QString &caption, QWidget *parent = nullptr);
    int value() const { return m_value; }
    void setValue(int v);
    void setBackColor(const QColor &c);
    QColor backColor() const { return m_back; }
    // The tick box right of the caption (the design's right alignment).
    void setTickRight(bool right);
    QSize sizeHint() const override;
    // The height the wrapped caption needs at a width.
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    // The caption fits its room whole: no line cut, no word wider than the room.
    bool captionFits() const;

signals:
    void valueClicked();
    // Any mouse button pressed on the box (the right one opens things).
    void mousePressed(Qt::MouseButton button);

protected:
    void paintEvent(QPaintEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    bool hitButton(const QPoint &pos) const override;

private:
    // The caption's room beside the tick box.
    QRect textRect(const QRect &box, int tickX) const;
    int tickX(int width) const;

    int m_value = 0;
    QColor m_back;
    bool m_tickRight = false;
};

} // namespace vesk
