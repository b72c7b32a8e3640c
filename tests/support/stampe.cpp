/*
 * Catches reports through the preview handler. Construction and cattura install a lambda that
 * appends each report and, given a PDF path, exports it there, so testo reads the last export. The
 * destructor sets an empty handler because the lambda holds this.
 */
#include "stampe.h"

#include <QFile>
#include <QProcess>
#include <QTest>

namespace vesk::test {

StampeCatturate::StampeCatturate(const QString &pdf)
    : m_pdf(pdf)
{
    cattura();
}

StampeCatturate::~StampeCatturate()
{
    setPreviewHandler({});
}

void StampeCatturate::cattura()
{
    setPreviewHandler([this](const Report &r) {
        append(r);
        if (!m_pdf.isEmpty())
            QVERIFY(r.esportaPdf(m_pdf));
    });
}

void StampeCatturate::azzera()
{
    clear();
    if (!m_pdf.isEmpty())
        QFile::remove(m_pdf);
}

QString StampeCatturate::testo(const QStringList &opzioni) const
{
    return testoPdf(m_pdf, opzioni);
}

QString testoPdf(const QString &pdf, const QStringList &opzioni)
{
    QProcess p;
    // The trailing "-" sends pdftotext's text to standard output. A process that never starts, or
    // runs past 30 seconds, gives an empty string.
    p.start(QStringLiteral("pdftotext"), opzioni + QStringList{pdf, QStringLiteral("-")});
    if (!p.waitForFinished(30000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace vesk::test
