/*
 * Fills in the lookup descriptions shared by the ageing and ledger dialogs, which then run them
 * through lookUpInto().
 */
#include "gl/reports/ledger_lookups.h"

namespace gl {

finder::Lookup accountLookup(const QString& filter, const QString& typed, QWidget* owner)
{
    finder::Lookup lookup;
    lookup.caption = QStringLiteral("Chart of Account");
    lookup.dataMember = QStringLiteral("GLAMF");
    lookup.filter = filter;
    lookup.initKeyValue = typed;
    lookup.owner = owner;
    return lookup;
}

finder::Lookup subLedgerLookup(const QString& condition, std::vector<db::Value> values, const QString& typed,
                               QWidget* owner)
{
    finder::Lookup lookup;
    lookup.caption = QStringLiteral("Sub Ledgers");
    lookup.dataMember = QStringLiteral("GLAMFSL");
    lookup.filter = condition;
    // One value is needed for each question mark in the condition, in the same order. The search
    // and the result both use field 1, so the number looked for is the number returned.
    lookup.filterValues = std::move(values);
    lookup.initKey = 1;
    lookup.initKeyValue = typed;
    lookup.returnField = 1;
    lookup.owner = owner;
    return lookup;
}

}  // namespace gl
