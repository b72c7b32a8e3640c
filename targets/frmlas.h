// The remediation-targets window: one row per selected contaminant with its
// twelve site-specific acceptable levels, plain or with additivity, and the
// details of additivity (the carcinogen and target-organ marks of the
// substances of the last plain run). Reads the project, writes nothing; what
// it read serves every run while the project stays as it was.
#pragma once

#include "common/kit.h"
#include "common/window.h"
#include "run/conservata.h"
#include "targets/obiettivi.h"

#include <QVector>

#include <optional>

class QFrame;
class QGroupBox;
class QLabel;
class QWidget;

namespace vesk {

class Grid;

// Shows the window modally over parent, maximised.
void MostraLas(QWidget *parent);

class FrmLas : public VeskWindow {
    Q_OBJECT
public:
    explicit FrmLas(QWidget *parent = nullptr);
    ~FrmLas() override;

    // Load: the project connection, the texts and the plain targets. False
    // when the project cannot be opened (already reported).
    bool apertura() override;
    void SettaLingua() override;

    // The two calculations; each lays the grid out anew and fills it, or
    // empties it when the run stops (its message says why).
    void CalcolaLas();
    void CalcolaLasAdditivita();
    // The details link: from the additive targets to the details and back.
    void CambiaVista();

    enum class Vista { Semplice, Additiva, Dettagli };
    Vista vista() const { return m_vista; }
    // The keys of the rows of the last plain run (grid row k + 3).
    const QVector<qint64> &idContaminanti() const { return vIDContaminanti; }

private:
    void costruisci();
    CalcoloLas calcola(VarianteLas variante);
    void additivitaCambiata();
    void mostra(const CalcoloLas &calcolo, const QString &titolo);
    void svuota();
    void SettaGriglia(bool falda, bool eluato, const QString &titolo);
    void SettaTitolo(const QString &titolo);
    void SettaGrigliaDettagli();
    void VedoDettagli();
    // A heading row tall enough for its wrapped texts, each column at least
    // as wide as its longest word.
    static void altezzaIntestazione(Grid *g, int riga);

    Vista m_vista = Vista::Semplice;
    bool m_tornatoDaiDettagli = false;
    QVector<qint64> vIDContaminanti;
    // The project's data as last read, kept while the project stays as it
    // was, with what both variants share made on them (BasiLas); the
    // additive variant's serve both. Each warning of the runs on them is
    // said once.
    EsecuzioneConservata m_esecuzione{[](db::Database &db) { return CaricaEsecuzioneObiettivi(db, VarianteLas::Additiva); }};
    // The targets the human-health cells of the grid rest on, as their
    // heading states them; empty when none.
    QString m_obiettivo;

    QString sTestoVediDettagli, sTestoVediLas, sTitoloLasAdditivita, sTitoloLas, sTitoloRisorse;
    QString sSuoloSuperficiale, sSuoloProfondo;
    TestiFinestra m_testi;

    Grid *Griglia = nullptr;
    Grid *GrigliaDettagli = nullptr;
    QLabel *AvvisoSaturazione = nullptr;
    VbCheckBox *cbAdditivita = nullptr;
    QGroupBox *frLegenda = nullptr;
    QWidget *pbLegenda_Las = nullptr;
    QWidget *pbLegenda = nullptr;
    QFrame *frOperazioni = nullptr;
    ImageButton *lbDettagli = nullptr;
};

} // namespace vesk
