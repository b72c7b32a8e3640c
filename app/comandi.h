// The main window's commands whose windows belong to other subsystems. Each
// window is connected here (registra) when it exists; until then its command
// does nothing. The opener's inputs travel with the call.
#pragma once

#include <QObject>
#include <QVariantMap>
#include <functional>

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

// Names of the inputs a command receives.
namespace ingresso {
inline const QString bScenRes = QStringLiteral("bScenRes");
inline const QString bScenInd = QStringLiteral("bScenInd");
inline const QString bSuperficiale = QStringLiteral("bSuperficiale");
// Present only when the opener sets the surrogate legend's visibility.
inline const QString lbSurrogatoVisibile = QStringLiteral("lbSurrogatoVisibile");
} // namespace ingresso

using Ingressi = QVariantMap;
// Shows the command's window modally over parent with the given inputs.
using Esecutore = std::function<void(QWidget *parent, const Ingressi &ingressi)>;

class Comandi : public QObject {
    Q_OBJECT
public:
    static Comandi &istanza();

    static void registra(Comando comando, Esecutore esecutore);
    static void rimuovi(Comando comando);
    static bool registrato(Comando comando);
    // Runs the command; false (and nothing happens) when no window is connected.
    static bool esegui(Comando comando, QWidget *parent, const Ingressi &ingressi = {});

    // The contaminant selection calls this when it closes, so that the main
    // window enables the screening and analysis items once a contaminant is
    // selected.
    static void selezioneContaminantiChiusa();

signals:
    void contaminantiAggiornati();

private:
    Comandi() = default;
    QHash<int, Esecutore> m_esecutori;
};

} // namespace vesk
