/*
 * Turns the TeX of an equation into a tree of Nodo values and evaluates it. Lettore's constructor
 * collects the \newcommand macros, and formula() tokenizes the source, expands those macros,
 * unwraps an aligned environment and splits the tokens at the first "=" outside any bracket.
 * Analizzatore then parses the right side by recursive descent, from espressione through termine
 * and fattore down to primario, into shared immutable nodes. Formula::valuta walks that tree and
 * asks a caller's callback for each symbol's value, and simboli() and funzioni() walk the same
 * tree. Every fault throws Errore with the offending token.
 */
#include "tests/pathways/valutatex.h"

#include "model/groundwater.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vesk::test::tex {

// One comparison "a operatore b" of a cases row, with operatore kept exactly as written (e.g.
// "\le").
struct Condizione {
    QString operatore;
    std::shared_ptr<const Nodo> a, b;
};

// How many children a node has depends on tipo: two for Somma to Potenza, one for Opposto, one or
// more for Funzione (min and max take a list), and one value per row for Casi, with condizioni
// running parallel to figli.
struct Nodo {
    enum Tipo { Numero, Simbolo, Somma, Differenza, Prodotto, Quoziente, Potenza, Opposto, Funzione, Casi };
    Tipo tipo = Numero;
    double numero = 0;
    QString nome; // the symbol's or the function's
    std::vector<std::shared_ptr<const Nodo>> figli;
    std::vector<std::vector<Condizione>> condizioni; // Casi: one list per row
};

namespace {

using P = std::shared_ptr<const Nodo>;

// A leaf: a Numero carrying numero or a Simbolo carrying nome, with no children.
P foglia(Nodo::Tipo tipo, double numero = 0, const QString &nome = QString())
{
    auto n = std::make_shared<Nodo>();
    n->tipo = tipo;
    n->numero = numero;
    n->nome = nome;
    return n;
}

// An inner node; for Funzione, nome selects the function in valuta.
P nodo(Nodo::Tipo tipo, std::vector<P> figli, const QString &nome = QString())
{
    auto n = std::make_shared<Nodo>();
    n->tipo = tipo;
    n->nome = nome;
    n->figli = std::move(figli);
    return n;
}

// Names accepted after a backslash as Greek letters; the backslash is dropped, so \alpha becomes
// the symbol "alpha".
const QSet<QString> &greche()
{
    static const QSet<QString> g = {"alpha", "beta",  "gamma", "delta", "epsilon", "eta",   "theta", "lambda",
                                    "mu",    "nu",    "pi",    "rho",   "sigma",   "tau",   "phi",   "chi",
                                    "psi",   "omega", "Delta", "Theta", "Lambda",  "Sigma", "Phi",   "Omega"};
    return g;
}

// Spacing commands that espandi drops from its output, so they never reach the parser.
bool spaziatura(const QString &t)
{
    static const QSet<QString> s = {"\\,", "\\;", "\\:", "\\!", "\\ ", "\\quad", "\\qquad", "\\displaystyle"};
    return s.contains(t);
}

bool lettera(const QString &t) { return t.size() == 1 && t.at(0).isLetter(); }
// A digit, or a dot followed by more characters, starts a number token; "." alone is not a number.
bool numero(const QString &t) { return !t.isEmpty() && (t.at(0).isDigit() || (t.at(0) == u'.' && t.size() > 1)); }

QStringList tokenizza(const QString &s)
{
    QStringList out;
    for (qsizetype i = 0; i < s.size();) {
        const QChar c = s.at(i);
        if (c.isSpace()) {
            ++i;
        } else if (c == u'\\') {
            qsizetype j = i + 1;
            while (j < s.size() && s.at(j).isLetter())
                ++j;
            // A backslash followed by no letter takes exactly one more character; a backslash at
            // the very end stays alone as "\".
            if (j == i + 1)
                j = std::min(i + 2, s.size());
            out << s.mid(i, j - i);
            i = j;
        } else if (c == u'#' && i + 1 < s.size()) {
            out << s.mid(i, 2);
            i += 2;
        } else if (c.isDigit() || (c == u'.' && i + 1 < s.size() && s.at(i + 1).isDigit())) {
            qsizetype j = i;
            while (j < s.size() && (s.at(j).isDigit() || s.at(j) == u'.'))
                ++j;
            out << s.mid(i, j - i);
            i = j;
        } else {
            out << QString(c);
            ++i;
        }
    }
    return out;
}

// The tokens of the group that opens at `i` ("{"), without its braces; i
// is left after the closing brace.
QStringList gruppo(const QStringList &t, qsizetype &i)
{
    if (i >= t.size() || t.at(i) != u"{")
        throw Errore("a group { } expected");
    // livello counts open braces, and the brace that brings it back to zero ends the group:
    // "{a{b}c}d" with i at the first brace returns a { b } c and leaves i on d.
    int livello = 0;
    const qsizetype inizio = i + 1;
    for (; i < t.size(); ++i) {
        if (t.at(i) == u"{")
            ++livello;
        else if (t.at(i) == u"}" && --livello == 0)
            break;
    }
    if (i >= t.size())
        throw Errore("unbalanced braces");
    const QStringList dentro = t.mid(inizio, i - inizio);
    ++i;
    return dentro;
}

// Recursive-descent parser over one token list, with p the read position. Binding goes from
// loosest to tightest: + and - in espressione, then \times, \cdot, / and juxtaposition in termine,
// then unary signs and ^ in fattore, then primario. Every binary chain groups from the left.
class Analizzatore {
public:
    explicit Analizzatore(QStringList token) : t(std::move(token)) {}

    bool finito() const { return p >= t.size(); }
    // Past the end this returns an empty string, which no comparison in the parser matches, so
    // lookahead never reads out of range.
    QString guarda(int k = 0) const { return p + k < t.size() ? t.at(p + k) : QString(); }
    QString prendi()
    {
        if (finito())
            throw Errore("the source ends too early");
        return t.at(p++);
    }
    bool su(const char *tok) const { return guarda() == QLatin1String(tok); }
    void attendi(const char *tok)
    {
        if (!su(tok))
            throw Errore(
                QStringLiteral("\"%1\" expected, \"%2\" found").arg(QLatin1String(tok), guarda()).toStdString());
        ++p;
    }
    // The unread tokens, joined only so an error can show them.
    QString resto() const { return t.mid(p).join(QLatin1Char(' ')); }

    P espressione()
    {
        // Left-associative: a-b+c becomes Somma(Differenza(a,b),c).
        P n = termine();
        for (;;) {
            if (su("+")) {
                ++p;
                n = nodo(Nodo::Somma, {n, termine()});
            } else if (su("-")) {
                ++p;
                n = nodo(Nodo::Differenza, {n, termine()});
            } else {
                return n;
            }
        }
    }

    // A symbol: its base, an index and an upright superscript that names it.
    QString simbolo()
    {
        // The base is one letter, a Greek command or a \mathit/\mathrm word. After it come at most
        // one index and one upright superscript, in either order: x_1 gives "x_1", and an unbraced
        // index takes a single token.
        const QString b = prendi();
        QString nome;
        if (lettera(b))
            nome = b;
        else if (b.startsWith(u'\\') && greche().contains(b.mid(1)))
            nome = b.mid(1);
        else if (b == u"\\mathit" || b == u"\\mathrm")
            nome = parola(gruppo(t, p));
        else
            throw Errore(QStringLiteral("a symbol expected, \"%1\" found").arg(b).toStdString());
        bool indice = false, apice = false;
        for (;;) {
            if (su("_") && !indice) {
                ++p;
                nome += u'_' + (su("{") ? parola(gruppo(t, p)) : prendi());
                indice = true;
            } else if (su("^") && !apice && guarda(1) == u"{" && guarda(2) == u"\\mathrm") {
                ++p;
                QStringList g = gruppo(t, p);
                qsizetype i = 1;
                // Inside the superscript group, index 0 is \mathrm and index 1 its braced word;
                // anything after that word throws.
                const QString w = parola(gruppo(g, i));
                if (i != g.size())
                    throw Errore("an upright superscript holds one word");
                nome += u'^' + w;
                apice = true;
            } else {
                return nome;
            }
        }
    }

    // Comma-separated comparisons of one cases row; valuta treats them as all having to hold.
    std::vector<Condizione> condizioni()
    {
        std::vector<Condizione> c;
        for (;;) {
            Condizione k;
            k.a = espressione();
            // The operator is any token, checked against the list below, so "=" or "\ne" in a
            // condition throws.
            k.operatore = prendi();
            if (!QStringList{"<", ">", "\\le", "\\ge", "\\leq", "\\geq"}.contains(k.operatore))
                throw Errore(QStringLiteral("a comparison expected, \"%1\" found").arg(k.operatore).toStdString());
            k.b = espressione();
            c.push_back(k);
            if (!su(","))
                return c;
            ++p;
        }
    }

private:
    // Joins a group into one name, skipping braces and \mathrm/\mathit and dropping the backslash
    // of Greek letters: {\mathrm{ws}} gives "ws". Any other command throws.
    static QString parola(const QStringList &g)
    {
        QString w;
        for (const QString &x : g) {
            if (x == u"{" || x == u"}" || x == u"\\mathrm" || x == u"\\mathit")
                continue;
            if (x.startsWith(u'\\') && greche().contains(x.mid(1)))
                w += x.mid(1);
            else if (x.startsWith(u'\\'))
                throw Errore(QStringLiteral("\"%1\" in a name").arg(x).toStdString());
            else
                w += x;
        }
        return w;
    }

    // Decides implicit multiplication: a number, letter, bracket or one of these commands right
    // after a factor multiplies it ("2x" is 2 times x). A "-" is not in this list, so "a -b" stays
    // a subtraction.
    bool iniziaFattore() const
    {
        const QString x = guarda();
        if (x.isEmpty())
            return false;
        if (numero(x) || lettera(x) || x == u"(" || x == u"[" || x == u"{")
            return true;
        static const QSet<QString> comandi = {"\\dfrac", "\\frac", "\\sqrt", "\\left", "\\exp", "\\ln", "\\min",
                                              "\\max", "\\operatorname", "\\begin", "\\mathit", "\\mathrm"};
        return comandi.contains(x) || (x.startsWith(u'\\') && greche().contains(x.mid(1)));
    }

    P termine()
    {
        P n = fattore();
        for (;;) {
            if (su("\\times") || su("\\cdot")) {
                ++p;
                n = nodo(Nodo::Prodotto, {n, fattore()});
            } else if (su("/")) {
                ++p;
                n = nodo(Nodo::Quoziente, {n, fattore()});
            } else if (iniziaFattore()) {
                n = nodo(Nodo::Prodotto, {n, fattore()});
            } else {
                return n;
            }
        }
    }

    P fattore()
    {
        // A unary minus takes the whole following factor with its powers, so -x^2 is -(x^2).
        if (su("-")) {
            ++p;
            return nodo(Nodo::Opposto, {fattore()});
        }
        if (su("+")) {
            ++p;
            return fattore();
        }
        P n = primario();
        // Repeated powers group from the left: a^b^c is (a^b)^c.
        while (su("^")) {
            ++p;
            n = nodo(Nodo::Potenza, {n, argomento()});
        }
        return n;
    }

    // A braced group as an expression, or one token.
    P argomento()
    {
        if (su("{"))
            return espressioneDi(gruppo(t, p));
        // An unbraced exponent is a single number or letter, so x^2y reads as (x^2)·y.
        const QString x = prendi();
        if (numero(x))
            return foglia(Nodo::Numero, x.toDouble());
        if (lettera(x))
            return foglia(Nodo::Simbolo, 0, x);
        throw Errore(QStringLiteral("an argument expected, \"%1\" found").arg(x).toStdString());
    }

    // A group is parsed by its own parser, and tokens it leaves unread throw instead of being
    // lost.
    static P espressioneDi(const QStringList &g)
    {
        Analizzatore a(g);
        P n = a.espressione();
        if (!a.finito())
            throw Errore(QStringLiteral("unread: %1").arg(a.resto()).toStdString());
        return n;
    }

    // Only ( [ and \{ may follow \left; any other delimiter throws.
    static QString chiusura(const QString &apertura)
    {
        if (apertura == u"(")
            return QStringLiteral(")");
        if (apertura == u"[")
            return QStringLiteral("]");
        if (apertura == u"\\{")
            return QStringLiteral("\\}");
        throw Errore(QStringLiteral("delimiter \"%1\"").arg(apertura).toStdString());
    }

    // ( ), [ ] or \left...\right around one expression or, for \min, a list.
    std::vector<P> delimitato()
    {
        // With \left the delimiter is the next token, and \right must come before the matching
        // closer. A plain "{" groups too and closes on "}".
        QString chiude;
        bool left = false;
        if (su("\\left")) {
            ++p;
            left = true;
            chiude = chiusura(prendi());
        } else if (su("(") || su("[")) {
            chiude = chiusura(prendi());
        } else if (su("{")) {
            ++p;
            chiude = QStringLiteral("}");
        } else {
            throw Errore(QStringLiteral("a bracket expected, \"%1\" found").arg(guarda()).toStdString());
        }
        // The parser reads a comma list here for \min and \max; primario rejects any list longer
        // than one.
        std::vector<P> elenco{espressione()};
        while (su(",")) {
            ++p;
            elenco.push_back(espressione());
        }
        if (left)
            attendi("\\right");
        const QString c = prendi();
        if (c != chiude)
            throw Errore(QStringLiteral("\"%1\" closed by \"%2\"").arg(chiude, c).toStdString());
        return elenco;
    }

    P primario()
    {
        const QString x = guarda();
        if (numero(x)) {
            ++p;
            return foglia(Nodo::Numero, x.toDouble());
        }
        if (x == u"(" || x == u"[" || x == u"{" || x == u"\\left") {
            std::vector<P> e = delimitato();
            if (e.size() != 1)
                throw Errore("a list outside \\min");
            return e.front();
        }
        if (x == u"\\dfrac" || x == u"\\frac") {
            ++p;
            P a = espressioneDi(gruppo(t, p));
            P b = espressioneDi(gruppo(t, p));
            return nodo(Nodo::Quoziente, {a, b});
        }
        if (x == u"\\sqrt") {
            ++p;
            return nodo(Nodo::Funzione, {espressioneDi(gruppo(t, p))}, QStringLiteral("sqrt"));
        }
        // The argument is a single primario, so \ln x y is ln(x)·y, while \exp(x) and \exp{x} take
        // the bracket. Through \operatorname only exp, ln and erf pass.
        if (x == u"\\exp" || x == u"\\ln" || x == u"\\operatorname") {
            ++p;
            const QString f = x == u"\\operatorname" ? parola(gruppo(t, p)) : x.mid(1);
            if (!QStringList{"exp", "ln", "erf"}.contains(f))
                throw Errore(QStringLiteral("function \"%1\"").arg(f).toStdString());
            return nodo(Nodo::Funzione, {primario()}, f);
        }
        if (x == u"\\min" || x == u"\\max") {
            ++p;
            return nodo(Nodo::Funzione, delimitato(), x.mid(1));
        }
        // Each row is "value & conditions" and rows are separated by \\; \end must then close a
        // cases environment.
        if (x == u"\\begin") {
            ++p;
            if (parola(gruppo(t, p)) != u"cases")
                throw Errore("only cases may begin inside an expression");
            auto n = std::make_shared<Nodo>();
            n->tipo = Nodo::Casi;
            for (;;) {
                n->figli.push_back(espressione());
                attendi("&");
                n->condizioni.push_back(condizioni());
                if (su("\\\\")) {
                    ++p;
                    continue;
                }
                attendi("\\end");
                if (parola(gruppo(t, p)) != u"cases")
                    throw Errore("cases closed by another environment");
                return n;
            }
        }
        // Everything else must be a symbol, or simbolo throws.
        return foglia(Nodo::Simbolo, 0, simbolo());
    }

    QStringList t;
    qsizetype p = 0;
};

// Recursive, and it also visits the operands of cases conditions, so a symbol used only in a
// condition still counts.
void raccogli(const Nodo &n, QSet<QString> &simboli, QSet<QString> &funzioni)
{
    if (n.tipo == Nodo::Simbolo)
        simboli.insert(n.nome);
    if (n.tipo == Nodo::Funzione)
        funzioni.insert(n.nome);
    for (const P &f : n.figli)
        raccogli(*f, simboli, funzioni);
    for (const auto &riga : n.condizioni)
        for (const Condizione &c : riga) {
            raccogli(*c.a, simboli, funzioni);
            raccogli(*c.b, simboli, funzioni);
        }
}

// Recursive and uses plain double arithmetic: a zero denominator or ln of a negative value gives
// an infinity or NaN, not an error.
double valuta(const Nodo &n, const std::function<double(const QString &)> &v)
{
    auto f = [&](size_t i) { return valuta(*n.figli.at(i), v); };
    switch (n.tipo) {
    case Nodo::Numero: return n.numero;
    case Nodo::Simbolo: return v(n.nome);
    case Nodo::Somma: return f(0) + f(1);
    case Nodo::Differenza: return f(0) - f(1);
    case Nodo::Prodotto: return f(0) * f(1);
    case Nodo::Quoziente: return f(0) / f(1);
    case Nodo::Potenza: return std::pow(f(0), f(1));
    case Nodo::Opposto: return -f(0);
    case Nodo::Funzione:
        if (n.nome == u"exp")
            return std::exp(f(0));
        if (n.nome == u"ln")
            return std::log(f(0));
        if (n.nome == u"sqrt")
            return std::sqrt(f(0));
        if (n.nome == u"erf")
            return vesk::Erf(f(0));
        // The list holds at least one element, since delimitato always reads one expression.
        if (n.nome == u"min" || n.nome == u"max") {
            double r = f(0);
            for (size_t i = 1; i < n.figli.size(); ++i)
                r = n.nome == u"min" ? std::min(r, f(i)) : std::max(r, f(i));
            return r;
        }
        // A function name not handled above falls through to the throw below.
        break;
    case Nodo::Casi: {
        int valgono = 0;
        size_t scelta = 0;
        // Every row is tested, not only the first that holds, so rows whose conditions overlap
        // throw instead of being picked silently.
        for (size_t r = 0; r < n.condizioni.size(); ++r) {
            bool vale = true;
            for (const Condizione &c : n.condizioni.at(r)) {
                const double a = valuta(*c.a, v), b = valuta(*c.b, v);
                const QString &o = c.operatore;
                const bool minore = o == u"\\le" || o == u"\\leq";
                // Any operator other than <, > and \le/\leq is taken as >=, which covers \ge and
                // \geq, the only ones left that condizioni accepts.
                vale = vale && (o == u"<" ? a < b : o == u">" ? a > b : minore ? a <= b : a >= b);
            }
            if (vale) {
                ++valgono;
                scelta = r;
            }
        }
        if (valgono != 1)
            throw Errore(QStringLiteral("%1 rows of a cases hold, not one").arg(valgono).toStdString());
        // Only the chosen row's value is evaluated.
        return f(scelta);
    }
    }
    throw Errore(QStringLiteral("cannot evaluate \"%1\"").arg(n.nome).toStdString());
}

} // namespace

// Both sets come from one walk of destra, so destra must be set.
QSet<QString> Formula::simboli() const
{
    QSet<QString> s, f;
    raccogli(*destra, s, f);
    return s;
}

QSet<QString> Formula::funzioni() const
{
    QSet<QString> s, f;
    raccogli(*destra, s, f);
    return f;
}

double Formula::valuta(const std::function<double(const QString &)> &valore) const
{
    return tex::valuta(*destra, valore);
}

// Each line is cut at its first %, then the tokens are scanned for \newcommand{\name}[n]{body}.
// The optional [n] is read as exactly three tokens. Tokens outside a definition are skipped, and a
// later definition of the same name replaces an earlier one.
Lettore::Lettore(const QString &macro)
{
    QString senzaCommenti;
    for (const QString &riga : macro.split(QLatin1Char('\n'))) {
        const qsizetype c = riga.indexOf(QLatin1Char('%'));
        senzaCommenti += (c < 0 ? riga : riga.left(c)) + QLatin1Char('\n');
    }
    const QStringList t = tokenizza(senzaCommenti);
    for (qsizetype i = 0; i < t.size();) {
        if (t.at(i) != u"\\newcommand") {
            ++i;
            continue;
        }
        ++i;
        const QStringList nome = gruppo(t, i);
        if (nome.size() != 1)
            throw Errore("\\newcommand{\\name} expected");
        Macro m;
        if (i < t.size() && t.at(i) == u"[") {
            m.argomenti = t.value(i + 1).toInt();
            i += 3;
        }
        m.corpo = gruppo(t, i);
        m_macro.insert(nome.first(), m);
    }
}

// A macro's body is put back at the front of the input, so macros inside a body expand too. Each
// argument is a braced group or one token, and #n takes argument n; an argument the macro does not
// have becomes nothing.
QStringList Lettore::espandi(const QString &tex) const
{
    QStringList ingresso = tokenizza(tex), uscita;
    int passi = 0;
    while (!ingresso.isEmpty()) {
        const QString x = ingresso.takeFirst();
        const auto it = m_macro.constFind(x);
        if (it == m_macro.constEnd()) {
            if (!spaziatura(x))
                uscita << x;
            continue;
        }
        // Counts every expansion in one call and stops a self-referring macro at 10000.
        if (++passi > 10000)
            throw Errore("macros expand without end");
        QList<QStringList> argomenti;
        for (int a = 0; a < it->argomenti; ++a) {
            if (ingresso.isEmpty())
                throw Errore(QStringLiteral("%1 lacks an argument").arg(x).toStdString());
            if (ingresso.first() == u"{") {
                qsizetype i = 0;
                argomenti << gruppo(ingresso, i);
                ingresso = ingresso.mid(i);
            } else {
                argomenti << QStringList{ingresso.takeFirst()};
            }
        }
        QStringList corpo;
        for (const QString &c : it->corpo)
            if (c.size() == 2 && c.at(0) == u'#')
                corpo << argomenti.value(c.at(1).digitValue() - 1);
            else
                corpo << c;
        ingresso = corpo + ingresso;
    }
    return uscita;
}

Formula Lettore::formula(const QString &tex) const
{
    QStringList t = espandi(tex);
    // An aligned picture is one expression broken over lines.
    auto ambiente = [&t](qsizetype i) {
        qsizetype j = i + 1;
        return i >= 0 && i < t.size() && (t.at(i) == u"\\begin" || t.at(i) == u"\\end")
                   ? gruppo(t, j).join(QString())
                   : QString();
    };
    if (ambiente(0) == u"aligned") {
        const qsizetype fine = t.lastIndexOf(QStringLiteral("\\end"));
        qsizetype dopo = fine + 1;
        if (ambiente(fine) != u"aligned" || (gruppo(t, dopo), dopo != t.size()))
            throw Errore("aligned not closed at the end");
        t = t.mid(0, fine);
        qsizetype inizio = 1;
        gruppo(t, inizio);
        t = t.mid(inizio);
        int casi = 0;
        QStringList pulito;
        for (qsizetype i = 0; i < t.size(); ++i) {
            if (ambiente(i) == u"cases")
                casi += t.at(i) == u"\\begin" ? 1 : -1;
            if (casi == 0 && (t.at(i) == u"&" || t.at(i) == u"\\\\"))
                continue;
            pulito << t.at(i);
        }
        t = pulito;
    }
    // The first "=" outside every bracket parts the symbol from its value.
    int livello = 0;
    qsizetype uguale = -1;
    // Brackets and environments raise the level. The token after \left or \right is skipped so
    // that it is not counted again.
    for (qsizetype i = 0; i < t.size() && uguale < 0; ++i) {
        const QString &x = t.at(i);
        if (x == u"{" || x == u"(" || x == u"[" || x == u"\\begin")
            ++livello;
        else if (x == u"}" || x == u")" || x == u"]" || x == u"\\end")
            --livello;
        else if (x == u"\\left" || x == u"\\right")
            ++i; // its delimiter is no bracket of its own
        else if (x == u"=" && livello == 0)
            uguale = i;
    }
    Formula f;
    // With no "=" uguale stays -1, sinistra stays empty and the whole token list becomes the right
    // side.
    if (uguale >= 0)
        f.sinistra = simbolo(t.mid(0, uguale).join(QLatin1Char(' ')));
    Analizzatore a(t.mid(uguale + 1));
    f.destra = a.espressione();
    if (!a.finito())
        throw Errore(QStringLiteral("unread: %1").arg(a.resto()).toStdString());
    return f;
}

QString Lettore::simbolo(const QString &tex) const
{
    const QStringList t = espandi(tex);
    // \operatorname{word} alone returns the word, which is how a function's picture gives its
    // name.
    if (t.size() >= 2 && t.at(0) == u"\\operatorname") {
        qsizetype i = 1;
        const QStringList g = gruppo(t, i);
        if (i == t.size())
            return g.join(QString());
    }
    Analizzatore a(t);
    QString nome = a.simbolo();
    // C(x): a symbol with its argument, as the legends write it.
    if (a.su("(") && a.guarda(2) == u")" && lettera(a.guarda(1))) {
        nome += u'(' + a.guarda(1) + u')';
        a.prendi(), a.prendi(), a.prendi();
    }
    if (!a.finito())
        throw Errore(QStringLiteral("more than a symbol: %1").arg(tex).toStdString());
    return nome;
}

} // namespace vesk::test::tex
