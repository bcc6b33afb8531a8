/*
 * Passes a document's questions to the ItemCost engine, adding the ledger kind fixed at
 * construction. Location and document numbers are narrowed to int on the way, so they must fit 32
 * bits.
 */
#include "costing/document_costing.h"

namespace costing {

core::Decimal EngineCosting::itemStock(const QString& code, std::int64_t locId, const QDate& date, std::int64_t docNo,
                                       bool serial)
{
    return engine_.ItemStock(code, int(locId), date, ledgerType_, int(docNo), serial);
}

core::Decimal EngineCosting::cost(const QDate& date, const QString& itemId, std::int64_t locId, std::int64_t docNo)
{
    return engine_.Cost(date, itemId, int(locId), ledgerType_, int(docNo));
}

// An implementation without a batch read inherits this empty answer, which sends callers to
// itemStock and cost.
std::vector<ItemCost::IssueFigures> DocumentCosting::figures(const QDate&, const QStringList&, std::int64_t,
                                                             std::int64_t)
{
    return {};
}

std::vector<ItemCost::IssueFigures> EngineCosting::figures(const QDate& date, const QStringList& itemIds,
                                                           std::int64_t locId, std::int64_t docNo)
{
    return engine_.ItemFigures(date, itemIds, int(locId), ledgerType_, int(docNo));
}

}  // namespace costing
