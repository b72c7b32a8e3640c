// The in-cell editor laid over one grid cell.
#include "platform/grid/celleditor.h"

#include "platform/grid/grid.h"
#include "platform/ui/entryguard.h"

#include <QKeyEvent>
#include <QTableView>

namespace vesk {

// The editor is a child of the view's viewport, so it scrolls and clips with the cells. It stays
// hidden until place() puts it over a cell.
CellEditor::CellEditor(Grid *grid) : QLineEdit(grid->view()->viewport()), m_grid(grid)
{
    setFrame(false);
    setAcceptDrops(false);
    EntryGuard::of(this);
    hide();
    // Whenever the grid applies a new layout, an open editor is moved back over its own cell,
    // which may have shifted or changed size.
    connect(grid, &Grid::layoutApplied, this, [this] {
        if (m_open)
            reposition();
    });
}

void CellEditor::setKeyFilter(KeyFilter filter)
{
    EntryGuard::of(this)->setKeyRule(std::move(filter));
}

// Fixed rows and columns, positions outside the grid and cells with an empty rectangle can never
// be edited. Without an m_canEdit hook, every other cell can.
bool CellEditor::canEdit(int row, int col) const
{
    if (row < m_grid->fixedRows() || col < m_grid->fixedCols() || row >= m_grid->rows()
        || col >= m_grid->cols() || m_grid->cellRect(row, col).isEmpty())
        return false;
    return !m_canEdit || m_canEdit(row, col);
}

bool CellEditor::open(int row, int col)
{
    // Any open edit is committed first. If the commit is refused, the editor stays on its old cell
    // and nothing moves.
    if (m_open && !commit())
        return false;
    return place(row, col);
}

bool CellEditor::openCurrent()
{
    return open(m_grid->row(), m_grid->col());
}

bool CellEditor::place(int row, int col)
{
    // A cell that cannot be edited closes the editor without committing, so callers must commit
    // before calling this.
    if (!canEdit(row, col)) {
        hideEditor();
        return false;
    }
    // The grid is made current and scrolled first, so the rectangle reposition() reads is the cell
    // as it now shows.
    m_grid->setCurrent(row, col);
    m_grid->ensureVisible(row, col);
    m_row = row;
    m_col = col;
    m_open = true;
    reposition();
    QString t = m_grid->textMatrix(row, col);
    // m_shown keeps the text as it was shown. With zeroOpensEmpty, a "0" shows as "" and m_shown
    // is "".
    if (m_policy.zeroOpensEmpty && t == QLatin1String("0"))
        t.clear();
    m_shown = t;
    setAlignment((m_grid->effectiveAlignment(row, col) & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter);
    setText(t);
    show();
    raise();
    setFocus(Qt::OtherFocusReason);
    selectAll();
    emit opened(row, col);
    return true;
}

void CellEditor::reposition()
{
    const QRect r = m_grid->cellRect(m_row, m_col);
    setGeometry(QRect(parentWidget()->mapFrom(m_grid, r.topLeft()), r.size()));
}

void CellEditor::hideEditor()
{
    if (!m_open)
        return;
    m_open = false;
    // The focus goes back to the grid before the hide, so it does not pass to some other widget.
    if (hasFocus())
        m_grid->setFocus(Qt::OtherFocusReason);
    hide();
}

bool CellEditor::commit()
{
    if (!m_open)
        return true;
    // A commit already running, for example one re-entered while the commit hook shows a message
    // box, answers false instead of running twice.
    if (m_committing)
        return false;
    m_committing = true;
    const QString t = text();
    bool ok = true;
    if (m_commit)
        ok = m_commit(m_row, m_col, t);
    else if (t != m_shown) // an untouched "0" stays "0"
        m_grid->setTextMatrix(m_row, m_col, t);
    m_committing = false;
    // The hook may have closed the editor itself, so m_open is checked again before the focus is
    // put back.
    if (!ok && m_open) {
        // Refused: the edit stays where it was typed.
        m_grid->setCurrent(m_row, m_col);
        setFocus(Qt::OtherFocusReason);
    }
    return ok;
}

bool CellEditor::close()
{
    if (!commit())
        return false;
    hideEditor();
    return true;
}

void CellEditor::cancel()
{
    hideEditor();
}

bool CellEditor::closeAll(QWidget *window)
{
    if (!window)
        return true;
    const QList<CellEditor *> editors = window->findChildren<CellEditor *>();
    // Closing stops at the first refused commit, and the editors after it stay open.
    for (CellEditor *e : editors)
        if (e->isOpen() && !e->close())
            return false;
    return true;
}

// The result is QPoint(column, row). Example: fixed 1×1, rows and cols 4, so first is 1 and last
// is 3. Next from row 3, col 3 makes c 4, then 1, and r 4. Without wrap the cell stays here; with
// wrap it goes to row 1, col 1.
QPoint CellEditor::target(const EditorMove &m) const
{
    const QPoint here(m_col, m_row);
    if (m.kind != EditorMove::Next && m.kind != EditorMove::Previous)
        return here;
    const int first = m_policy.firstCol >= 0 ? m_policy.firstCol : m_grid->fixedCols();
    int last = m.lastCol >= 0 ? m.lastCol : m_policy.lastCol;
    if (last < 0 || last >= m_grid->cols())
        last = m_grid->cols() - 1;
    const int top = m_grid->fixedRows();
    const int bottom = m_grid->rows() - 1;
    if (m_col < first || m_col > last || m_row < top || m_row > bottom)
        return here;
    const bool forward = m.kind == EditorMove::Next;
    int r = m_row;
    int c = m_col;
    // One lap over every cell bounds the search, so a range with no other editable cell ends back
    // at the starting cell.
    const int cells = (bottom - top + 1) * (last - first + 1);
    for (int i = 0; i < cells; ++i) {
        if (forward) {
            if (++c > last) {
                c = first;
                if (++r > bottom) {
                    if (!m.wrap)
                        return here;
                    r = top;
                }
            }
        } else {
            if (--c < first) {
                c = last;
                if (--r < top) {
                    if (!m.wrap)
                        return here;
                    r = bottom;
                }
            }
        }
        if (r == m_row && c == m_col)
            return here;
        if (canEdit(r, c))
            return QPoint(c, r);
    }
    return here;
}

void CellEditor::move(const EditorMove &m)
{
    if (!commit())
        return;
    const QPoint to = target(m);
    // When the target is the same cell, place() reloads its text from the grid and selects it
    // again.
    place(to.y(), to.x());
}

void CellEditor::keyPressEvent(QKeyEvent *e)
{
    if (m_keyHook && m_keyHook(e)) {
        e->accept();
        return;
    }
    const EditorMove *m = nullptr;
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        m = &m_policy.enter;
        break;
    case Qt::Key_Up:
        m = &m_policy.up;
        break;
    case Qt::Key_Down:
        m = &m_policy.down;
        break;
    case Qt::Key_Left:
        // Left and Right with a Default move are passed to QLineEdit, so the caret moves. Enter,
        // Up and Down with a Default move are swallowed instead.
        if (m_policy.left.kind != EditorMove::Default)
            m = &m_policy.left;
        break;
    case Qt::Key_Right:
        if (m_policy.right.kind != EditorMove::Default)
            m = &m_policy.right;
        break;
    case Qt::Key_Escape:
        // Escape drops the typed text without committing it.
        cancel();
        if (m_policy.escapePassesOn)
            e->ignore();
        else
            e->accept();
        return;
    default:
        break;
    }
    if (m) {
        e->accept();
        if (m->kind != EditorMove::Default)
            move(*m);
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void CellEditor::mouseDoubleClickEvent(QMouseEvent *e)
{
    QLineEdit::mouseDoubleClickEvent(e);
    if (m_open)
        emit doubleClicked(m_row, m_col);
}

void CellEditor::focusOutEvent(QFocusEvent *e)
{
    QLineEdit::focusOutEvent(e);
    // Another window or a popup taking the focus (a message box from the
    // commit hook, say) is not leaving the cell.
    if (!m_open || m_committing || e->reason() == Qt::ActiveWindowFocusReason
        || e->reason() == Qt::PopupFocusReason)
        return;
    // Let the click that took the focus land first: a click on another cell
    // commits through open() there, and a refusal then keeps this cell.
    QMetaObject::invokeMethod(this, &CellEditor::focusLost, Qt::QueuedConnection);
}

void CellEditor::focusLost()
{
    // By the time this queued call runs, the click may already have brought the focus back or
    // hidden the grid. In either case nothing is committed.
    if (!m_open || hasFocus() || !m_grid->isVisible())
        return;
    close();
}

} // namespace vesk
