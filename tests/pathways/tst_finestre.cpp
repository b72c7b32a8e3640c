// The pathway parameter windows driven headless.
#include "pathways/finestre/finestraparametripercorso.h"

#include "common/language.h"
#include "common/vesk.h"
#include "pathways/equazione.h"
#include "platform/db/database.h"
#include "tests/support/testsupport.h"

#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace vesk;

class TstFinestre : public QObject {
    Q_OBJECT

    test::TempSettings m_settings;
    QTemporaryDir m_dir;
    ScriptedPrompts *m_prompts = nullptr;
    int m_progetti = 0;

    QString progetto()
    {
        const QString p = test::newProject(m_dir, QStringLiteral("p%1.mdb").arg(++m_progetti));
        modVesk().sPercorsoDB = p;
        return p;
    }

    std::unique_ptr<FinestraParametriPercorso> apri(const QString &nome, bool res = true, bool com = true,
                                                   const QString &sFrom = {})
    {
        auto f = std::make_unique<FinestraParametriPercorso>(*descrizioneFinestra(nome));
        f->ingressi.bResidenziale = res;
        f->ingressi.bCommerciale = com;
        f->ingressi.sFrom = sFrom;
        if (!f->apertura())
            return nullptr;
        f->show();
        if (!QTest::qWaitForWindowExposed(f.get()))
            return nullptr;
        return f;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(test::loadLanguage());
        m_prompts = &test::scriptPrompts();
    }
    void init()
    {
        modVesk().iLingua = 1;
        modVesk().iSepDecimale = 44;
        modVesk().iSepAltro = 46;
        m_prompts->shown.clear();
    }

    void nienteTagliato_data();
    void nienteTagliato();
};

void TstFinestre::nienteTagliato_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<int>("lingua");
    for (int lingua : {1, 2})
        for (const QString &n : nomiFinestre())
            QTest::addRow("%s_%s", qPrintable(n), lingua == 1 ? "it" : "en") << n << lingua;
}

void TstFinestre::nienteTagliato()
{
    QFETCH(QString, nome);
    QFETCH(int, lingua);
    modVesk().iLingua = lingua;
    progetto();
    QString sFrom;
    if (nome == QLatin1String("frmProp_DilSuoloProf"))
        sFrom = QStringLiteral("ckPE_DilSuoSuolo_Prof");
    else if (nome == QLatin1String("frmProp_DilSuoloFalda"))
        sFrom = QStringLiteral("ckPE_DilSup_RisIdr");
    auto f = apri(nome, true, true, sFrom);
    QVERIFY(f);
    f->mostraPannello();
    QCoreApplication::processEvents();
    if (auto *g = f->findChild<QGroupBox *>(QStringLiteral("frAssunzioni")))
        qDebug() << "frAss" << g->geometry() << g->sizeHint() << g->minimumSizeHint() << g->layout()->sizeHint() << g->layout()->minimumSize() << f->findChild<QWidget*>("colonna")->geometry() << f->findChild<QWidget*>("colonna")->sizeHint();
    test::istantanea(f.get(), nome + (lingua == 1 ? QStringLiteral("_it") : QStringLiteral("_en")));
    const QRect finestra = f->rect();
    for (QLabel *l : f->findChildren<QLabel *>()) {
        if (!l->isVisibleTo(f.get()) || l->text().isEmpty())
            continue;
        if (l->wordWrap())
            QVERIFY2(l->height() >= l->heightForWidth(l->width()), qPrintable(l->text()));
        else
            QVERIFY2(l->width() >= l->sizeHint().width() && l->height() >= l->sizeHint().height(),
                     qPrintable(l->text()));
        QVERIFY2(finestra.contains(QRect(l->mapTo(f.get(), QPoint(0, 0)), l->size())), qPrintable(l->text()));
    }
}

QTEST_MAIN(TstFinestre)
#include "tst_finestre.moc"
