#pragma once

#include "core/error.h"
#include "database/usage_check.h"
#include "inventory/setup/item.h"
#include "platform/db/row_writer.h"

#include <QString>

#include <optional>
#include <vector>

namespace db {
class Connection;
}

namespace inventory {

// A linked code that another item holds: shown with the stop icon, titled "Barcode".
class CodeNotUnique : public core::Error {
public:
    CodeNotUnique() : core::Error("Barcode is not unique.") {}
};

// How a save finds the item's row.
enum class ItemSave {
    Existing,        // "&Save": the row shown, added again when deleted meanwhile
    AddTypedSerial,  // "&Add" of a typed serial: refused when stored meanwhile
    AddNewSerial,    // "&Add" of a proposed serial: moves on when taken meanwhile
};

// The item tables ICITEM, ICUNIT, ICITEML and ICITEMP. Every save and
// delete runs in one transaction; failures throw core::Error.
class ItemStore {
public:
    explicit ItemStore(db::Connection& connection) : connection_(connection) {}

    std::optional<Item> load(const QString& itemId) const;

    // "Invalid Entry Correct It." for a code without all its parts or a
    // short serial, then the units' refusal; empty when the item may be saved.
    static QString saveMessage(const Item& item);
    // Saves the item with its units, linked codes (its own code without
    // dashes added when no item holds it) and picture; returns the item
    // code saved, which moves on for AddNewSerial when another workstation
    // took the serial first.
    QString save(const Item& item, const QString& user, ItemSave how);
    // Refused while documents or other masters name the item.
    void remove(const QString& itemId);

    // The serial the new-serial button offers for a family ("01-02-03").
    // Throws when the serials are no numbers or the next one is stored.
    QString newSerial(const QString& family) const;
    // The stock unit of the family's highest item, if any.
    std::optional<QString> familyStockUnit(const QString& family) const;
    // The description of an item, empty when there is none.
    QString description(const QString& itemId) const;
    // The name of code `code` of optional field 4 or 5; empty for 0 or none.
    QString optionName(int field, std::int64_t code) const;
    // The entries of the tax-class lists: the class id, a blank, its description.
    QStringList taxClassEntries() const;

    // Where an item may still be named; later subsystems add their tables.
    std::vector<database::Reference> references(const QString& itemId) const;

private:
    QString addRow(const Item& item, const db::Fields& fields, ItemSave how);
    void refuseCodesOfOthers(const QStringList& codes, const QString& itemId) const;
    void writeUnits(const Item& item, const QString& itemId);
    void writeCodes(const QStringList& codes, const QString& itemId, const db::Fields& stamps);
    void writePicture(const QString& file, const QString& itemId);

    db::Connection& connection_;
};

}  // namespace inventory
