// The one way to open a window of another subsystem: the main window's
// commands, and the windows that one window opens by name (the site model
// opens the concentrations window and the pathway windows). Each window is
// connected here (app/registra.cpp) when it exists; until then asking for it
// does nothing. The opener's arguments travel with the call and a window's
// outputs come back from it.
#pragma once

#include <QObject>
#include <QVariantMap>
#include <functional>
#include <optional>

class QWidget;

namespace vesk {

enum class Comando {
    InserimentoContaminanti, // contaminant selection
    ConfrontoDM471,          // level-1 screening against DM471
    ConfrontoLagUomo,        // LAG, protection of people
    ConfrontoLagRisorsa,     // LAG, people and groundwater
    ModelloConcettuale,      // conceptual site model
    Parametri,               // parameter summary: bScenRes, bScenInd
    RischiUomo,              // human-health risk
    RischiFalda,             // water resources: bSuperficiale, lbSurrogatoVisibile (popup only)
    ObiettivoBonifica,       // remediation targets
    Grafici,                 // exposure-pathway charts
};

// Names of the arguments a command receives.
namespace argomento {
inline const QString bScenRes = QStringLiteral("bScenRes");
inline const QString bScenInd = QStringLiteral("bScenInd");
inline const QString bSuperficiale = QStringLiteral("bSuperficiale");
// Present only when the opener sets the surrogate legend's visibility.
inline const QString lbSurrogatoVisibile = QStringLiteral("lbSurrogatoVisibile");
// The site model's openings: the pathway windows' receptor columns and the
// box that opened them, the concentrations window's columns.
inline const QString bResidenziale = QStringLiteral("bResidenziale");
inline const QString bCommerciale = QStringLiteral("bCommerciale");
inline const QString sFrom = QStringLiteral("sFrom");
inline const QString SuoloSUP = QStringLiteral("SuoloSUP");
inline const QString SuoloPRO = QStringLiteral("SuoloPRO");
inline const QString FaldaSI = QStringLiteral("FaldaSI");
inline const QString ProdLib = QStringLiteral("ProdLib");
} // namespace argomento

// Names of the outputs a window gives back.
namespace uscita {
// The concentrations window: some substance is present as free product.
inline const QString Abilita_PE_ProdLib = QStringLiteral("Abilita_PE_ProdLib");
} // namespace uscita

using Argomenti = QVariantMap;
// Shows the command's window modally over parent with the given arguments.
using Esecutore = std::function<void(QWidget *parent, const Argomenti &argomenti)>;
// Shows a named window modally with its arguments; returns its outputs.
using Uscite = QVariantMap;
using EsecutoreFinestra = std::function<Uscite(QWidget *parent, const Argomenti &argomenti)>;

class Comandi : public QObject {
    Q_OBJECT
public:
    static Comandi &istanza();

    static void registra(Comando comando, Esecutore esecutore);
    static void rimuovi(Comando comando);
    static bool registrato(Comando comando);
    // Runs the command; false (and nothing happens) when no window is connected.
    static bool esegui(Comando comando, QWidget *parent, const Argomenti &argomenti = {});

    // Windows by name (their class name as the program knows them, e.g.
    // "frmConcSuolo", "frmProp_VapIndFalda").
    static void registraFinestra(const QString &nome, EsecutoreFinestra esecutore);
    static bool finestraRegistrata(const QString &nome);
    // Shows the window; nullopt (and nothing happens) when none is connected.
    static std::optional<Uscite> apriFinestra(const QString &nome, QWidget *parent,
                                              const Argomenti &argomenti = {});

    // The contaminant selection calls this when it closes, so that the main
    // window enables the screening and analysis items once a contaminant is
    // selected.
    static void selezioneContaminantiChiusa();

signals:
    void contaminantiAggiornati();

private:
    Comandi() = default;
    QHash<int, Esecutore> m_esecutori;
    QHash<QString, EsecutoreFinestra> m_finestre;
};

} // namespace vesk
