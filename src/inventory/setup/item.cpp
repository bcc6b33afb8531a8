/*
 * Composes an item's full code and family from its separately typed parts and strips dashes for
 * the linked code.
 */
#include "inventory/setup/item.h"

#include "core/item_code.h"

namespace inventory {

QString Item::itemId() const
{
    return core::ItemCode(segmentOne, segmentTwo, segmentThree, serial).text();
}

QString Item::family() const
{
    return core::ItemCode(segmentOne, segmentTwo, segmentThree).joined(3);
}

QString ownCode(const QString& itemId)
{
    return QString(itemId).remove('-');
}

}  // namespace inventory
