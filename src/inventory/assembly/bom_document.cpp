/*
 * Finds what is missing in a bill before it is stored, by line and as a whole; each check returns
 * the first problem or nothing.
 */
#include "inventory/assembly/bom_document.h"

namespace inventory::assembly {

std::optional<AssemblyRefusal> bomLineRefusal(const BomLine& line)
{
    if (line.itemId.isEmpty())
        return AssemblyRefusal{"Item Code code can not be blank."};
    if (line.unit.isEmpty())
        return AssemblyRefusal{"Unit can not be blank."};
    // Only zero is refused; a negative quantity is a by-product.
    if (line.qty.isZero())
        return AssemblyRefusal{"Quantity can not be blank."};
    return std::nullopt;
}

std::optional<AssemblyRefusal> bomDocumentRefusal(const BomDocument& bill)
{
    // An untouched masked box yields its mask, not an empty string.
    if (bill.itemId.isEmpty() || bill.itemId == kEmptyItemCode)
        return AssemblyRefusal{"BOM Header is empty.", platform::MessageIcon::Critical, "Save"};
    if (bill.lines.empty())
        return AssemblyRefusal{"Empty document can not be saved.", platform::MessageIcon::Critical, "Save"};
    return std::nullopt;
}

}  // namespace inventory::assembly
