// Arithmetic on Result for the formula sources (not part of the public API).
// A term without a number passes through: NotComputable wins over Missing,
// the left operand over the right. A division by zero becomes
// NotComputable(reason).
#pragma once

#include "model/result.h"

#include <cmath>

namespace vesk::arith {

inline Result R(double v) { return Result::of(v); }
inline Result R(const Num &n) { return Result::of(n); }

inline Result worse(const Result &a, const Result &b)
{
    if (a.isNotComputable()) return a;
    if (b.isNotComputable()) return b;
    return a.hasValue() ? b : a;
}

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
    if (!a || !b) return worse(a, b);
    if (b.value() == 0.0) return Result::notComputable(reason);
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
