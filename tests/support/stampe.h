// Catching the prints of a test: what a print hands to the report layer is
// kept instead of opening the preview dialog.
#pragma once

#include "platform/report/report.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace vesk::test {

// For the life of the object every report a print shows is kept, in order
// (the list of the object). With a PDF path, each one is also exported there,
// so that the last one can be read back as text.
class StampeCatturate : public QList<Report> {
public:
    explicit StampeCatturate(const QString &pdf = QString());
    ~StampeCatturate(); // the preview dialog again
    StampeCatturate(const StampeCatturate &) = delete;
    StampeCatturate &operator=(const StampeCatturate &) = delete;

    // Catches again, after a test handed the prints elsewhere for a while.
    void cattura();
    // Forgets the reports caught and removes the PDF.
    void azzera();
    QString pdf() const { return m_pdf; }
    // The text of the PDF (see testoPdf).
    QString testo(const QStringList &opzioni = {QStringLiteral("-layout")}) const;

private:
    QString m_pdf;
};

// The text pdftotext reads from a PDF with the given options; "" when the
// tool is missing or fails.
QString testoPdf(const QString &pdf, const QStringList &opzioni = {QStringLiteral("-layout")});

} // namespace vesk::test
