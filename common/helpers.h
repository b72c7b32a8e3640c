// Small shared helpers: numbers read from text, the "scientific" result
// format and the numeric key rule.
#pragma once

#include <QString>
#include <QVariant>

#include <optional>

namespace vesk {

// Reads the locale's decimal separator into the program state.
void ImpostaSeparatore();

// A stored or typed value as a number: empty, Null and anything that is not
// a non-negative number read 0 (entry refuses such text where it is typed).
double NumeroDaTesto(const QVariant &value);
double NumeroDaTesto(const QString &text);
// True when the text is a non-negative number the program can store
// (digits with at most one separator of either kind, optional exponent).
bool TestoNumericoValido(const QString &text);

// One digit, the locale separator, two decimals, E, exponent sign, at least
// two exponent digits: 1,23E-05.
QString FormatoScientifico(double value);

// One blank for the text of a zero result, an empty text or "0".
QString SpazioSeZero(const QString &testo);

// The smaller of two values, a zero standing for a missing one.
double MinimoTraNonNulli(double valore1, double valore2);

// " " + the word for surface (202) or deep (203) soil.
QString TestoSupProf(bool superficiale);

// Numeric key rule: digits, Backspace and the locale separator pass; the
// other separator becomes the locale's; anything else gives 0.
int FiltraTasto(int keyAscii);

// The numeric entry rule of every numeric box and in-cell editor, on the
// box's text and its selection (start and length; at the caret, length 0).
// `massimo` > 0 is the box's length limit: a box never grows beyond it, yet
// a longer text it was given stays as it is. The limit counts the digits and
// the separator; an exponent ("E-05") comes on top, so that a limit never
// cuts an exponent short into another number and a box takes the exponent
// form it shows its own values in.
//
// A typed key: FiltraTasto, and the exponent form the boxes show (an E or e
// after the digits, an optional sign, digits): the code to type, or 0 when
// the box's text would then be neither a number nor the start of one (a
// second separator, a sign elsewhere, a value beyond the finite range).
int TastoNumerico(const QString &testo, int inizio, int lunghezza, int codice, int massimo = 0);
// A pasted or dropped text: surrounding blanks trimmed and either separator
// read as the locale's (as typing makes it), it goes in whole when the box's
// text then is one number the program can store, the exponent form
// included: the text to insert. Nothing when not (a sign, a letter, a blank
// inside, a second separator, a value beyond the finite range, a box over
// its limit): the box is left as it was. Never one number made into another.
std::optional<QString> TestoNumericoInserito(const QString &testo, int inizio, int lunghezza,
                                             const QString &inserito, int massimo = 0);

// True for an unset value, or a list whose first element is empty, 0 or "".
bool ArrayVuoto(const QVariant &elenco);

// A number the program wrote into a cell or box as text (a stored value as
// loaded, say), kept with the text it was shown as: the text may round it
// (15 digits), so the text is never read back in its place. A stored value
// taken as missing (db::storedNumber: Null, a negative number) shows empty
// and has no number: a cell that still shows it so keeps what is stored.
struct NumeroMostrato {
    QString testo;
    std::optional<double> numero = 0.0;
};
// The number a cell holds: the number shown while its text is still the one
// it was shown as (a value the user did not change keeps every digit; a
// missing one reads 0), else its text read (NumeroDaTesto).
double NumeroDellaCella(const QString &testo, const NumeroMostrato &mostrato);
// NumeroDellaCella for a save: a changed text must be empty (read 0) or a
// number, else db::DbError::NotANumber naming the text and its field.
// Nothing while the cell still shows a missing value: its field is left as
// it is stored.
std::optional<double> NumeroDaSalvare(const QString &testo, const NumeroMostrato &mostrato,
                                      const QString &campo);

// A stored number as the user sees it: up to 15 significant digits, the
// locale's separator, no grouping, exponent form ("1E-05") only for very
// small or very large values. A Null value, and a stored value the program
// takes as missing (db::storedNumber: "NaN", "inf", a stray text, a
// negative number), give "".
QString TestoNumero(double value);
QString TestoNumero(const QVariant &value);

} // namespace vesk
