// Small shared helpers: numbers read from text, the result formats.
#include "helpers.h"

#include "common/language.h"
#include "common/vesk.h"
#include "platform/db/database.h"
#include "platform/errors.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <double-conversion/double-to-string.h>

namespace vesk {

void ImpostaSeparatore()
{
    const QString half = QLocale().toString(0.5, 'f', 1);
    if (half.size() > 1 && half.at(1) == QLatin1Char('.')) {
        modVesk().iSepDecimale = 46;
        modVesk().iSepAltro = 44;
    } else {
        modVesk().iSepDecimale = 44;
        modVesk().iSepAltro = 46;
    }
}

bool TestoNumericoValido(const QString &text)
{
    double d = 0;
    const QString t = text.trimmed();
    if (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+')))
        return false;
    return db::parseNumber(t, &d) && d >= 0;
}

double NumeroDaTesto(const QString &text)
{
    return db::readNumber(text);
}

double NumeroDaTesto(const QVariant &value)
{
    return db::readNumber(value);
}

QString FormatoScientifico(double value)
{
    if (!std::isfinite(value))
        return QString();
    // d.ddE+NN with at least two exponent digits, as QString::number(value,
    // 'E', 2) writes it: the same converter's three digits (a tie rounds away
    // from zero), without the locale machinery around it, since every result
    // cell of a grid goes through here.
    const char separatore = modVesk().iSepDecimale == 44 ? ',' : '.';
    char testo[16];
    int n = 0;
    int esponente = 0;
    if (value == 0) {
        for (char c : {'0', separatore, '0', '0'})
            testo[n++] = c;
    } else {
        using double_conversion::DoubleToStringConverter;
        char cifre[8];
        bool negativo = false;
        int lunghezza = 0;
        int punto = 0;
        DoubleToStringConverter::DoubleToAscii(value, DoubleToStringConverter::PRECISION, 3, cifre,
                                               int(sizeof cifre), &negativo, &lunghezza, &punto);
        if (negativo)
            testo[n++] = '-';
        testo[n++] = cifre[0];
        testo[n++] = separatore;
        testo[n++] = lunghezza > 1 ? cifre[1] : '0';
        testo[n++] = lunghezza > 2 ? cifre[2] : '0';
        esponente = punto - 1;
    }
    testo[n++] = 'E';
    testo[n++] = esponente < 0 ? '-' : '+';
    const int e = std::abs(esponente);
    if (e >= 100)
        testo[n++] = char('0' + e / 100);
    testo[n++] = char('0' + e / 10 % 10);
    testo[n++] = char('0' + e % 10);
    return QString::fromLatin1(testo, n);
}

QString SpazioSeZero(const QString &testo)
{
    // FormatoScientifico(0.0), in either separator.
    const bool zeroScientifico = testo.size() == 8 && testo.startsWith(QLatin1Char('0'))
        && testo.mid(1) == (modVesk().iSepDecimale == 44 ? QLatin1String(",00E+00") : QLatin1String(".00E+00"));
    if (testo.isEmpty() || testo == QLatin1String("0") || zeroScientifico)
        return QStringLiteral(" ");
    return testo;
}

double MinimoTraNonNulli(double valore1, double valore2)
{
    if (valore1 == 0)
        return valore2;
    if (valore2 == 0)
        return valore1;
    return valore1 < valore2 ? valore1 : valore2;
}

QString TestoSupProf(bool superficiale)
{
    return QStringLiteral(" ") + TestoDaId(superficiale ? 202 : 203);
}

int FiltraTasto(int keyAscii)
{
    const ModVesk &m = modVesk();
    if (keyAscii == m.iSepAltro)
        return m.iSepDecimale;
    if (keyAscii == 8 || keyAscii == m.iSepDecimale || (keyAscii >= 48 && keyAscii <= 57))
        return keyAscii;
    return 0;
}

namespace {

QString sostituito(const QString &testo, int inizio, int lunghezza, const QString &nuovo)
{
    const int da = std::clamp(inizio, 0, int(testo.size()));
    return testo.left(da) + nuovo + testo.mid(da + std::max(lunghezza, 0));
}

// What a box's length limit counts: the text before its exponent.
qsizetype lunghezzaLimitata(const QString &testo)
{
    for (qsizetype i = 0; i < testo.size(); ++i)
        if (testo.at(i) == QLatin1Char('E') || testo.at(i) == QLatin1Char('e'))
            return i;
    return testo.size();
}

bool oltreIlLimite(const QString &prima, const QString &dopo, int massimo)
{
    const qsizetype n = lunghezzaLimitata(dopo);
    return massimo > 0 && n > massimo && n > lunghezzaLimitata(prima);
}

// True when the text is a number the program can store or the start of one
// as typing makes it ("", ",", "3E", "3E-"): digits with at most one locale
// separator, then optionally E or e, a sign and digits. Whether it is a
// number in the end is TestoNumericoValido's, at commit or save.
bool InizioDiNumero(const QString &testo)
{
    const QChar separatore(char16_t(modVesk().iSepDecimale));
    bool cifre = false;      // a digit before the exponent
    bool sep = false;        // the separator seen
    int esponente = -1;      // where E stands, -1 without one
    for (int i = 0; i < testo.size(); ++i) {
        const QChar c = testo.at(i);
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            if (esponente < 0)
                cifre = true;
        } else if (c == separatore && esponente < 0 && !sep) {
            sep = true;
        } else if ((c == QLatin1Char('E') || c == QLatin1Char('e')) && esponente < 0 && cifre) {
            esponente = i;
        } else if ((c == QLatin1Char('-') || c == QLatin1Char('+')) && esponente >= 0 && i == esponente + 1) {
            // The exponent's sign, right after the E.
        } else {
            return false;
        }
    }
    // A complete form must be a number the program can store: 1E999 is not.
    const QChar ultimo = testo.isEmpty() ? QChar() : testo.back();
    const bool completo = ultimo.isDigit() && cifre;
    return !completo || TestoNumericoValido(testo);
}

} // namespace

int TastoNumerico(const QString &testo, int inizio, int lunghezza, int codice, int massimo)
{
    // The exponent's letter and sign are not in FiltraTasto, which is the
    // rule of a single key; here the box's text decides where they may go.
    const bool esponente = codice == 'E' || codice == 'e' || codice == '-' || codice == '+';
    const int k = esponente ? codice : FiltraTasto(codice);
    if (k == 0 || k == 8)
        return k;
    const QString dopo = sostituito(testo, inizio, lunghezza, QString(QChar(char16_t(k))));
    if (oltreIlLimite(testo, dopo, massimo))
        return 0;
    return InizioDiNumero(dopo) ? k : 0;
}

std::optional<QString> TestoNumericoInserito(const QString &testo, int inizio, int lunghezza,
                                             const QString &inserito, int massimo)
{
    QString t = inserito.trimmed();
    t.replace(QChar(char16_t(modVesk().iSepAltro)), QChar(char16_t(modVesk().iSepDecimale)));
    const QString dopo = sostituito(testo, inizio, lunghezza, t);
    if (oltreIlLimite(testo, dopo, massimo))
        return std::nullopt;
    // A blank inside the box's text makes no number, wherever it came from.
    if (std::any_of(dopo.cbegin(), dopo.cend(), [](QChar c) { return c.isSpace(); }) || !TestoNumericoValido(dopo))
        return std::nullopt;
    return t;
}

static bool vuoto(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return true;
    if (v.typeId() == QMetaType::QString)
        return v.toString().isEmpty() || v.toString() == QLatin1String("0");
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok && d == 0;
}

bool ArrayVuoto(const QVariant &elenco)
{
    if (!elenco.isValid() || elenco.isNull())
        return true;
    if (elenco.typeId() != QMetaType::QVariantList && elenco.typeId() != QMetaType::QStringList)
        return false;
    const QVariantList list = elenco.toList();
    if (list.isEmpty())
        return true;
    const QVariant first = list.first();
    if (first.typeId() == QMetaType::QVariantList) { // a table: element (0, 0)
        const QVariantList row = first.toList();
        return row.isEmpty() || vuoto(row.first());
    }
    return vuoto(first);
}

double NumeroDellaCella(const QString &testo, const NumeroMostrato &mostrato)
{
    return testo == mostrato.testo ? mostrato.numero.value_or(0.0) : NumeroDaTesto(testo);
}

std::optional<double> NumeroDaSalvare(const QString &testo, const NumeroMostrato &mostrato,
                                      const QString &campo)
{
    if (testo == mostrato.testo)
        return mostrato.numero;
    if (!testo.trimmed().isEmpty() && !TestoNumericoValido(testo))
        throw db::DbError(db::DbError::NotANumber, Error::TypeConversion,
                          QStringLiteral("'%1' (%2)").arg(testo, campo));
    return NumeroDaTesto(testo);
}

QString TestoNumero(double value)
{
    if (!std::isfinite(value))
        return QString();
    // 'g' with 15 digits switches to the exponent below 1E-04 and from 1E+15 on.
    QString s = QString::number(value, 'g', 15);
    s.replace(QLatin1Char('e'), QLatin1Char('E'));
    if (modVesk().iSepDecimale == 44)
        s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

QString TestoNumero(const QVariant &value)
{
    // A stored value the program takes as missing ("NaN", "inf", a stray
    // text, a negative number) shows as an empty cell, never as its text.
    const std::optional<double> d = db::storedNumber(value);
    return d ? TestoNumero(*d) : QString();
}

} // namespace vesk
