/*
 * Supplies the fixed list of table and column pairs that hold an item code. An entry's third field
 * is the wording for a refusal, left empty on the item's own records, and its fourth tells how
 * rows of two items can collide.
 */
#include "database/item_code_columns.h"

namespace database {

// Built on the first call and then shared, so callers get a reference that stays valid and need
// not copy it.
const std::vector<ItemCodeColumn>& itemCodeColumns()
{
    // Leaving out the fourth field and giving an empty list mean different things. Without it
    // keyedBy is null, and rows of two items can take the same code side by side. The empty list
    // of ICITEMP makes the item the whole key, so one row per item can exist. With Unit as further
    // key, items A and B clash in ICUNIT just where both have, say, a PCS row.
    static const std::vector<ItemCodeColumn> columns{
        {QStringLiteral("ICUNIT"), QStringLiteral("ItemID"), {}, QStringList{QStringLiteral("Unit")}},
        {QStringLiteral("ICITEML"), QStringLiteral("ItemID"), {}, QStringList{QStringLiteral("item")}},
        {QStringLiteral("ICITEMP"), QStringLiteral("ItemID"), {}, QStringList{}},
        {QStringLiteral("ICITEM"), QStringLiteral("EItemID"), QStringLiteral("items")},
        {QStringLiteral("ICPRIC"), QStringLiteral("ItemID"), QStringLiteral("item prices"), QStringList{QStringLiteral("PriceList")}},
        {QStringLiteral("icreord"), QStringLiteral("ItemID"), QStringLiteral("reorder levels"), QStringList{QStringLiteral("LocID")}},
        {QStringLiteral("ICINCNTQ"), QStringLiteral("TItemid"), QStringLiteral("incentives")},
        {QStringLiteral("ICINCNTQ"), QStringLiteral("SItemID"), QStringLiteral("incentives")},
        {QStringLiteral("ICRECD"), QStringLiteral("ItemID"), QStringLiteral("receipts")},
        {QStringLiteral("ICRETD"), QStringLiteral("ItemID"), QStringLiteral("returns")},
        {QStringLiteral("PSSALED"), QStringLiteral("ItemID"), QStringLiteral("sales")},
        {QStringLiteral("ICTRAND"), QStringLiteral("ItemID"), QStringLiteral("transfers")},
        {QStringLiteral("ICCNSD"), QStringLiteral("ItemID"), QStringLiteral("consumptions")},
        {QStringLiteral("ICNSGPD"), QStringLiteral("ItemID"), QStringLiteral("gate passes")},
        {QStringLiteral("POD"), QStringLiteral("ItemID"), QStringLiteral("purchase orders")},
        {QStringLiteral("REQD"), QStringLiteral("ItemID"), QStringLiteral("requisitions")},
        {QStringLiteral("ICBOMH"), QStringLiteral("ItemID"), QStringLiteral("bills of materials")},
        {QStringLiteral("ICBOMD"), QStringLiteral("ItemID"), QStringLiteral("bills of materials")},
        {QStringLiteral("ICASMD"), QStringLiteral("ItemID"), QStringLiteral("assemblies")},
        {QStringLiteral("PSOrdD"), QStringLiteral("ItemID"), QStringLiteral("sales orders")},
    };
    return columns;
}

}  // namespace database
