// The program's fixed error numbers with their descriptions, from the one
// table errori.def. Header-only and free of Qt, so that the database and
// report layers below common/ take their numbers from here too.
#pragma once

namespace vesk {

enum class Errore : int {
#define VESK_ERRORE(numero, nome, idTesto, descrizione) nome = numero,
#include "common/errori.def"
#undef VESK_ERRORE
};

constexpr int numeroErrore(Errore e) { return static_cast<int>(e); }

// The description of a fixed error; "" for a number the table lacks.
constexpr const char *descrizioneErrore(int numero)
{
    switch (numero) {
#define VESK_ERRORE(n, nome, idTesto, descrizione) \
    case n: return descrizione;
#include "common/errori.def"
#undef VESK_ERRORE
    }
    return "";
}
constexpr const char *descrizioneErrore(Errore e) { return descrizioneErrore(numeroErrore(e)); }

// The catalogue id of a fixed error's description; 0 for a number the table lacks.
constexpr int idTestoErrore(int numero)
{
    switch (numero) {
#define VESK_ERRORE(n, nome, idTesto, descrizione) \
    case n: return idTesto;
#include "common/errori.def"
#undef VESK_ERRORE
    }
    return 0;
}

} // namespace vesk
