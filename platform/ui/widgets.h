// Small controls standing in for the platform's: image buttons, check boxes
// with a 0/1/2 value, resource icons and the hand cursor.
#pragma once

#include <QCheckBox>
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

// Check box with a 0 (unchecked), 1 (checked) or 2 (grayed) value. clicked()
// fires on every change of the value, also when set from code.
class VbCheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit VbCheckBox(QWidget *parent = nullptr);
    explicit VbCheckBox(const QString &caption, QWidget *parent = nullptr);
    int value() const;
    void setValue(int v);
signals:
    void valueClicked();
};

} // namespace vesk
