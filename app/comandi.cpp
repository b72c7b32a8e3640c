/*
 * Keeps one table, built on first use, from each command's number to the function that opens its
 * window. It also turns the contaminant selection's closing into the contaminantiAggiornati signal
 * for whoever listens.
 */
#include "comandi.h"

namespace vesk {

Comandi &Comandi::istanza()
{
    static Comandi c;
    return c;
}

void Comandi::registra(Comando comando, Esecutore esecutore)
{
    // An empty function counts as removal, so registrato never reports a command that could not
    // run.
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

bool Comandi::esegui(Comando comando, QWidget *parent, const Ingressi &ingressi)
{
    // A copy: the window may re-register commands while it is open.
    const Esecutore e = istanza().m_esecutori.value(int(comando));
    if (!e)
        return false;
    e(parent, ingressi);
    return true;
}

void Comandi::selezioneContaminantiChiusa()
{
    emit istanza().contaminantiAggiornati();
}

} // namespace vesk
