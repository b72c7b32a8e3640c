// The grid every result and editing window shows: a matrix of text cells with
// heading (fixed) rows and columns that stay in place while the rest scrolls,
// per-cell colours, bold and alignment, column widths in twips, a 64-bit key
// per row and merged heading cells.
//
// Rows and columns count from 0 and include the fixed ones, so row 0 is the
// heading row when fixedRows() is 1. A new grid has no rows, no columns and
// nothing fixed. Cells outside the grid read empty and ignore setters.
//
// Setters only change the stored cells; the screen follows once per
// event-loop turn (or at once when a geometry getter such as cellRect() needs
// it), so filling a whole grid costs one layout.
#pragma once

#include <QColor>
#include <QRect>
#include <QStringList>
#include <QVector>
#include <QWidget>
#include <memory>

class QKeyEvent;
class QTableView;

namespace vesk {

class GridModel;
class GridView;

// A wrapping heading's text as the grid lays it out: a heading's units stay
// whole, as inside a short bracketed group ("(mg/kg)", "(mg/cm² - giorno)")
// blanks become no-break spaces and a word joiner follows each slash and
// hyphen, where lines could otherwise break.
QString unitsWhole(const QString &text);

class Grid : public QWidget {
    Q_OBJECT
public:
    // Which cells with equal neighbouring texts merge into one (only in rows
    // and columns flagged with setMergeRow / setMergeCol; empty texts never
    // merge).
    enum class Merge {
        Never,            // no merging
        Free,             // any flagged cells
        RestrictRows,     // cells of a row merge only where the row above merged too
        RestrictColumns,  // cells of a column merge only where the column to the left merged too
        FixedOnly,        // only fixed (heading) cells
    };

    explicit Grid(QWidget *parent = nullptr);
    ~Grid() override;

    // --- shape -------------------------------------------------------------
    int rows() const;
    // Adds empty rows at the end or drops the last ones.
    void setRows(int rows);
    int cols() const;
    // Adds empty columns at the right or drops the last ones.
    void setCols(int cols);
    // Heading rows at the top; never more than rows(), so set it once the rows
    // exist. Changeable at any time; they look like headings and never edit.
    int fixedRows() const;
    void setFixedRows(int n);
    // Heading columns at the left; never more than cols().
    int fixedCols() const;
    void setFixedCols(int n);
    bool isFixed(int row, int col) const { return row < fixedRows() || col < fixedCols(); }

    // --- texts -------------------------------------------------------------
    // Empty for a cell outside the grid.
    QString textMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString &text);
    // Inserts a row at index (at the end when index is -1 or rows()) whose
    // cells take the texts from column 0 on, each whole (a tab inside a text
    // stays in its cell); extra texts are dropped. The row starts with
    // default colours and row data 0.
    void addRow(const QStringList &cells, int index = -1);
    // Removes one row (fixed rows included); later rows move up.
    void removeItem(int row);
    // Empties every cell: texts, colours, bold, cell alignments and row data.
    // Rows, columns, widths, heights and column alignments stay.
    void clear();
    // One row's texts, every column.
    QStringList rowTexts(int row) const;
    // Every row's texts, every column, hidden columns included (for printing).
    QVector<QStringList> allRows() const;

    // --- cell look ---------------------------------------------------------
    // An invalid QColor means the default: window text and background for data
    // cells, button text and button face for fixed cells.
    QColor cellForeColor(int row, int col) const;
    void setCellForeColor(int row, int col, const QColor &color);
    QColor cellBackColor(int row, int col) const;
    void setCellBackColor(int row, int col, const QColor &color);
    bool cellBold(int row, int col) const;
    void setCellBold(int row, int col, bool bold);

    // An empty alignment is the general one: numbers right, other text left,
    // vertically centred. Data cells of a column:
    Qt::Alignment colAlignment(int col) const;
    void setColAlignment(int col, Qt::Alignment alignment);
    // Fixed cells of a column:
    Qt::Alignment fixedAlignment(int col) const;
    void setFixedAlignment(int col, Qt::Alignment alignment);
    // One cell, overriding its column's; an empty value returns to the column's.
    void setCellAlignment(int row, int col, Qt::Alignment alignment);
    // The alignment the cell is drawn with (general resolved by its text).
    Qt::Alignment effectiveAlignment(int row, int col) const;

    // --- sizes (twips: 15 to a pixel) --------------------------------------
    // A width under half a pixel (0 or 1 twip, as the windows use) hides the
    // column on screen; its cells stay readable and printable. -1: default.
    // A column shown is never narrower than its widest value (a data cell's
    // text, measured in the grid's font), whatever its width: a number is
    // never cut. colWidth() is the width set, shownColWidth() the one shown.
    int colWidth(int col) const;
    void setColWidth(int col, int twips);
    int shownColWidth(int col) const;
    bool isColHidden(int col) const;
    // Widens a column so that its longest text shows whole (a wrapping
    // heading: its longest word or unit); never narrows it and leaves a
    // hidden column hidden.
    void widenColToText(int col);
    // Row height in twips; -1 returns to the default height.
    int rowHeight(int row) const;
    void setRowHeight(int row, int twips);
    // Wraps long heading texts over several lines (give the row the height),
    // between words only: a unit in brackets such as "(mg/kg)" stays whole.
    void setHeadingWordWrap(bool wrap);

    // --- row keys ----------------------------------------------------------
    qint64 rowData(int row) const;
    void setRowData(int row, qint64 key);
    // First row carrying the key, or -1.
    int findRowData(qint64 key) const;

    // --- current cell and scrolling ----------------------------------------
    // The current cell; starts at (0, 0) and follows clicks and arrow keys on
    // data cells. It may be set to any cell, fixed ones too; setting it does
    // not scroll (see ensureVisible).
    int row() const;
    int col() const;
    void setCurrent(int row, int col);
    void setRow(int row) { setCurrent(row, col()); }
    void setCol(int col) { setCurrent(row(), col); }
    // The cell's rectangle in this widget's coordinates (the whole block for a
    // merged cell); empty for a hidden column or a cell outside the grid.
    QRect cellRect(int row, int col) const;
    // Scrolls so that the cell is in view.
    void ensureVisible(int row, int col);
    // First data row at the top of the scrolling area; setTopRow scrolls there.
    int topRow() const;
    void setTopRow(int row);
    // The text a cell shows: the whole text, or, where the edge of its
    // scrolling area cuts the cell, its beginning with an ellipsis (nothing
    // where not even that fits) in the part in view, so that a number cut
    // by the edge never reads as another number and a heading scrolled
    // half away still names its column. A wrapping heading shows its whole
    // text over its lines (in the part in view where cut).
    QString shownText(int row, int col) const;

    // --- merged cells ------------------------------------------------------
    Merge mergeCells() const;
    void setMergeCells(Merge mode);
    bool mergeRow(int row) const;
    void setMergeRow(int row, bool merge);
    bool mergeCol(int col) const;
    void setMergeCol(int col, bool merge);
    // The block of cells shown as one that holds (row, col): x = first column,
    // y = first row; a 1x1 rectangle when the cell is not merged.
    QRect mergedRange(int row, int col) const;

    // The scrolling view (data cells), for styling and for tests that drive
    // the grid with the mouse.
    QTableView *view() const;
    // Brings the screen up to date now instead of at the next event-loop turn
    // (only needed before reading view() geometry directly).
    void refresh() { flush(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // Mouse click or double click on any cell, fixed ones included. A fixed
    // cell never becomes current, but one in a data row makes its row current
    // (the column stays). A double click on an open CellEditor comes from the
    // editor, not from here.
    void clicked(int row, int col);
    void doubleClicked(int row, int col);
    // The current cell changed, by the user or by setCurrent.
    void currentCellChanged(int row, int col);
    // A key pressed while the grid has the focus, before the grid handles it.
    // The event arrives ignored: a slot that accepts it stops the grid's own
    // handling (arrow moves and so on).
    void keyPressed(QKeyEvent *event);
    // Cells moved on screen (sizes, shape, merges or fixed rows changed).
    void layoutApplied();

protected:
    void changeEvent(QEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    friend class GridView;
    struct Private;
    std::unique_ptr<Private> d;

    void schedule();
    void flush() const;
    void applyPending();
    void computeMerges();
    bool measureFloors();
    void placeOverlays();
    void syncScroll();
    void viewCurrentChanged(int row, int col);
};

} // namespace vesk
