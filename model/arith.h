// Arithmetic on Result for the formula sources (not part of the public API).
// A term without a number passes through: NotComputable wins over Missing, a
// zero divisor (or overflow) over an empty required value, the left operand
// over the right. The empty values and the zero divisors behind a result are
// named from the table of inputs (doses.h), whichever the arithmetic met
// first; the result names the divisor it met, so that one the table cannot
// name (made of several values) is never hidden. A division by zero becomes
// NotComputable(reason), whatever the dividend.
#pragma once

#include "model/result.h"

#include <cmath>

namespace vesk::arith {

inline Result R(double v) { return Result::of(v); }
inline Result R(const Num &n) { return Result::of(n); }

// How badly a term lacks its number: 0 it has one, 1 Missing, 2 an empty
// required value, 3 a zero divisor or an overflow.
inline int gravita(const Result &r)
{
    if (r.isMissing()) return 1;
    if (!r.isNotComputable()) return 0;
    return r.cause() == Result::Cause::RequiredNull ? 2 : 3;
}

inline Result worse(const Result &a, const Result &b) { return gravita(b) > gravita(a) ? b : a; }

inline Result operator+(const Result &a, const Result &b)
{
    return a && b ? R(a.value() + b.value()) : worse(a, b);
}
inline Result operator-(const Result &a, const Result &b)
{
    return a && b ? R(a.value() - b.value()) : worse(a, b);
}
inline Result operator*(const Result &a, const Result &b)
{
    return a && b ? R(a.value() * b.value()) : worse(a, b);
}
inline Result operator+(const Result &a, double b) { return a + R(b); }
inline Result operator+(double a, const Result &b) { return R(a) + b; }
inline Result operator-(const Result &a, double b) { return a - R(b); }
inline Result operator-(double a, const Result &b) { return R(a) - b; }
inline Result operator*(const Result &a, double b) { return a * R(b); }
inline Result operator*(double a, const Result &b) { return R(a) * b; }

inline Result div(const Result &a, const Result &b, const char *reason)
{
    if (b && b.value() == 0.0)
        return worse(a, Result::notComputable(reason));
    if (!a || !b) return worse(a, b);
    return R(a.value() / b.value());
}
inline Result div(const Result &a, double b, const char *reason) { return div(a, R(b), reason); }
inline Result div(double a, const Result &b, const char *reason) { return div(R(a), b, reason); }
inline Result div(double a, double b, const char *reason) { return div(R(a), R(b), reason); }

inline Result sqrtOf(const Result &a, const char *reason)
{
    if (!a) return a;
    if (a.value() < 0.0) return Result::notComputable(reason);
    return R(std::sqrt(a.value()));
}
inline Result expOf(const Result &a) { return a ? R(std::exp(a.value())) : a; }
inline Result powOf(double base, double exponent, const char *reason)
{
    const double v = std::pow(base, exponent);
    return std::isfinite(v) ? R(v) : Result::notComputable(reason);
}

// Guard "x > 0": fails for Null.
inline bool positive(const Num &n) { return n && *n > 0.0; }

} // namespace vesk::arith
