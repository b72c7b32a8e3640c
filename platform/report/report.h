// Printed reports: a template of our own describing the page, the rows of a
// staging table and named values, laid out page by page on a printer or PDF.
//
// Template file (JSON, one object):
//   "orientation"    "portrait" (default) or "landscape"
//   "font"           family name (default: the application's)
//   "fontSize"       body text size in points (default 9)
//   "title"          text on top of every page
//   "header"         list of texts under the title, on every page
//   "columns"        list of {"field", "heading", "width", "align"}:
//                      field    a field position (number, 0 = first field) or
//                               a field name (text) of the staging table
//                      heading  text over the column, repeated on every page
//                      width    relative width (default 1)
//                      align    "left" (default), "right" or "center"
//   "dropEmptyColumns" true: a column whose heading and cells are all blank
//                    is left out and the others share its width
//   "groupWhenBlank" list of fields (among the columns): a row whose fields
//                    listed are all blank is a group heading across the table
//   "ruleCharacters" a row whose first column holds only these characters is
//                    drawn as a thin rule instead of text
//   "grid"           false: no cell borders (default true)
//   "footer"         list of texts after the last row
//   "comment"        ignored; a note for whoever edits the template
// Every text may name values in braces, "{sito}"; a name that is not given
// prints as nothing and "{{" prints one brace. Values are inserted as they
// stand: nothing in them is read as a name or as markup.
#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>

class QPagedPaintDevice;
class QPrintPreviewDialog;
class QPrinter;
class QWidget;

namespace vesk {

namespace db {
class Database;
}

struct ReportColumn {
    QVariant field; // int position or QString name
    QString heading;
    double width = 1.0;
    Qt::Alignment align = Qt::AlignLeft;
};

struct ReportTemplate {
    bool landscape = false;
    QString font;
    double fontSize = 9.0;
    QString title;
    QStringList header;
    QVector<ReportColumn> columns;
    bool dropEmptyColumns = false;
    QVector<int> groupWhenBlank; // indexes into columns
    QString ruleCharacters;
    bool grid = true;
    QStringList footer;

    // Reads a template; on failure returns false with the reason in *error.
    bool load(const QString &path, QString *error);
    bool parse(const QByteArray &json, QString *error);
};

// Replaces each {name} with its value in one pass.
QString expandText(const QString &text, const QMap<QString, QString> &values);

class Report {
public:
    // rows: one text per template column, in the template's column order.
    Report(ReportTemplate layout, QMap<QString, QString> values, QVector<QStringList> rows);
    // Reads the rows of a staging table (in stored order) through the
    // template's field bindings; throws db::DbError.
    static Report fromTable(const ReportTemplate &layout, db::Database &db, const QString &table,
                            const QMap<QString, QString> &values);

    const ReportTemplate &layout() const { return m_layout; }
    const QMap<QString, QString> &values() const { return m_values; }
    const QVector<QStringList> &rows() const { return m_rows; }
    QString title() const { return expandText(m_layout.title, m_values); }

    // A4 in the template's orientation with the report's margins.
    void setupPage(QPagedPaintDevice &device) const;
    // Lays the report out on the device's current page; returns the pages
    // drawn, 0 when the device could not be painted on.
    int render(QPagedPaintDevice &device) const;
    bool esportaPdf(const QString &path) const;

    // Where the preview's PDF button proposes to save (folder and file name)
    // and what it does once the file is written, or could not be (a word to
    // the user either way).
    using PdfWritten = std::function<void(const QString &path, bool written, QWidget *owner)>;
    void setPdf(const QString &directory, const QString &fileName, PdfWritten written);
    QString pdfDirectory() const { return m_pdfDirectory; }
    QString pdfFileName() const { return m_pdfFileName; }
    // The preview's PDF button: asks for the file, writes it, says so.
    void salvaPdf(QWidget *owner = nullptr) const;

private:
    QString m_pdfDirectory;
    QString m_pdfFileName;
    PdfWritten m_pdfWritten;
    ReportTemplate m_layout;
    QMap<QString, QString> m_values;
    QVector<QStringList> m_rows;
};

// What showing a report does. By default a print preview dialog from which
// the report is printed or saved as PDF; tests install their own.
using PreviewHandler = std::function<void(const Report &)>;
void setPreviewHandler(PreviewHandler handler); // an empty handler restores the dialog
void mostraReport(const Report &report, QWidget *owner = nullptr);
// The preview dialog mostraReport runs, built but not run (tests look at it);
// the report and the printer must outlive it.
std::unique_ptr<QPrintPreviewDialog> creaAnteprima(const Report &report, QPrinter &printer,
                                                   QWidget *owner = nullptr);

} // namespace vesk
