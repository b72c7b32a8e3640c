// The floor of a window action: the same visible widgets rebuilt from stock
// Qt parts, with nothing computed. After the real action the window's
// visible widget tree is captured (kind, place, texts, check states, items,
// the grids' cells with their colours and widths, the lines a window draws
// beneath its boxes); the floor shows that capture in a plain window, built
// anew (an opening) or refilled (a click), and is timed to painted and idle
// like the action itself. Whatever the window computes, reads or lays out
// on its own is not in the floor, so it shows in the ratio. A grid's floor
// is one stock QTableView over a model that reads the captured cells as the
// view asks for them; a list's or tree's takes its items in one insertion,
// every row of one height where every text is one line, and a click that
// changes only which item is current, selected or expanded changes only that:
// as cheaply as stock Qt shows them, never more work than the window.
//
//     Snapshot s = capture(window);           // after the action
//     Floor floor;
//     double opening = floor.open(s);         // seconds
//     ...
//     Snapshot before = capture(window);      // before a click
//     click(); wait();
//     double click = floor.refill(before, capture(window));
#pragma once

#include "bench/benchsupport.h"

#include <QFont>
#include <QHash>
#include <QIcon>
#include <QLine>
#include <QPalette>
#include <QPen>
#include <QPixmap>
#include <QPointer>
#include <QRect>
#include <QSet>
#include <QStringList>
#include <QVector>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class QAbstractItemModel;
class QTableView;
class QWidget;

namespace vesk::bench {

// A line a window draws under its children.
struct DrawnLine {
    QLine line;
    QPen pen;
};

// One captured chart series: bars (one value per category and set) or a pie.
struct ChartCapture {
    QString title;
    bool pie = false;
    QStringList categories;                // bars: the category axis
    QVector<QString> setLabels;            // bars: one per set
    QVector<QVector<qreal>> setValues;     // bars: per set, one per category
    QVector<QColor> setColors;
    qreal axisMin = 0, axisMax = 0;
    QString axisFormat;
    QVector<QString> sliceLabels;          // pie
    QVector<qreal> sliceValues;
    QVector<QColor> sliceColors;
    bool legend = true;
};

// A tree item: its column texts and its children.
struct TreeItemCapture {
    QStringList texts;
    QIcon icon;
    bool expanded = false;
    bool selected = false;
    QVector<TreeItemCapture> children;
};
bool operator==(const TreeItemCapture &a, const TreeItemCapture &b);

struct Node {
    enum class Kind {
        Container, // QWidget, QFrame, QStackedWidget...: a QFrame
        Group,     // QGroupBox
        Label,     // QLabel and its subclasses: text or picture
        Check,     // check boxes, the program's 0/1/2 box included
        Radio,
        Button,
        LineEdit,
        TextEdit,
        Combo,
        Tree,
        List,
        Table,     // the program's grid: a stock QTableView of the same cells
        Chart,     // a stock QChartView of the same series
        Picture,   // a custom-painted widget: its own painting as a picture
        Empty,     // a native child window (the 3-D view): an empty widget
    };
    Kind kind = Kind::Container;
    quintptr id = 0; // the captured widget, so that a refill finds its own
    QRect geometry;
    bool ownFont = false, ownPalette = false, autoFill = false, enabled = true;
    QFont font;
    QPalette palette;
    QString styleSheet;
    QString text;
    QPixmap pixmap;
    int alignment = 0;
    bool wordWrap = false;
    int checkState = 0;
    QIcon icon;
    QSize iconSize;
    int frameShape = 0, frameShadow = 0, lineWidth = 0;
    QStringList items;
    QVector<QIcon> itemIcons;
    int current = -1;
    bool readOnly = false;
    // Tree: its columns and items.
    QStringList headings;
    bool headerHidden = false;
    QVector<int> columnWidths;
    QVector<TreeItemCapture> treeItems;
    std::shared_ptr<const Cells> cells;
    std::shared_ptr<const ChartCapture> chart;
    QVector<DrawnLine> lines;
    QVector<Node> children;
};

struct Snapshot {
    Node root;
    QString title;
    QRect frame; // the window's geometry
    int widgets = 0;
};

// Lines a kind of window draws under its children (the site model): set by
// a benchmark that knows the window; empty by default.
using LineSource = std::function<QVector<DrawnLine>(const QWidget *window)>;
void setLineSource(LineSource source);

// What the window shows now: its visible widgets, depth first.
Snapshot capture(QWidget *window);

// The plain-Qt window of a capture.
class Floor {
public:
    Floor();
    ~Floor();
    Floor(const Floor &) = delete;
    Floor &operator=(const Floor &) = delete;

    // Builds the floor window anew from the capture, shows it and waits for
    // it painted and idle: the seconds from the first constructor.
    double open(const Snapshot &s);
    // The floor shows `before` (untimed), then is refilled to `after`: the
    // seconds from the refill's start to painted and idle. A widget whose
    // content the action left as it was is left so, unless `everything`.
    double refill(const Snapshot &before, const Snapshot &after, bool everything = false);
    // Seconds of the last open() or refill().
    double seconds() const { return m_seconds; }
    void close();

private:
    void apply(const Snapshot &s, bool showWindow);
    QWidget *make(const Node &n, QWidget *parent);
    void update(const Node &n, QWidget *w, QWidget *parent);
    // A model for each grid whose cells the next apply() fills, made before
    // the clock starts; the models and selections replaced are dropped after
    // it stops (neither is what the user waits for).
    void prepareModels(const Node &n);
    void setCells(QTableView *view, const Node &n);
    void dropReplaced();

    std::unique_ptr<QWidget> m_window;
    QHash<quintptr, QPointer<QWidget>> m_made;
    QHash<quintptr, int> m_kinds;
    QSet<quintptr> m_seen;
    QSet<quintptr> m_unchanged;
    std::map<quintptr, std::unique_ptr<QAbstractItemModel>> m_ready;
    std::vector<std::unique_ptr<QObject>> m_replaced;
    double m_seconds = 0;
};

} // namespace vesk::bench
