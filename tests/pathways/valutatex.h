// Reads the TeX of a drawn equation (data/equazioni) as arithmetic, so that
// a test evaluates what MathJax typesets rather than a copy of the library's
// code: an edit to a picture is an edit to what the test computes.
//
// The reader knows the small TeX the pictures are written in and fails on
// anything else, naming it, so a construct it cannot read never passes
// unchecked:
//  - numbers, letters, Greek letters, \mathit{word} as one symbol; an index
//    _{...} and an upright superscript ^{\mathrm{...}} belong to the symbol
//    (D_{\mathrm{ws}}^{\mathrm{eff}} is "D_ws^eff"), any other superscript is
//    a power; "C(x)" on the left of "=" is one symbol;
//  - + - \times \cdot / and juxtaposition; \dfrac \frac \sqrt; ( ) [ ] { }
//    and \left...\right as grouping; \exp \ln \min and erf;
//  - \begin{cases} value & condition, condition \\ ... \end{cases}, the
//    conditions with < > \le \ge (exactly one row must hold);
//  - \begin{aligned} with & and \\, spacing (\, \; \quad ...), ignored;
//  - the \newcommand macros of macro.tex, expanded first.
// erf is the library's Erf (Abramowitz and Stegun 7.1.26), the function the
// equations name.
#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <stdexcept>

namespace vesk::test::tex {

// A fault in a TeX source or in its evaluation (an unbound symbol, no case
// holding), with what and where.
struct Errore : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Nodo;

// One drawn equation: the symbol it defines (empty for an expression alone,
// such as the right side of a legend's "u =") and its right side.
class Formula {
public:
    QString sinistra;
    // The symbols the right side reads (functions not included).
    QSet<QString> simboli() const;
    // The functions it applies ("erf", "exp", ...).
    QSet<QString> funzioni() const;
    // Its value, each symbol's value given by valore (which may throw).
    double valuta(const std::function<double(const QString &)> &valore) const;

    std::shared_ptr<const Nodo> destra;
};

class Lettore {
public:
    // The macros of macro.tex.
    explicit Lettore(const QString &macro);
    // An equation "symbol = expression", or an expression alone.
    Formula formula(const QString &tex) const;
    // The symbol a legend picture draws, as formula() names symbols; a
    // function's picture (\erf) gives the function's name.
    QString simbolo(const QString &tex) const;

private:
    struct Macro {
        int argomenti = 0;
        QStringList corpo;
    };
    QStringList espandi(const QString &tex) const;
    QHash<QString, Macro> m_macro;
};

} // namespace vesk::test::tex
