/*
 * Numbers fields in the order they are first met; bind runs add over a parsed tree so that its
 * field nodes carry their row slots.
 */
#include "report/engine/field_catalog.h"

#include "report/formula/node.h"

namespace report {

int FieldCatalog::add(const QString& field)
{
    const QString key = field.toLower();
    const auto it = slots_.constFind(key);
    if (it != slots_.cend())
        return *it;
    // Taken before the append, so the first field gets 0; later spellings share its slot.
    const int slot = int(fields_.size());
    fields_ << field;
    slots_.insert(key, slot);
    return slot;
}

int FieldCatalog::slotOf(const QString& field) const
{
    return slots_.value(field.toLower(), -1);
}

void FieldCatalog::bind(Node& root)
{
    forEachNode(root, [this](Node& n) {
        if (n.kind == Node::Kind::Field)
            n.slot = add(n.name);
    });
}

}  // namespace report
