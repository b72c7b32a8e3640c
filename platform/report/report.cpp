// Printed reports: templates, page layout, preview, printer and PDF.
#include "report.h"
#include "platform/errors.h"

#include "platform/db/database.h"
#include "platform/ui/prompts.h"

#include <QAction>
#include <QFile>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScreen>
#include <QTextLayout>
#include <QToolBar>

#include <algorithm>
#include <cmath>
#include <deque>

namespace vesk {

// ---------------------------------------------------------------- template

namespace {

bool fail(QString *error, const QString &why)
{
    if (error)
        *error = why;
    return false;
}

bool readTexts(const QJsonValue &v, QStringList *out)
{
    if (v.isString()) {
        *out = {v.toString()};
        return true;
    }
    if (!v.isArray())
        return false;
    out->clear();
    for (const QJsonValue &e : v.toArray()) {
        if (!e.isString())
            return false;
        out->append(e.toString());
    }
    return true;
}

bool sameField(const QVariant &a, const QVariant &b)
{
    if (a.typeId() == QMetaType::Int && b.typeId() == QMetaType::Int)
        return a.toInt() == b.toInt();
    if (a.typeId() == QMetaType::QString && b.typeId() == QMetaType::QString)
        return a.toString().compare(b.toString(), Qt::CaseInsensitive) == 0;
    return false;
}

bool readField(const QJsonValue &v, QVariant *out)
{
    if (v.isDouble()) {
        const double d = v.toDouble();
        if (d < 0 || d > 1000 || d != double(int(d)))
            return false;
        *out = QVariant(int(d));
        return true;
    }
    if (v.isString() && !v.toString().trimmed().isEmpty()) {
        *out = QVariant(v.toString().trimmed());
        return true;
    }
    return false;
}

QString fieldText(const QVariant &f)
{
    return f.typeId() == QMetaType::Int ? QString::number(f.toInt()) : f.toString();
}

} // namespace

bool ReportTemplate::load(const QString &path, QString *error)
{
    // The file is read whole and handed to parse(); when it cannot be opened the device's own
    // error text is reported and the template is left as it was.
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return fail(error, f.errorString());
    return parse(f.readAll(), error);
}

// Resetting first means no key from an earlier template survives. On failure the template keeps
// whatever was read before the error, so callers should use it only when true comes back.
bool ReportTemplate::parse(const QByteArray &json, QString *error)
{
    *this = ReportTemplate();
    QJsonParseError pe;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &pe);
    if (pe.error != QJsonParseError::NoError)
        return fail(error, QStringLiteral("%1 at offset %2").arg(pe.errorString()).arg(pe.offset));
    if (!doc.isObject())
        return fail(error, QStringLiteral("not an object"));
    const QJsonObject o = doc.object();

    // Any key outside this list fails the parse. "comment" is accepted but never read, so a
    // template can carry notes.
    static const QStringList known{
        QStringLiteral("orientation"), QStringLiteral("font"),    QStringLiteral("fontSize"),
        QStringLiteral("title"),       QStringLiteral("header"),  QStringLiteral("columns"),
        QStringLiteral("dropEmptyColumns"), QStringLiteral("groupWhenBlank"),
        QStringLiteral("ruleCharacters"),   QStringLiteral("footer"), QStringLiteral("grid"),
        QStringLiteral("comment")};
    for (auto it = o.begin(); it != o.end(); ++it)
        if (!known.contains(it.key()))
            return fail(error, QStringLiteral("unknown key \"%1\"").arg(it.key()));

    // A missing orientation counts as portrait. A value that is present but not a string also
    // falls back to portrait, since toString only returns the default in that case.
    const QString orientation = o.value(QStringLiteral("orientation")).toString(QStringLiteral("portrait"));
    if (orientation != QLatin1String("portrait") && orientation != QLatin1String("landscape"))
        return fail(error, QStringLiteral("orientation must be portrait or landscape"));
    landscape = orientation == QLatin1String("landscape");
    font = o.value(QStringLiteral("font")).toString();
    // A missing or non-numeric size becomes 9 points. A value outside 4 to 36 fails.
    fontSize = o.value(QStringLiteral("fontSize")).toDouble(9.0);
    if (fontSize < 4.0 || fontSize > 36.0)
        return fail(error, QStringLiteral("fontSize out of range"));
    title = o.value(QStringLiteral("title")).toString();
    if (o.contains(QStringLiteral("header")) && !readTexts(o.value(QStringLiteral("header")), &header))
        return fail(error, QStringLiteral("header must be a text or a list of texts"));
    if (o.contains(QStringLiteral("footer")) && !readTexts(o.value(QStringLiteral("footer")), &footer))
        return fail(error, QStringLiteral("footer must be a text or a list of texts"));
    dropEmptyColumns = o.value(QStringLiteral("dropEmptyColumns")).toBool(false);
    grid = o.value(QStringLiteral("grid")).toBool(true);
    ruleCharacters = o.value(QStringLiteral("ruleCharacters")).toString();

    const QJsonValue cols = o.value(QStringLiteral("columns"));
    // Each entry must give a field. A non-object entry reads as an empty object, so it fails on
    // its field with its 1-based position, e.g. "column 3".
    if (!cols.isArray() || cols.toArray().isEmpty())
        return fail(error, QStringLiteral("columns must be a non-empty list"));
    for (const QJsonValue &cv : cols.toArray()) {
        const QJsonObject c = cv.toObject();
        ReportColumn col;
        if (!readField(c.value(QStringLiteral("field")), &col.field))
            return fail(error, QStringLiteral("column %1: field must be a position or a name")
                                   .arg(columns.size() + 1));
        col.heading = c.value(QStringLiteral("heading")).toString();
        // Width is a relative weight, not a length: weights 1, 2, 1 give the columns a quarter,
        // half and quarter of the table. The negated test also rejects NaN.
        col.width = c.value(QStringLiteral("width")).toDouble(1.0);
        if (!(col.width > 0))
            return fail(error, QStringLiteral("column %1: width must be positive").arg(columns.size() + 1));
        const QString align = c.value(QStringLiteral("align")).toString(QStringLiteral("left"));
        if (align == QLatin1String("left"))
            col.align = Qt::AlignLeft;
        else if (align == QLatin1String("right"))
            col.align = Qt::AlignRight;
        else if (align == QLatin1String("center"))
            col.align = Qt::AlignHCenter;
        else
            return fail(error, QStringLiteral("column %1: align must be left, right or center")
                                   .arg(columns.size() + 1));
        columns.append(col);
    }

    // Each group field must name a template column through the same matching as sameField. The
    // stored value is the column's index, not its field. Field 2 given as a number never matches a
    // column whose field is the name "2".
    const QJsonValue groups = o.value(QStringLiteral("groupWhenBlank"));
    if (!groups.isUndefined()) {
        if (!groups.isArray())
            return fail(error, QStringLiteral("groupWhenBlank must be a list of fields"));
        for (const QJsonValue &g : groups.toArray()) {
            QVariant field;
            int found = -1;
            if (readField(g, &field))
                for (int i = 0; i < columns.size() && found < 0; ++i)
                    if (sameField(columns.at(i).field, field))
                        found = i;
            if (found < 0)
                return fail(error, QStringLiteral("groupWhenBlank: %1 is not a column")
                                       .arg(field.isValid() ? fieldText(field) : QStringLiteral("?")));
            groupWhenBlank.append(found);
        }
    }
    return true;
}

// Replaces {name} with its value, and an unknown name with nothing. "{{" gives a literal "{", and
// an unclosed brace copies the rest as it is. With p=3, "Page {p} of {{x}" becomes "Page 3 of
// {x}".
QString expandText(const QString &text, const QMap<QString, QString> &values)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('{')) {
            out.append(c);
            continue;
        }
        if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('{')) {
            out.append(c);
            ++i;
            continue;
        }
        const qsizetype close = text.indexOf(QLatin1Char('}'), i + 1);
        if (close < 0) {
            out.append(text.mid(i));
            break;
        }
        out.append(values.value(text.mid(i + 1, close - i - 1)));
        i = close;
    }
    return out;
}

// ---------------------------------------------------------------- report

Report::Report(ReportTemplate layout, QMap<QString, QString> values, QVector<QStringList> rows)
    : m_layout(std::move(layout)), m_values(std::move(values)), m_rows(std::move(rows))
{
}

// Builds rows whose cell c holds template column c, which the layout relies on when it indexes a
// row by column. A numeric field is taken as a recordset position, and a name is looked up. A
// field out of range throws, naming the field.
Report Report::fromTable(const ReportTemplate &layout, db::Database &db, const QString &table,
                         const QMap<QString, QString> &values)
{
    db::Recordset rs = db.openRecordset(table);
    QVector<int> index;
    for (const ReportColumn &c : layout.columns) {
        const int i = c.field.typeId() == QMetaType::Int ? c.field.toInt() : rs.fieldIndex(c.field.toString());
        if (i < 0 || i >= rs.fieldCount())
            throw db::DbError(db::DbError::Sql, Error::ItemNotFound, fieldText(c.field));
        index.append(i);
    }
    QVector<QStringList> rows;
    rows.reserve(rs.recordCount());
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        QStringList row;
        row.reserve(index.size());
        for (int i : std::as_const(index)) {
            const QVariant v = rs.value(i);
            // Invalid and null values both become empty text, so they count as blank for dropped
            // columns and group rows.
            row.append(v.isValid() && !v.isNull() ? v.toString() : QString());
        }
        rows.append(std::move(row));
    }
    return Report(layout, values, std::move(rows));
}

void Report::setupPage(QPagedPaintDevice &device) const
{
    // Every report uses A4 with 12 mm margins. This has to run before render(), since the layout
    // takes its page size from the device's page layout.
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                     m_layout.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                     QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter));
}

namespace {

bool blank(const QString &s)
{
    return s.trimmed().isEmpty();
}

// Lays out one report on one device: measures every row, splits the rows
// into pages, then draws each page with its header and column headings.
class Layouter {
public:
    // The page size comes from the paint rectangle in device pixels. Padding, gap and pen are
    // fixed in millimetres and converted with the device's DPI: at 600 DPI one millimetre is about
    // 23.6 pixels. The other lengths in this class are in those pixels.
    Layouter(const Report &r, QPagedPaintDevice &dev) : m_r(r), m_t(r.layout()), m_dev(dev)
    {
        const QString family = m_t.font.isEmpty() ? QGuiApplication::font().family() : m_t.font;
        m_body = QFont(family);
        m_body.setPointSizeF(m_t.fontSize);
        // No ligatures: a PDF reader must find "fi" as two letters.
        m_body.setStyleStrategy(QFont::PreferNoShaping);
        m_bold = m_body;
        m_bold.setBold(true);
        m_titleFont = m_bold;
        m_titleFont.setPointSizeF(m_t.fontSize + 4);
        m_small = m_body;
        // Page numbers use one point less than the body, but never below 4 points.
        m_small.setPointSizeF(std::max(4.0, m_t.fontSize - 1));

        const QRectF paint = dev.pageLayout().paintRectPixels(dev.logicalDpiX());
        m_pageW = paint.width();
        m_pageH = paint.height();
        const double mm = dev.logicalDpiX() / 25.4;
        m_padX = 1.0 * mm;
        m_padY = 0.6 * mm;
        m_gap = 2.0 * mm;
        m_pen = std::max(1.0, 0.2 * mm);
        // The table's borders are drawn on its edges: half of the pen lies
        // outside, so the table stays half a pen inside the page on each side.
        m_tableX = m_pen / 2;
        m_tableW = m_pageW - m_pen;
        m_option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    }

    // The steps must run in this order. Widths need the visible columns, row heights need the
    // widths, and pages need the heights.
    int run()
    {
        columnsAndWidths();
        measure();
        paginate();
        return draw();
    }

private:
    enum class Kind { Data, Group, Rule };

    // A column is dropped only when dropEmptyColumns is set, its expanded heading is blank and
    // every row's cell is blank. m_visible maps each visible position back to its template column.
    void columnsAndWidths()
    {
        const auto &cols = m_t.columns;
        for (int c = 0; c < cols.size(); ++c) {
            const QString heading = expandText(cols.at(c).heading, m_r.values());
            if (m_t.dropEmptyColumns && blank(heading)) {
                bool empty = true;
                for (const QStringList &row : m_r.rows())
                    if (!blank(row.value(c))) {
                        empty = false;
                        break;
                    }
                if (empty)
                    continue;
            }
            m_visible.append(c);
            m_headings.append(heading);
        }
        double total = 0;
        for (int c : std::as_const(m_visible))
            total += cols.at(c).width;
        // Widths are first shared by weight. With weights 1, 2, 1 on an 800-pixel table this gives
        // 200, 400 and 200. followWords may then move room between the columns before the x
        // positions are summed from the table's left edge.
        for (int c : std::as_const(m_visible))
            m_w.append(m_tableW * cols.at(c).width / total);
        followWords();
        double x = m_tableX;
        for (double w : std::as_const(m_w)) {
            m_x.append(x);
            x += w;
        }
    }

    // The widest word of a text (words end at ASCII blanks; "(mg/kg)" is one).
    double widestWord(const QString &text, const QFont &font) const
    {
        const auto isBlank = [](QChar c) {
            // Space plus the code points 9 to 13 (tab, line feed, vertical tab, form feed,
            // carriage return).
            return c == QLatin1Char(' ') || (c.unicode() >= 9 && c.unicode() <= 13);
        };
        double w = 0;
        for (qsizetype i = 0, n = text.size(); i < n;) {
            while (i < n && isBlank(text.at(i)))
                ++i;
            const qsizetype from = i;
            while (i < n && !isBlank(text.at(i)))
                ++i;
            if (i > from)
                w = std::max(w, advance(from == 0 && i == n ? text : text.mid(from, i - from), font));
        }
        return w;
    }

    // Column widths follow the words: a column narrower than its widest
    // heading or cell word takes the room from the columns that have some to
    // spare, so that text breaks only between words. When the words cannot
    // all fit the page, every column gets its share of the page and a word
    // too long for its column breaks where it must.
    void followWords()
    {
        const int n = int(m_visible.size());
        QVector<double> need(n);
        double totalNeed = 0;
        const auto measureNeeds = [&] {
            totalNeed = 0;
            for (int i = 0; i < n; ++i) {
                double w = widestWord(m_headings.at(i), m_bold);
                for (const QStringList &row : m_r.rows())
                    w = std::max(w, widestWord(row.value(m_visible.at(i)), m_body));
                // One extra pixel beyond the padding keeps a word that exactly fills its column
                // from being wrapped by rounding.
                need[i] = w + 2 * m_padX + 1;
                totalNeed += need.at(i);
            }
        };
        measureNeeds();
        if (totalNeed > m_tableW) {
            // Many columns: the table's text gets smaller (not below two
            // thirds of the template's size) until its words fit.
            const double scale = std::max(2.0 / 3.0, 0.98 * m_tableW / totalNeed);
            m_body.setPointSizeF(m_body.pointSizeF() * scale);
            m_bold.setPointSizeF(m_bold.pointSizeF() * scale);
            measureNeeds();
        }
        if (totalNeed > m_tableW) {
            // Still too wide: each column its share of the page by its words.
            for (int i = 0; i < n; ++i)
                m_w[i] = m_tableW * need.at(i) / totalNeed;
            return;
        }
        double deficit = 0, slack = 0;
        for (int i = 0; i < n; ++i) {
            if (m_w.at(i) < need.at(i))
                deficit += need.at(i) - m_w.at(i);
            else
                slack += m_w.at(i) - need.at(i);
        }
        // Every column already holds its widest word.
        if (deficit <= 0)
            return;
        // Here the words fit, so slack is at least the deficit and keep lies between 0 and 1. With
        // widths 200, 400, 200 and needs 300, 100, 100: the deficit is 100, slack 400 and keep
        // 0.75. The result is 300, 325, 175, which still totals 800.
        const double keep = slack > 0 ? (slack - deficit) / slack : 0;
        for (int i = 0; i < n; ++i)
            m_w[i] = m_w.at(i) < need.at(i) ? need.at(i) : need.at(i) + (m_w.at(i) - need.at(i)) * keep;
    }

    // Checks use the template's first column, visible or not. With ruleCharacters "-=", a first
    // cell of "--==" makes a rule, while an empty or blank one never does. A row is a group only
    // when all its groupWhenBlank cells are blank.
    Kind kindOf(const QStringList &row) const
    {
        if (!m_t.ruleCharacters.isEmpty()) {
            const QString first = row.value(0).trimmed();
            bool rule = !first.isEmpty();
            for (const QChar ch : first)
                if (!m_t.ruleCharacters.contains(ch)) {
                    rule = false;
                    break;
                }
            if (rule)
                return Kind::Rule;
        }
        if (!m_t.groupWhenBlank.isEmpty()) {
            for (int c : m_t.groupWhenBlank)
                if (!blank(row.value(c)))
                    return Kind::Data;
            return Kind::Group;
        }
        return Kind::Data;
    }

    // A font's measures on the device, and the widths of the texts measured
    // in it so far: a table repeats its values and words from row to row.
    struct Measures {
        QFont font;
        double ascent = 0, height = 0;
        QHash<QString, double> advances;
    };

    // Entries live in a deque, so a reference returned here stays valid when later fonts are
    // added. Lookup is a linear scan by font equality.
    Measures &metrics(const QFont &font) const
    {
        for (Measures &m : m_measures)
            if (m.font == font)
                return m;
        const QFontMetricsF fm(font, &m_dev);
        m_measures.push_back({font, fm.ascent(), fm.height(), {}});
        return m_measures.back();
    }

    double advance(const QString &text, const QFont &font) const
    {
        Measures &m = metrics(font);
        const auto found = m.advances.constFind(text);
        if (found != m.advances.cend())
            return *found;
        const double w = QFontMetricsF(font, &m_dev).horizontalAdvance(text);
        m.advances.insert(text, w);
        return w;
    }

    // The painter's font, set only when it changes: a preview's page records
    // every setting again.
    void useFont(QPainter &p, const QFont &font) const
    {
        if (m_fontSet && m_painterFont == font)
            return;
        p.setFont(font);
        m_painterFont = font;
        m_fontSet = true;
    }

    // A text that fits its box on one line, where the painter's own layout
    // of it in the box puts it (at the top; left, right or centred by its
    // whole width; the baseline on a 64th of a pixel), without laying it out
    // again: a long table has tens of thousands.
    void drawLine(QPainter &p, const QString &text, const QFont &font, const QRectF &box,
                  Qt::Alignment align) const
    {
        // Control characters and line or paragraph separators go through the painter's own layout.
        // Only plain text takes the quick placement below.
        const bool plain = std::none_of(text.cbegin(), text.cend(), [](QChar c) {
            return c.unicode() < 0x20 || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
        });
        if (!plain) {
            p.drawText(box, int(align | Qt::AlignTop) | Qt::TextSingleLine, text);
            return;
        }
        double x = box.x();
        if (align & Qt::AlignRight)
            x += box.width() - advance(text, font);
        else if (align & Qt::AlignHCenter)
            x += (box.width() - advance(text, font)) / 2;
        // The box's top is truncated to a 64th of a pixel before the ascent is added, which puts
        // the baseline where the painter's own layout would.
        const double y = std::trunc(box.y() * 64) / 64 + metrics(font).ascent;
        p.drawText(QPointF(x, y), text);
    }

    // Newlines become line separators so the text layout breaks there. Carriage returns are
    // dropped so a CR LF pair breaks only once.
    static QString prepared(const QString &s)
    {
        QString t = s;
        t.replace(QLatin1Char('\n'), QChar::LineSeparator);
        t.remove(QLatin1Char('\r'));
        return t;
    }

    // Height of a text wrapped to a width; one line for what fits.
    double textHeight(const QString &text, const QFont &font, double width) const
    {
        // The same test as in drawText, so a text measured as one line is also drawn as one line
        // and its row height matches.
        if (!text.contains(QLatin1Char('\n')) && advance(text, font) <= width)
            return metrics(font).height;
        const QFontMetricsF fm(font, &m_dev);
        QTextLayout tl(prepared(text), font, &m_dev);
        tl.setTextOption(m_option);
        double h = 0;
        tl.beginLayout();
        for (QTextLine line = tl.createLine(); line.isValid(); line = tl.createLine()) {
            line.setLineWidth(width);
            line.setPosition(QPointF(0, h));
            h += line.height();
        }
        tl.endLayout();
        // An empty text still takes one line.
        return std::max(h, fm.height());
    }

    void drawText(QPainter &p, const QString &text, const QFont &font, const QRectF &box,
                  Qt::Alignment align) const
    {
        // Empty cells draw nothing and leave the painter's font untouched.
        if (text.isEmpty())
            return;
        useFont(p, font);
        if (!text.contains(QLatin1Char('\n')) && advance(text, font) <= box.width()) {
            drawLine(p, text, font, box, align);
            return;
        }
        QTextLayout tl(prepared(text), font, &m_dev);
        QTextOption opt = m_option;
        opt.setAlignment(align);
        tl.setTextOption(opt);
        double h = 0;
        tl.beginLayout();
        for (QTextLine line = tl.createLine(); line.isValid(); line = tl.createLine()) {
            line.setLineWidth(box.width());
            line.setPosition(QPointF(0, h));
            h += line.height();
        }
        tl.endLayout();
        // The wrapped layout is drawn from the box's top-left and is not clipped to the box; its
        // height was already made to fit by rowHeight.
        tl.draw(&p, box.topLeft());
    }

    double rowHeight(const QStringList &cells, const QFont &font) const
    {
        // A row is never less than one line high, even when all its cells are empty.
        double h = metrics(font).height;
        for (int i = 0; i < m_visible.size(); ++i)
            h = std::max(h, textHeight(cells.value(i), font, m_w.at(i) - 2 * m_padX));
        return h + 2 * m_padY;
    }

    void measure()
    {
        m_title = expandText(m_t.title, m_r.values());
        for (const QString &h : m_t.header)
            m_headerLines.append(expandText(h, m_r.values()));
        // The closing texts are kept as the lines they wrap to, so that a
        // text longer than a page can go on over the next ones.
        for (const QString &f : m_t.footer) {
            const QString text = expandText(f, m_r.values());
            // Blank closing texts are left out, so they take no lines and add no gap.
            if (!blank(text))
                m_footerLines.append(wrappedLines(text, m_body, m_pageW));
        }

        // This sum must equal what drawHeader advances: title plus half a gap, each header line,
        // then a full gap.
        m_headerH = 0;
        if (!blank(m_title))
            m_headerH += textHeight(m_title, m_titleFont, m_pageW) + m_gap / 2;
        for (const QString &line : std::as_const(m_headerLines))
            m_headerH += textHeight(line, m_body, m_pageW);
        m_headerH += m_gap;
        // Without any heading text the heading row is left out.
        m_headingH = blank(m_headings.join(QString())) ? 0 : rowHeight(m_headings, m_bold);
        m_pageNumberH = QFontMetricsF(m_small, &m_dev).height() + m_gap;

        // A rule row is half a body line high; its line is drawn through its middle.
        const double ruleH = QFontMetricsF(m_body, &m_dev).height() / 2;
        m_kind.reserve(m_r.rows().size());
        m_rowH.reserve(m_r.rows().size());
        for (const QStringList &row : m_r.rows()) {
            const Kind k = kindOf(row);
            m_kind.append(k);
            if (k == Kind::Rule) {
                m_rowH.append(ruleH);
            } else if (k == Kind::Group) {
                // A group row spans the whole table and wraps its first template cell across that
                // width in bold.
                m_rowH.append(textHeight(row.value(0), m_bold, m_tableW - 2 * m_padX) + 2 * m_padY);
            } else {
                QStringList cells;
                cells.reserve(m_visible.size());
                for (int c : std::as_const(m_visible))
                    cells.append(row.value(c));
                m_rowH.append(rowHeight(cells, m_body));
            }
        }
        m_footerH = 0;
        // The closing texts have already been split into lines, so their height is simply line
        // height times line count.
        m_footerLineH = QFontMetricsF(m_body, &m_dev).height();
        m_footerH = m_footerLineH * double(m_footerLines.size());
    }

    void paginate()
    {
        // Every page repeats the header, the column headings and the page number, so only the rest
        // holds rows.
        const double avail = m_pageH - m_headerH - m_headingH - m_pageNumberH;
        // There is always at least one page, so an empty report still prints its header and page
        // number.
        m_pages = {{}};
        double used = 0;
        for (int i = 0; i < m_rowH.size(); ++i) {
            // A page takes a new row only if the row fits or the page is still empty, so a row
            // taller than the space stands alone and runs past it.
            if (used > 0 && used + m_rowH.at(i) > avail) {
                m_pages.append(Page());
                used = 0;
            }
            m_pages.last().rows.append(i);
            used += m_rowH.at(i);
        }
        if (m_footerLines.isEmpty())
            return;
        // A closing text that fits a page stays whole, on the next page where
        // the rows leave it no room; a longer one goes on over as many pages
        // as it needs, from where the rows end.
        if (used > 0 && used + m_gap + m_footerH > avail && m_footerH <= avail) {
            m_pages.append(Page());
            used = 0;
        }
        if (used > 0)
            used += m_gap;
        Page *page = &m_pages.last();
        page->footerFrom = page->footerTo = 0;
        for (int i = 0; i < m_footerLines.size(); ++i) {
            if (used > 0 && used + m_footerLineH > avail) {
                // A page that carries only closing lines starts with line i and has no rows.
                m_pages.append(Page{{}, i, i});
                page = &m_pages.last();
                used = 0;
            }
            page->footerTo = i + 1;
            used += m_footerLineH;
        }
    }

    // The lines a text wraps to at a width, each to be drawn on its own.
    QStringList wrappedLines(const QString &text, const QFont &font, double width) const
    {
        const QString t = prepared(text);
        QTextLayout tl(t, font, &m_dev);
        tl.setTextOption(m_option);
        QStringList lines;
        tl.beginLayout();
        for (QTextLine line = tl.createLine(); line.isValid(); line = tl.createLine()) {
            line.setLineWidth(width);
            QString piece = t.mid(line.textStart(), line.textLength());
            while (!piece.isEmpty() && (piece.back().isSpace() || piece.back() == QChar::LineSeparator))
                piece.chop(1);
            lines.append(piece);
        }
        tl.endLayout();
        return lines;
    }

    // Returns the number of pages started. It returns 0 if the painter cannot begin on the device,
    // and stops early if the device refuses a new page.
    int draw()
    {
        QPainter p;
        if (!p.begin(&m_dev))
            return 0;
        p.setRenderHint(QPainter::Antialiasing, false);
        const int total = int(m_pages.size());
        for (int n = 0; n < total; ++n) {
            if (n > 0 && !m_dev.newPage())
                return n;
            p.save();
            // Each page begins with a known painter state, so the cached font is forgotten and set
            // again on first use.
            m_fontSet = false;
            // One pen for the page's text and lines: a text takes only its
            // colour, and a preview records every change of pen.
            p.setPen(QPen(Qt::black, m_pen));
            p.setBrush(Qt::NoBrush);
            // Clipping to the paint area keeps oversized rows and text from spilling into the
            // margins.
            p.setClipRect(QRectF(0, 0, m_pageW, m_pageH));
            double y = drawHeader(p);
            if (m_headingH > 0) {
                drawRow(p, m_headings, y, m_headingH, m_bold, true);
                y += m_headingH;
            }
            const Page &page = m_pages.at(n);
            for (int i : std::as_const(page.rows)) {
                const QStringList &row = m_r.rows().at(i);
                const double h = m_rowH.at(i);
                switch (m_kind.at(i)) {
                case Kind::Rule:
                    p.drawLine(QPointF(m_tableX, y + h / 2), QPointF(m_tableX + m_tableW, y + h / 2));
                    break;
                case Kind::Group:
                    drawText(p, row.value(0), m_bold,
                             QRectF(m_tableX + m_padX, y + m_padY, m_tableW - 2 * m_padX, h - 2 * m_padY),
                             Qt::AlignLeft);
                    if (m_t.grid)
                        frame(p, QRectF(m_tableX, y, m_tableW, h));
                    break;
                case Kind::Data: {
                    QStringList cells;
                    for (int c : std::as_const(m_visible))
                        cells.append(row.value(c));
                    drawRow(p, cells, y, h, m_body, false);
                    break;
                }
                }
                y += h;
            }
            if (page.footerTo > page.footerFrom) {
                // The gap before the closing text is added only below rows, as in paginate.
                if (!page.rows.isEmpty())
                    y += m_gap;
                for (int i = page.footerFrom; i < page.footerTo; ++i) {
                    drawText(p, m_footerLines.at(i), m_body, QRectF(0, y, m_pageW, m_footerLineH), Qt::AlignLeft);
                    y += m_footerLineH;
                }
            }
            const double fh = QFontMetricsF(m_small, &m_dev).height();
            // Page numbers are "current / total", right-aligned at the foot of the page, within
            // the space reserved by m_pageNumberH.
            drawText(p, QStringLiteral("%1 / %2").arg(n + 1).arg(total), m_small,
                     QRectF(0, m_pageH - fh, m_pageW, fh), Qt::AlignRight);
            p.restore();
        }
        p.end();
        return total;
    }

    // Returns the y where the table starts, which matches m_headerH from measure.
    double drawHeader(QPainter &p) const
    {
        double y = 0;
        if (!blank(m_title)) {
            const double h = textHeight(m_title, m_titleFont, m_pageW);
            drawText(p, m_title, m_titleFont, QRectF(0, y, m_pageW, h), Qt::AlignLeft);
            y += h + m_gap / 2;
        }
        for (const QString &line : m_headerLines) {
            const double h = textHeight(line, m_body, m_pageW);
            drawText(p, line, m_body, QRectF(0, y, m_pageW, h), Qt::AlignLeft);
            y += h;
        }
        return y + m_gap;
    }

    void drawRow(QPainter &p, const QStringList &cells, double y, double h, const QFont &font,
                 bool heading) const
    {
        // The heading's grey band covers every visible column. Heading cells are always centred
        // and framed; data cells keep their column's alignment and are framed only when grid is
        // set.
        if (heading)
            p.fillRect(QRectF(m_tableX, y, m_x.last() + m_w.last() - m_tableX, h), QColor(0xE4, 0xE4, 0xE4));
        for (int i = 0; i < m_visible.size(); ++i) {
            const QRectF cell(m_x.at(i), y, m_w.at(i), h);
            const Qt::Alignment align = m_t.columns.at(m_visible.at(i)).align;
            // Cells are indexed by visible position, since the callers have already picked the
            // visible columns out of each row.
            drawText(p, cells.value(i), font, cell.adjusted(m_padX, m_padY, -m_padX, -m_padY),
                     heading ? Qt::AlignHCenter : align);
            if (m_t.grid || heading)
                frame(p, cell);
        }
    }

    void frame(QPainter &p, const QRectF &r) const
    {
        // Draws with the page's pen and no brush, so only the outline is drawn and the cell's text
        // stays visible.
        p.drawRect(r);
    }

    const Report &m_r;
    const ReportTemplate &m_t;
    QPagedPaintDevice &m_dev;
    QFont m_body, m_bold, m_titleFont, m_small;
    QTextOption m_option;
    double m_pageW = 0, m_pageH = 0, m_padX = 0, m_padY = 0, m_gap = 0, m_pen = 1;
    double m_tableX = 0, m_tableW = 0;

    QVector<int> m_visible;
    QStringList m_headings;
    QVector<double> m_x, m_w;
    QString m_title;
    QStringList m_headerLines, m_footerLines;
    double m_headerH = 0, m_headingH = 0, m_pageNumberH = 0, m_footerH = 0, m_footerLineH = 0;
    QVector<Kind> m_kind;
    QVector<double> m_rowH;
    // A page's rows, and the lines of the closing text it carries.
    struct Page {
        // Indexes into the report's rows, in order. footerFrom and footerTo are a half-open range
        // of closing-text lines; an empty range means the page has none.
        QVector<int> rows;
        int footerFrom = 0, footerTo = 0;
    };
    QVector<Page> m_pages;
    // Mutable so the const measuring and drawing helpers can fill the caches.
    mutable std::deque<Measures> m_measures;
    mutable QFont m_painterFont;
    mutable bool m_fontSet = false;
};

} // namespace

int Report::render(QPagedPaintDevice &device) const
{
    // A new layouter for each call: fonts and widths are measured for this device and do not carry
    // over between preview and PDF.
    return Layouter(*this, device).run();
}

bool Report::esportaPdf(const QString &path) const
{
    QPdfWriter writer(path);
    writer.setCreator(QStringLiteral("VESK"));
    writer.setTitle(title());
    // Page setup comes after the resolution and before rendering, so the layout works in 600-DPI
    // pixels on an A4 page. Success means at least one page was drawn.
    writer.setResolution(600);
    setupPage(writer);
    return render(writer) > 0;
}

// ---------------------------------------------------------------- preview

namespace {

PreviewHandler &previewHandler()
{
    // A function-local static: one handler for the whole program, empty until setPreviewHandler
    // stores one.
    static PreviewHandler h;
    return h;
}

} // namespace

void setPreviewHandler(PreviewHandler handler)
{
    previewHandler() = std::move(handler);
}

std::unique_ptr<QPrintPreviewDialog> creaAnteprima(const Report &report, QPrinter &printer, QWidget *owner)
{
    printer.setDocName(report.title());
    printer.setCreator(QStringLiteral("VESK"));
    report.setupPage(printer);
    auto dialog = std::make_unique<QPrintPreviewDialog>(&printer, owner);
    QPrintPreviewDialog *d = dialog.get();
    d->setWindowTitle(report.title().isEmpty() ? QStringLiteral("VESK") : report.title());
    // The lambdas capture the report by reference, so it must outlive the dialog. The preview
    // repaints the whole report each time it asks.
    QObject::connect(d, &QPrintPreviewDialog::paintRequested, d, [&report](QPrinter *p) { report.render(*p); });
    // Readable at once: most of the screen, the page's width filling the view.
    const QScreen *schermo = owner ? owner->screen() : QGuiApplication::primaryScreen();
    if (schermo) {
        const QSize area = schermo->availableGeometry().size();
        d->resize(area.width() * 9 / 10, area.height() * 9 / 10);
    }
    // The preview's own fit-width action is triggered when it can be found by name; otherwise the
    // view widget is told directly.
    if (auto *larghezza = d->findChild<QAction *>(QStringLiteral("fitWidthAction")))
        larghezza->trigger();
    else if (auto *vista = d->findChild<QPrintPreviewWidget *>())
        vista->fitToWidth();
    // Saving as PDF straight from the preview, without going through a printer.
    if (auto *bar = d->findChild<QToolBar *>()) {
        bar->addSeparator();
        QAction *pdf = bar->addAction(QStringLiteral("PDF"));
        pdf->setObjectName(QStringLiteral("actEsportaPdf"));
        QObject::connect(pdf, &QAction::triggered, d, [&report, d] { report.salvaPdf(d); });
    }
    return dialog;
}

void Report::salvaPdf(QWidget *owner) const
{
    FileDialogRequest req;
    req.owner = owner;
    req.title = QStringLiteral("PDF");
    req.directory = m_pdfDirectory;
    req.selectFile = m_pdfFileName;
    req.filters = {QStringLiteral("PDF (*.pdf)")};
    req.defaultSuffix = QStringLiteral("pdf");
    req.save = true;
    req.confirmOverwrite = true;
    const QString path = prompts().fileDialog(req);
    // An empty path means the dialog was cancelled, and nothing is written.
    if (path.isEmpty())
        return;
    const bool scritto = esportaPdf(path);
    // A registered callback hears about every result, successes included. Without one, only a
    // failure is shown, as a message naming the path.
    if (m_pdfWritten)
        m_pdfWritten(path, scritto, owner);
    else if (!scritto)
        msgBox(path, MsgIcon::Critical, QStringLiteral("VESK"), MsgButtons::Ok, owner);
}

// Sets the directory and file name offered when saving a PDF, and the callback told of the
// outcome.
void Report::setPdf(const QString &directory, const QString &fileName, PdfWritten written)
{
    m_pdfDirectory = directory;
    m_pdfFileName = fileName;
    m_pdfWritten = std::move(written);
}

void mostraReport(const Report &report, QWidget *owner)
{
    // An installed handler takes the report instead of the dialog.
    if (previewHandler()) {
        previewHandler()(report);
        return;
    }
    // The printer is declared before the dialog, so the dialog, which points at it, is destroyed
    // first. The call blocks until the preview is closed.
    QPrinter printer(QPrinter::HighResolution);
    const auto dialog = creaAnteprima(report, printer, owner);
    dialog->exec();
}

} // namespace vesk
