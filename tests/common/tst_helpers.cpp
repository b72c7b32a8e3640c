/*
 * Tests vesk's number-text helpers with Qt Test data-driven pairs: each *_data slot fills a table,
 * and its partner slot runs once per row and compares the helper's result. The decimal and other
 * separators live in shared state reached through modVesk(), so most row slots call setComma
 * first. Slots without that call inherit whatever the previous slot left behind.
 * separatorFromLocale swaps the default QLocale to derive the separators, then restores the C
 * locale. QTEST_GUILESS_MAIN runs the slots in declaration order without a GUI.
 */
#include "common/helpers.h"
#include "common/vesk.h"

#include <QtTest>

using namespace vesk;

class TstHelpers : public QObject {
    Q_OBJECT
    void setComma(bool comma)
    {
        modVesk().iSepDecimale = comma ? 44 : 46;
        modVesk().iSepAltro = comma ? 46 : 44;
    }

private slots:
    void scientific_data();
    void scientific();
    void blankForZero_data();
    void blankForZero();
    void numberFromText_data();
    void numberFromText();
    void keyFilter_data();
    void keyFilter();
    void typedInABox_data();
    void typedInABox();
    void pastedInABox_data();
    void pastedInABox();
    void smallerNonZero_data();
    void smallerNonZero();
    void emptyLists();
    void separatorFromLocale();
    void numberText_data();
    void numberText();
};

// FormatoScientifico always shows two decimals and a signed exponent of at least two digits, using
// the decimal separator set for the row.
void TstHelpers::scientific_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("comma");
    QTest::addColumn<QString>("text");
    QTest::newRow("small") << 1.5e-5 << false << "1.50E-05";
    QTest::newRow("comma") << 1.5e-5 << true << "1,50E-05";
    QTest::newRow("zero") << 0.0 << false << "0.00E+00";
    QTest::newRow("large") << 123456.0 << false << "1.23E+05";
    // The exponent widens to three digits only when it needs them.
    QTest::newRow("three exponent digits") << 1e-100 << false << "1.00E-100";
    // The mantissa 9.996 rounds to 10.00, so it is renormalised and the exponent moves from -06 to
    // -05.
    QTest::newRow("rounds up") << 9.996e-6 << false << "1.00E-05";
    // 1.125 is exact in binary, so this is a true tie; it goes away from zero to 1.13, not to the
    // even digit.
    QTest::newRow("exact tie away from zero") << 1.125 << false << "1.13E+00";
    QTest::newRow("negative tie") << -1.125 << false << "-1.13E+00";
    // 999.5 is 9.995E+02, a tie that rounds to 10.00, so the result carries to 1.00E+03.
    QTest::newRow("tie carrying over") << 999.5 << false << "1.00E+03";
    // 2.675 is stored slightly below 2.675, so it rounds down despite its look.
    QTest::newRow("not quite a tie") << 2.675 << false << "2.67E+00";
    // The sign of negative zero is dropped.
    QTest::newRow("negative zero") << -0.0 << false << "0.00E+00";
    // The smallest subnormal double still gets a three-digit exponent.
    QTest::newRow("smallest") << 5e-324 << false << "4.94E-324";
    QTest::newRow("negative comma") << -2.5e7 << true << "-2,50E+07";
    // A non-finite value yields empty text rather than a formatted string.
    QTest::newRow("not finite") << std::numeric_limits<double>::infinity() << false << "";
}

void TstHelpers::scientific()
{
    QFETCH(double, value);
    QFETCH(bool, comma);
    QFETCH(QString, text);
    setComma(comma);
    QCOMPARE(FormatoScientifico(value), text);
}

// SpazioSeZero turns only exact zero texts into a single space. Other texts pass through, so a
// blank cell can stand for zero.
void TstHelpers::blankForZero_data()
{
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");
    QTest::newRow("empty") << "" << " ";
    QTest::newRow("0") << "0" << " ";
    QTest::newRow("scientific zero") << "0.00E+00" << " ";
    // The match is on text, not value: with the point as decimal separator, the comma-form zero is
    // not recognised.
    QTest::newRow("other separator's zero kept") << "0,00E+00" << "0,00E+00";
    QTest::newRow("0.0 kept") << "0.0" << "0.0";
    QTest::newRow("00 kept") << "00" << "00";
    QTest::newRow("value kept") << "1.00E-05" << "1.00E-05";
}

void TstHelpers::blankForZero()
{
    QFETCH(QString, in);
    QFETCH(QString, out);
    setComma(false);
    QCOMPARE(SpazioSeZero(in), out);
}

// NumeroDaTesto returns 0 both for zero and for anything rejected. The valid column tells those
// cases apart through TestoNumericoValido.
void TstHelpers::numberFromText_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<double>("number");
    QTest::addColumn<bool>("valid");
    QTest::newRow("empty") << QVariant(QString()) << 0.0 << false;
    QTest::newRow("null") << QVariant() << 0.0 << false;
    QTest::newRow("zero") << QVariant(QStringLiteral("0")) << 0.0 << true;
    // Both "1,5" and "1.5" read as 1.5. This slot never calls setComma, so it runs with the point
    // left by blankForZero.
    QTest::newRow("comma") << QVariant(QStringLiteral("1,5")) << 1.5 << true;
    QTest::newRow("point") << QVariant(QStringLiteral("1.5")) << 1.5 << true;
    QTest::newRow("exponent") << QVariant(QStringLiteral("1,00E-05")) << 1e-5 << true;
    QTest::newRow("stored double") << QVariant(2.5) << 2.5 << true;
    // Negatives are rejected, whether typed or already stored as a double.
    QTest::newRow("negative") << QVariant(QStringLiteral("-3")) << 0.0 << false;
    QTest::newRow("stored negative") << QVariant(-3.0) << 0.0 << false;
    QTest::newRow("two separators") << QVariant(QStringLiteral("1,2,3")) << 0.0 << false;
    QTest::newRow("letters") << QVariant(QStringLiteral("12abc")) << 0.0 << false;
    QTest::newRow("lone separator") << QVariant(QStringLiteral(",")) << 0.0 << false;
}

void TstHelpers::numberFromText()
{
    QFETCH(QVariant, value);
    QFETCH(double, number);
    QFETCH(bool, valid);
    QCOMPARE(NumeroDaTesto(value), number);
    // Only string values get the validity check, since TestoNumericoValido takes text; stored
    // doubles check the number alone.
    if (value.typeId() == QMetaType::QString)
        QCOMPARE(TestoNumericoValido(value.toString()), valid);
}

// FiltraTasto maps either separator key to the current decimal separator, passes digits and
// backspace, and returns 0 for any other key.
void TstHelpers::keyFilter_data()
{
    QTest::addColumn<bool>("comma");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("result");
    QTest::newRow("point becomes comma") << true << 46 << 44;
    QTest::newRow("comma stays") << true << 44 << 44;
    QTest::newRow("comma becomes point") << false << 44 << 46;
    QTest::newRow("digit") << true << int('7') << int('7');
    QTest::newRow("backspace") << true << 8 << 8;
    // A result of 0 means the key is swallowed; enter and esc are swallowed too.
    QTest::newRow("letter n") << true << int('n') << 0;
    QTest::newRow("minus") << true << int('-') << 0;
    QTest::newRow("enter") << true << 13 << 0;
    QTest::newRow("esc") << true << 27 << 0;
}

void TstHelpers::keyFilter()
{
    QFETCH(bool, comma);
    QFETCH(int, key);
    QFETCH(int, result);
    setComma(comma);
    QCOMPARE(FiltraTasto(key), result);
}

void TstHelpers::typedInABox_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("start"); // the selection, or the caret with length 0
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("result");
    // Rows with limit 0 accept digits freely, so 0 acts as no limit here.
    QTest::newRow("digit") << "12" << 2 << 0 << 0 << int('3') << int('3');
    QTest::newRow("first separator") << "12" << 2 << 0 << 0 << 46 << 44;
    // A second decimal separator is refused.
    QTest::newRow("second separator") << "1,2" << 3 << 0 << 0 << 44 << 0;
    // The selection covers the existing comma, so the new separator replaces it and is allowed.
    QTest::newRow("separator over the one selected") << "1,2" << 1 << 1 << 0 << 46 << 44;
    QTest::newRow("letter") << "12" << 2 << 0 << 0 << int('x') << 0;
    QTest::newRow("minus in a number") << "12" << 2 << 0 << 0 << int('-') << 0;
    // The exponent form the boxes show: E or e after a digit, a sign, digits.
    QTest::newRow("E after a digit") << "3" << 1 << 0 << 0 << int('E') << int('E');
    QTest::newRow("e as typed") << "2,5" << 3 << 0 << 0 << int('e') << int('e');
    QTest::newRow("minus after E") << "3E" << 2 << 0 << 0 << int('-') << int('-');
    QTest::newRow("plus after E") << "3E" << 2 << 0 << 0 << int('+') << int('+');
    QTest::newRow("exponent digit") << "3E-" << 3 << 0 << 0 << int('0') << int('0');
    QTest::newRow("point after E: no separator") << "3E" << 2 << 0 << 0 << 46 << 0;
    QTest::newRow("E without a digit") << "," << 1 << 0 << 0 << int('E') << 0;
    // Replacing the whole text would leave E with no digit before it.
    QTest::newRow("E over the whole text") << "12" << 0 << 2 << 0 << int('E') << 0;
    QTest::newRow("second E") << "3E1" << 3 << 0 << 0 << int('E') << 0;
    QTest::newRow("second sign") << "3E-" << 3 << 0 << 0 << int('-') << 0;
    QTest::newRow("sign after exponent digits") << "3E1" << 3 << 0 << 0 << int('-') << 0;
    // The caret sits before the comma, so E would fall ahead of the fraction.
    QTest::newRow("E before the separator") << "3|,5" << 1 << 0 << 0 << int('E') << 0;
    // A 9 would make 1E309, past the largest finite double.
    QTest::newRow("beyond the finite range") << "1E30" << 4 << 0 << 0 << int('9') << 0;
    // A 9 would make 1E-329, below the smallest subnormal, so the value would read as 0.
    QTest::newRow("too small to tell from 0") << "1E-32" << 5 << 0 << 0 << int('9') << 0;
    QTest::newRow("at the limit") << "1234" << 4 << 0 << 4 << int('5') << 0;
    QTest::newRow("over a selection at the limit") << "1234" << 0 << 4 << 4 << int('5') << int('5');
    // Text already over the limit may not grow, though it is not cut back.
    QTest::newRow("longer text given, never longer") << "25,125" << 6 << 0 << 4 << int('7') << 0;
    // The exponent comes on top of the limit: never cut into another number.
    QTest::newRow("exponent digit past the limit") << "1E-0" << 4 << 0 << 4 << int('5') << int('5');
    QTest::newRow("exponent after four digits") << "1234" << 4 << 0 << 4 << int('E') << int('E');
    // Mantissa digits count against the limit even when an exponent follows the caret.
    QTest::newRow("digit before an exponent, at the limit") << "1234|E-5" << 4 << 0 << 4 << int('5') << 0;
    QTest::newRow("backspace") << "1234" << 4 << 0 << 4 << 8 << 8;
}

// The key rule of every numeric box: FiltraTasto, one separator, the limit.
void TstHelpers::typedInABox()
{
    QFETCH(QString, text);
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(int, limit);
    QFETCH(int, key);
    QFETCH(int, result);
    // Every row runs with comma as decimal separator, so a typed point comes back as a comma.
    setComma(true);
    text.remove(QLatin1Char('|')); // marks the caret where it is not at the end
    QCOMPARE(TastoNumerico(text, start, length, key, limit), result);
}

void TstHelpers::pastedInABox_data()
{
    QTest::addColumn<bool>("comma");
    QTest::addColumn<QString>("text"); // the box's text
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QVariant>("inserted"); // a null QVariant: refused whole
    // Each row is added twice, once per separator setting; the printf-style name carries the
    // setting so row names stay unique.
    for (bool comma : {true, false}) {
        const char *l = comma ? "comma" : "point";
        const QString sep = comma ? QStringLiteral(",") : QStringLiteral(".");
        QTest::addRow("%s: exponent", l) << comma << "300" << "1E-05" << QVariant("1E-05");
        // A pasted comma or point becomes the box's decimal separator, while the exponent letter
        // keeps its case.
        QTest::addRow("%s: comma and exponent", l) << comma << "300" << "2,5E-3" << QVariant("2" + sep + "5E-3");
        QTest::addRow("%s: point and exponent", l) << comma << "300" << "2.5e-3" << QVariant("2" + sep + "5e-3");
        QTest::addRow("%s: blanks around", l) << comma << "300" << " 5 " << QVariant("5");
        // Surrounding blanks and a trailing line break from a copied cell are trimmed before
        // checking.
        QTest::addRow("%s: copied cell", l) << comma << "300" << "7\r\n" << QVariant("7");
        QTest::addRow("%s: minus", l) << comma << "300" << "-3" << QVariant();
        QTest::addRow("%s: plus", l) << comma << "300" << "+3" << QVariant();
        QTest::addRow("%s: beyond the finite range", l) << comma << "300" << "1e999" << QVariant();
        QTest::addRow("%s: too small to tell from 0", l) << comma << "300" << "1e-999" << QVariant();
        QTest::addRow("%s: letters", l) << comma << "300" << "abc" << QVariant();
        QTest::addRow("%s: two separators", l) << comma << "300" << "1,2,3" << QVariant();
        // Mixing both separators, as digit grouping does, is refused rather than reinterpreted.
        QTest::addRow("%s: grouping", l) << comma << "300" << "1.234,5" << QVariant();
        QTest::addRow("%s: blank inside", l) << comma << "300" << "1 5" << QVariant();
        QTest::addRow("%s: lone separator", l) << comma << "300" << "," << QVariant();
        QTest::addRow("%s: exponent without digits", l) << comma << "300" << "1E" << QVariant();
        QTest::addRow("%s: infinity", l) << comma << "300" << "inf" << QVariant();
        // At the caret: what the box holds with it decides.
        QTest::addRow("%s: exponent after a digit", l) << comma << "1|" << "E-05" << QVariant("E-05");
        // The box already holds a separator, so a pasted one would make two.
        QTest::addRow("%s: separator after one", l) << comma << "1" + sep + "5|" << "2.5" << QVariant();
        // Only the pasted part is returned, not the whole box text "32500".
        QTest::addRow("%s: digits into a number", l) << comma << "3|00" << "25" << QVariant("25");
    }
}

// A paste goes in whole when the box then holds a number, and is refused
// whole otherwise: never one number made into another.
void TstHelpers::pastedInABox()
{
    QFETCH(bool, comma);
    QFETCH(QString, text);
    QFETCH(QString, pasted);
    QFETCH(QVariant, inserted);
    setComma(comma);
    // "|" marks the caret; without one the whole text is selected.
    const int caret = int(text.indexOf(QLatin1Char('|')));
    text.remove(QLatin1Char('|'));
    const std::optional<QString> out = caret >= 0 ? TestoNumericoInserito(text, caret, 0, pasted)
                                                  : TestoNumericoInserito(text, 0, int(text.size()), pasted);
    // A null QVariant is invalid, matching the empty optional of a refused paste.
    QCOMPARE(out.has_value(), inserted.isValid());
    if (out)
        QCOMPARE(*out, inserted.toString());
}

// MinimoTraNonNulli treats 0 as absent: it returns the other value, and 0 only when both are 0.
void TstHelpers::smallerNonZero_data()
{
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<double>("min");
    QTest::newRow("first zero") << 0.0 << 5.0 << 5.0;
    QTest::newRow("second zero") << 5.0 << 0.0 << 5.0;
    QTest::newRow("both zero") << 0.0 << 0.0 << 0.0;
    QTest::newRow("equal") << 3.0 << 3.0 << 3.0;
    // Only zero is skipped; a negative value competes normally.
    QTest::newRow("negative") << -2.0 << 3.0 << -2.0;
}

void TstHelpers::smallerNonZero()
{
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(double, min);
    QCOMPARE(MinimoTraNonNulli(a, b), min);
}

// ArrayVuoto reports a null variant or a list whose entries are all zero, empty text or empty
// lists as empty. It checks nested lists too, and a plain non-list value is not empty.
void TstHelpers::emptyLists()
{
    QVERIFY(ArrayVuoto(QVariant()));
    QVERIFY(!ArrayVuoto(QVariantList{17}));
    QVERIFY(ArrayVuoto(QVariantList{0}));
    QVERIFY(ArrayVuoto(QVariantList{QString()}));
    QVERIFY(ArrayVuoto(QVariantList{QVariant(QVariantList{0})}));
    QVERIFY(!ArrayVuoto(42));
}

// An Italian locale gives a comma decimal, a US one a point; ImpostaSeparatore reads the current
// default locale.
void TstHelpers::separatorFromLocale()
{
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    ImpostaSeparatore();
    QCOMPARE(modVesk().iSepDecimale, 44);
    QCOMPARE(modVesk().iSepAltro, 46);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    ImpostaSeparatore();
    QCOMPARE(modVesk().iSepDecimale, 46);
    // Restores the C default locale. modVesk keeps the US separators, which numberText overrides
    // per row anyway.
    QLocale::setDefault(QLocale::c());
}


// TestoNumero shows plain digits where it can and the E form only for very small or large values,
// with no digit grouping.
void TstHelpers::numberText_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("comma");
    QTest::addColumn<QString>("text");
    QTest::newRow("null") << QVariant() << false << "";
    QTest::newRow("integer") << QVariant(100.0) << false << "100";
    QTest::newRow("comma") << QVariant(1.5) << true << "1,5";
    // 0.1 + 0.2 is just above 0.3 in binary; the text drops that noise by limiting significant
    // digits.
    QTest::newRow("no binary noise") << QVariant(0.1 + 0.2) << false << "0.3";
    QTest::newRow("small stays plain") << QVariant(0.0001) << false << "0.0001";
    // 0.00001 switches to the exponent form while 0.0001 stays plain; unlike FormatoScientifico,
    // there are no fixed decimals.
    QTest::newRow("very small") << QVariant(0.00001) << true << "1E-05";
    QTest::newRow("very large") << QVariant(1.5e20) << true << "1,5E+20";
    QTest::newRow("no grouping") << QVariant(1234567.0) << true << "1234567";
    // Stored text is parsed and re-formatted: the trailing zero goes and the separator follows the
    // setting.
    QTest::newRow("stored text") << QVariant(QStringLiteral("2.50")) << true << "2,5";
    // Stored values that are no number show as missing, never verbatim.
    QTest::newRow("NaN text") << QVariant(QStringLiteral("NaN")) << false << "";
    QTest::newRow("inf text") << QVariant(QStringLiteral("inf")) << false << "";
    QTest::newRow("stray text") << QVariant(QStringLiteral("n.d.")) << false << "";
    // A negative value is taken as missing, so it shows as missing.
    QTest::newRow("negative") << QVariant(-1.0) << false << "";
    QTest::newRow("negative text") << QVariant(QStringLiteral("-5")) << false << "";
}

void TstHelpers::numberText()
{
    QFETCH(QVariant, value);
    QFETCH(bool, comma);
    QFETCH(QString, text);
    setComma(comma);
    // An empty expected text marks a value shown as missing; the round-trip check below skips
    // those rows.
    QCOMPARE(TestoNumero(value), text);
    // What is shown reads back as the same number.
    if (!text.isEmpty())
        QCOMPARE(NumeroDaTesto(text), NumeroDaTesto(value));
}

QTEST_GUILESS_MAIN(TstHelpers)
#include "tst_helpers.moc"
