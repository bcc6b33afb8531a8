/*
 * Reads numbers out of typed texts and works out a net amount from them. read scans the text by
 * hand and passes only the accepted prefix to Decimal::parse; leadingAmount and wholeAmount differ
 * just in whether leftover text is tolerated. The text form of baseAmount hands its five figures
 * to the decimal form, which turns a core::Error into nullopt.
 */
#include "database/base_amount.h"

#include "core/error.h"

namespace database {

namespace {

// The number the text begins with, and whether it is the whole text.
struct Reading {
    std::optional<core::Decimal> value;
    bool whole = false;
};

Reading read(const QString& text)
{
    QString compact = text;
    // Blanks inside the number go too, so "1 000" reads as 1000.
    compact.remove(' ');
    qsizetype at = 0;
    const auto digits = [&] {
        const qsizetype from = at;
        while (at < compact.size() && compact[at].isDigit())
            ++at;
        return at > from;
    };
    if (at < compact.size() && (compact[at] == '+' || compact[at] == '-'))
        ++at;
    bool any = digits();
    if (at < compact.size() && compact[at] == '.') {
        ++at;
        // digits() stands first because it also moves `at`; after `any ||` it would be skipped and
        // the 5 of "1.5" left over.
        any = digits() || any;
    }
    if (!any)
        return {core::Decimal(0), false};
    qsizetype end = at;
    if (at < compact.size() && (compact[at] == 'e' || compact[at] == 'E')) {
        ++at;
        if (at < compact.size() && (compact[at] == '+' || compact[at] == '-'))
            ++at;
        // Without digits after the "e", `end` stays before it: "12e" is 12 and not whole, "12e3"
        // is whole.
        if (digits())
            end = at;
    }
    return {core::Decimal::parse(compact.left(end)), end == compact.size()};
}

}  // namespace

std::optional<core::Decimal> leadingAmount(const QString& text)
{
    return read(text).value;
}

std::optional<core::Decimal> wholeAmount(const QString& text)
{
    const Reading reading = read(text);
    return reading.whole ? reading.value : std::nullopt;
}

std::optional<core::Decimal> baseAmount(const QString& price, const QString& distributor, const QString& market,
                                        const QString& trade, const QString& discount)
{
    const auto figures = {leadingAmount(price), leadingAmount(distributor), leadingAmount(market),
                          leadingAmount(trade), leadingAmount(discount)};
    for (const auto& figure : figures)
        if (!figure)
            return std::nullopt;
    const auto* f = figures.begin();
    return baseAmount(*f[0], *f[1], *f[2], *f[3], *f[4]);
}

std::optional<core::Decimal> baseAmount(core::Decimal price, core::Decimal distributor, core::Decimal market,
                                        core::Decimal trade, core::Decimal discount)
{
    try {
        const core::Decimal net = price - distributor - market - trade;
        // 200 less 10, 20 and 30 is 140; with a discount of 10 that makes 140 * 90 / 100 = 126.00.
        return core::Decimal::quotient({net, core::Decimal(100) - discount}, {core::Decimal(100)}, 2,
                                       core::Decimal::Rounding::HalfToEven);
    } catch (const core::Error&) {
        return std::nullopt;
    }
}

}  // namespace database
