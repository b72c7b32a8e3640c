// The project's contaminant selection: the library it is chosen from, the
// rows of ContaminantiSelezionati and their save rules. No widgets here.
#pragma once

#include "common/helpers.h"
#include "platform/db/database.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QVector>
#include <optional>

namespace vesk {

// One library substance as the selection tree lists it.
struct VoceLibreria {
    qint64 id = 0;
    QString nome; // in the current language
    QString cas;

    QString chiave() const { return QStringLiteral("ID") + QString::number(id); }
    QString testo() const { return nome + QStringLiteral(" - ") + cas; }
};

// The whole library in Italian name order, whatever the language.
QVector<VoceLibreria> LeggiLibreria(db::Database &db);
// One library substance; none when the library lacks the key.
std::optional<VoceLibreria> LeggiVoceLibreria(db::Database &db, qint64 id);

// One selected substance as the selection grid holds it: the concentrations
// stay text, with the locale's separator, until they are saved.
struct RigaSelezione {
    qint64 idContaminante = 0;
    QString nome;
    QString suolo;
    QString falda;
    // The stored numbers as loaded with the texts they were shown as (none
    // for a row added in the window): a cell the user did not change saves
    // its stored number, never its text read back.
    NumeroMostrato suoloCaricato;
    NumeroMostrato faldaCaricato;
};

// The stored selection in Italian name order; a concentration taken as
// missing (Null, a negative value) is "".
QVector<RigaSelezione> LeggiSelezione(db::Database &db);
// Deletes every selection row of the substance at once.
void RimuoviSelezione(db::Database &db, qint64 idContaminante);

// Writes one row per entry, adding the missing ones. A soil value that differs
// from the stored one (and every new row) sets both soil layers to it; an
// unchanged one keeps them. A cell whose text is still the one loaded writes
// the loaded number, and one still shown empty for a value taken as missing
// writes nothing: its field keeps what is stored. All or nothing: a text
// that is not a number throws DbError::NotANumber before anything is written.
void SalvaSelezione(db::Database &db, const QVector<RigaSelezione> &righe);

// TestoNumero for the many cells of one table: each distinct value is
// formatted once (a column holds few distinct values, and the shortest
// exact text of a double is costly). Keep one for one table only: the text
// follows the decimal separator in use.
class TestiNumero {
public:
    QString operator()(double valore);
    // As TestoNumero(const QVariant &): what is taken as missing shows empty.
    QString operator()(const QVariant &salvato);

private:
    QHash<quint64, QString> m_visti;
};

} // namespace vesk
