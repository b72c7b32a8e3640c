// A long plain text in a view that lays out only the lines in sight, so that
// a message naming thousands of substances on one line still shows at once.
#pragma once

#include <QAbstractScrollArea>
#include <QString>

#include <utility>
#include <vector>

class QFont;

namespace vesk {

// One line of a wrapped text: the characters [inizio, fine) of the text, the
// blanks or line break it ends at left out.
struct RigaTesto {
    qsizetype inizio = 0;
    qsizetype fine = 0;
};

// The lines a plain text wraps to at a width: at its line breaks and at the
// blanks between words; only a word wider than the width is cut, where it
// fills the line. One pass over the text, each character measured once.
std::vector<RigaTesto> righeACapo(QStringView testo, const QFont &font, qreal larghezza);

// The text wrapped to the view's width, scrolled up and down; it can be
// picked with the mouse (or all of it with Ctrl+A) and copied, as a label's.
class VistaTestoLungo : public QAbstractScrollArea {
public:
    explicit VistaTestoLungo(const QString &testo, QWidget *parent = nullptr);

    const QString &testo() const { return m_testo; }
    // The height of the whole text at a width.
    int altezzaPer(int larghezza);
    // The lines at the view's width.
    const std::vector<RigaTesto> &righe();
    // The index of the first line in sight and how many are, whole or in part.
    std::pair<qsizetype, qsizetype> righeInVista() const;
    QString selezione() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void aCapo(int larghezza);
    void aggiornaBarra();
    int altezzaRiga() const;
    qsizetype posizione(QPoint punto) const;

    QString m_testo;
    std::vector<RigaTesto> m_righe;
    int m_larghezza = -1; // the width m_righe wrap to
    qsizetype m_ancora = 0;
    qsizetype m_cursore = 0; // the selection runs between the two
};

} // namespace vesk
