// The registry of commands and named windows, the one way to open another subsystem's window.
#include "common/comandi.h"

namespace vesk {

// The one instance is a function-local static, built on first use and shared by every static
// member below, so both tables live in it.
Comandi &Comandi::istanza()
{
    static Comandi c;
    return c;
}

void Comandi::registra(Comando comando, Esecutore esecutore)
{
    // An empty executor removes the command rather than storing it, so esegui never finds an empty
    // function; registering again replaces the earlier executor.
    if (esecutore)
        istanza().m_esecutori.insert(int(comando), std::move(esecutore));
    else
        rimuovi(comando);
}

void Comandi::rimuovi(Comando comando)
{
    istanza().m_esecutori.remove(int(comando));
}

bool Comandi::registrato(Comando comando)
{
    return istanza().m_esecutori.contains(int(comando));
}

bool Comandi::esegui(Comando comando, QWidget *parent, const Argomenti &argomenti)
{
    // A copy: the window may re-register commands while it is open.
    const Esecutore e = istanza().m_esecutori.value(int(comando));
    // value() gives an empty function for an unregistered command, so nothing runs and false is
    // returned.
    if (!e)
        return false;
    // The window runs synchronously; true means only that an executor was found and has returned.
    e(parent, argomenti);
    return true;
}

void Comandi::registraFinestra(const QString &nome, EsecutoreFinestra esecutore)
{
    if (esecutore)
        istanza().m_finestre.insert(nome, std::move(esecutore));
    else
        istanza().m_finestre.remove(nome);
}

bool Comandi::finestraRegistrata(const QString &nome)
{
    return istanza().m_finestre.contains(nome);
}

std::optional<Uscite> Comandi::apriFinestra(const QString &nome, QWidget *parent,
                                            const Argomenti &argomenti)
{
    // As in esegui, the copy stays valid even if the window re-registers names, and an unknown
    // name yields nullopt.
    const EsecutoreFinestra e = istanza().m_finestre.value(nome);
    if (!e)
        return std::nullopt;
    return e(parent, argomenti);
}

void Comandi::selezioneContaminantiChiusa()
{
    // The signal goes out on the shared instance, so listeners connect through istanza().
    emit istanza().contaminantiAggiornati();
}

} // namespace vesk
