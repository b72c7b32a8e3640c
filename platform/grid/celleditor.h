// The in-cell editor: a borderless line edit laid over one data cell of a
// Grid. Opening selects the cell's whole text, so typing replaces it. Keys go
// through the caller's key filter, pastes whole through its entry guard
// (platform/ui/entryguard.h); Enter, Up, Down (and, if asked, Left and
// Right) commit through the caller's commit hook and move on as the caller's
// policy says; Esc drops the edit; losing the focus commits and hides.
//
// Typical use:
//     auto *ed = new CellEditor(grid);
//     ed->setKeyFilter(FiltraTasto);
//     ed->setCommitHook([&](int r, int c, const QString &t) { ...; return true; });
//     connect(grid, &Grid::clicked, ed, &CellEditor::open);
#pragma once

#include <QLineEdit>
#include <functional>

namespace vesk {

class Grid;

// What one key does while the editor is open.
struct EditorMove {
    enum Kind {
        Default,  // the line edit's own meaning: Left/Right move the caret,
                  // Enter, Up and Down do nothing
        Stay,     // commit and reopen on the same cell
        Next,     // commit, then the next editable cell, row by row
        Previous, // commit, then the previous editable cell, row by row
    };
    Kind kind = Default;
    // Past the last data row go on at the first (Previous: the reverse);
    // without it the editor stays on its cell at the end of the walk.
    bool wrap = false;
    // The walk of this key ends at this column (-1: the policy's lastCol).
    // From a cell beyond it the key commits and stays.
    int lastCol = -1;
};

// The moves and small rules of one window's editor.
struct EditorPolicy {
    EditorMove enter{EditorMove::Next};
    EditorMove up{EditorMove::Previous};
    EditorMove down{EditorMove::Next};
    EditorMove left;
    EditorMove right;
    // Columns the moves walk; -1: the first data column / the last column.
    // Cells refused by canEdit are passed over.
    int firstCol = -1;
    int lastCol = -1;
    // A cell showing "0" opens an empty editor.
    bool zeroOpensEmpty = true;
    // After Esc has dropped the edit the key goes on to the window, so a
    // window that closes on Esc still does.
    bool escapePassesOn = true;
};

class CellEditor : public QLineEdit {
    Q_OBJECT
public:
    // Character code in, character code out; 0 refuses the key (the rule of
    // FiltraTasto). Applied to typed keys and, unless the editor's entry guard
    // has a rule for whole texts, character by character to a pasted text:
    // one refused character refuses the whole paste.
    using KeyFilter = std::function<int(int)>;
    // Commits the text of (row, col): the hook writes the cell itself and
    // returns true, or returns false to refuse, and the editor then stays open
    // over the cell with the text. Without a hook an edited text goes into the
    // cell as typed.
    using CommitHook = std::function<bool(int row, int col, const QString &text)>;
    // Further refusal of cells (fixed cells, hidden columns and cells outside
    // the grid never open).
    using CanEdit = std::function<bool(int row, int col)>;
    // Sees every key the key filter lets through, before the editor's own
    // keys; returning true consumes it (for a locked editor that toggles its
    // text on Left/Right, say).
    using KeyHook = std::function<bool(QKeyEvent *)>;

    explicit CellEditor(Grid *grid);

    Grid *grid() const { return m_grid; }
    const EditorPolicy &policy() const { return m_policy; }
    void setPolicy(const EditorPolicy &policy) { m_policy = policy; }
    void setKeyFilter(KeyFilter filter);
    void setCommitHook(CommitHook hook) { m_commit = std::move(hook); }
    void setCanEdit(CanEdit test) { m_canEdit = std::move(test); }
    void setKeyHook(KeyHook hook) { m_keyHook = std::move(hook); }

    bool canEdit(int row, int col) const;
    bool isOpen() const { return m_open; }
    // The cell the editor was last opened on (kept after it closes).
    int row() const { return m_row; }
    int col() const { return m_col; }

    // Opens over the cell, committing a pending edit first. Returns false,
    // leaving things as they are, when the pending edit is refused; returns
    // false and closes the editor when the cell cannot be edited.
    bool open(int row, int col);
    bool openCurrent();
    // Commits the open edit (true when nothing is open).
    bool commit();
    // Commits and hides; false, still open, when the commit is refused.
    bool close();
    // Hides without committing.
    void cancel();

    // Commits and hides every open editor inside `window`, so that what the
    // grids show is what was typed (before a print, say); false when one
    // refuses its text, which then stays open over its cell.
    static bool closeAll(QWidget *window);

signals:
    void opened(int row, int col);
    void doubleClicked(int row, int col);

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;

private:
    bool place(int row, int col);
    void reposition();
    void hideEditor();
    void move(const EditorMove &m);
    QPoint target(const EditorMove &m) const;
    void focusLost();

    Grid *m_grid;
    EditorPolicy m_policy;
    CommitHook m_commit;
    CanEdit m_canEdit;
    KeyHook m_keyHook;
    QString m_shown; // the text the editor opened with
    int m_row = -1;
    int m_col = -1;
    bool m_open = false;
    bool m_committing = false;
};

} // namespace vesk
