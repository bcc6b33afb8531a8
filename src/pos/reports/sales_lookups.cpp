/*
 * Describes, without running them, the lookups behind the report screens' buttons. Each function
 * names a table, view or SELECT as the source and passes on the typed text as the initial key.
 * Only the customer lookup adds a filter with bound values.
 */
#include "pos/reports/sales_lookups.h"

namespace pos {

namespace {

finder::Lookup lookupOf(const QString& source, const QString& typed)
{
    finder::Lookup lookup;
    lookup.dataMember = source;
    lookup.initKeyValue = typed;
    return lookup;
}

}  // namespace

finder::Lookup anyLocationLookup(const QString& typed)
{
    return lookupOf(QStringLiteral("ICLOC"), typed);
}

finder::Lookup saleLocationLookup(const QString& typed)
{
    // The join to the sale headers leaves out locations without a sale, which anyLocationLookup
    // would still offer, and the grouping gives one row for each number and name.
    return lookupOf(QStringLiteral("SELECT h.LocID, l.LocName FROM PSSALEH h JOIN ICLOC l ON l.LocID = h.LocID"
                                   " GROUP BY h.LocID, l.LocName"),
                    typed);
}

finder::Lookup saleTypeLookup(const QString& typed)
{
    return lookupOf(QStringLiteral("SELECT TypeID, TypeDesc FROM PSSALEHV GROUP BY TypeID, TypeDesc ORDER BY TypeID"),
                    typed);
}

finder::Lookup saleCustomerLookup(const QString& fromType, const QString& toType, const QString& typed)
{
    // The lookup wraps its source before it filters, so the type range
    // reaches the sales through the customer's number and name: customers
    // of other types share the numbers.
    const QString customers = QStringLiteral("SELECT h.CustID, s.SubAccName FROM PSSALEHV h JOIN GLAMFSL s"
                                             " ON h.AccountID = s.AccountID AND h.CustID = s.SubAccID");
    finder::Lookup lookup = lookupOf(customers + QStringLiteral(" GROUP BY h.CustID, s.SubAccName"), typed);
    // The number and name are matched as a pair. If customer 12 is "North" under type CASH and
    // "South" under CRED, the range CASH to CASH keeps only 12 "North"; matching 12 alone would
    // keep both.
    lookup.filter = QStringLiteral("(CustID, SubAccName) IN (") + customers
                    + QStringLiteral(" WHERE h.TypeID BETWEEN ? AND ?)");
    // The values fill the two question marks in order, lower bound first.
    lookup.filterValues = {fromType, toType};
    return lookup;
}

finder::Lookup itemLookup(const QString& typed)
{
    return lookupOf(QStringLiteral("ICITEMV"), typed);
}

finder::Lookup unitLookup(const QString& typed)
{
    return lookupOf(QStringLiteral("Select Distinct Unit From ICUNIT"), typed);
}

}  // namespace pos
