// Result of one formula of the exposure model.
//
// A formula either gives a finite number, or no number at all for one of two
// reasons that callers treat differently:
//  - Missing: an input it needs is Null (an empty database field). Callers
//    show an empty cell and count it 0 in a total, without a message.
//  - NotComputable: a divisor is zero (or the arithmetic would leave the
//    finite range). Callers report it with every cause (the tables of
//    inputs name the empty values and the zero divisors, reason() what they
//    cannot: run/resoconto.h), show an empty cell and keep it out of totals.
// A Result never holds infinity or NaN. A default Result is the number 0,
// which is what a pathway that did not run holds. A NotComputable result says
// why (cause()): a zero divisor, an overflow, or a value the formula cannot
// do without that is empty (its field is the reason).
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

namespace vesk {

// A number read from the database that may be Null.
using Num = std::optional<double>;

class Result {
public:
    enum class State : std::uint8_t { Value, Missing, NotComputable };
    enum class Cause : std::uint8_t { None, ZeroDivisor, Overflow, RequiredNull };

    constexpr Result() = default;

    // A finite value; infinity or NaN becomes NotComputable("overflow").
    static Result of(double v)
    {
        return std::isfinite(v) ? Result(v, State::Value, "") : overflow();
    }
    static constexpr Result overflow() { return Result(0.0, State::NotComputable, "overflow", Cause::Overflow); }
    // A required input is empty: field is its name (e.g. "KocKol").
    static constexpr Result requiredNull(const char *field)
    {
        return Result(0.0, State::NotComputable, field, Cause::RequiredNull);
    }
    static constexpr Result missing() { return Result(0.0, State::Missing, ""); }
    // reason: a static text naming the zero divisor, by its field name
    // (e.g. "PesoCorporeoAdulti", "DispVer"); never freed, never copied.
    static constexpr Result notComputable(const char *reason)
    {
        return Result(0.0, State::NotComputable, reason, Cause::ZeroDivisor);
    }
    // A Null input as a Result.
    static Result of(const Num &n) { return n ? of(*n) : missing(); }

    constexpr State state() const { return m_state; }
    constexpr bool hasValue() const { return m_state == State::Value; }
    constexpr bool isMissing() const { return m_state == State::Missing; }
    constexpr bool isNotComputable() const { return m_state == State::NotComputable; }
    explicit constexpr operator bool() const { return hasValue(); }

    // The number; 0 when there is none.
    constexpr double value() const { return m_value; }
    constexpr double valueOr(double fallback) const { return hasValue() ? m_value : fallback; }
    std::optional<double> toOptional() const
    {
        return hasValue() ? std::optional<double>(m_value) : std::nullopt;
    }
    // What made it NotComputable; "" otherwise.
    constexpr const char *reason() const { return m_reason; }
    constexpr Cause cause() const { return m_cause; }

    // Exact comparison, for tests and guards.
    friend constexpr bool operator==(const Result &a, const Result &b)
    {
        return a.m_state == b.m_state && (a.m_state != State::Value || a.m_value == b.m_value);
    }

private:
    constexpr Result(double v, State s, const char *r, Cause c = Cause::None)
        : m_value(v), m_reason(r), m_state(s), m_cause(c)
    {
    }
    double m_value = 0.0;
    const char *m_reason = "";
    State m_state = State::Value;
    Cause m_cause = Cause::None;
};

// A total over pathways or sources: Missing terms count 0, NotComputable terms
// are left out and counted so that the caller can report them. A total that
// leaves the finite range is NotComputable too ("overflow"): two huge finite
// terms never make a complete infinite total.
struct Sum {
    double value = 0.0;
    int missing = 0;
    int notComputable = 0;
    const char *firstReason = nullptr; // reason of the first NotComputable term

    void add(const Result &r)
    {
        switch (r.state()) {
        case Result::State::Value: {
            const double v = value + r.value();
            if (std::isfinite(v)) {
                value = v;
                break;
            }
            if (notComputable++ == 0)
                firstReason = "overflow";
            break;
        }
        case Result::State::Missing: ++missing; break;
        case Result::State::NotComputable:
            if (notComputable++ == 0)
                firstReason = r.reason();
            break;
        }
    }
    bool complete() const { return notComputable == 0; }
};

} // namespace vesk
