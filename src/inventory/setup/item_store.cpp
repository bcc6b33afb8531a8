/*
 * Reads, writes and deletes an item across its four tables, and answers the small lookups needed
 * while an item is entered. A save checks the item, refuses linked codes held elsewhere, writes
 * the ICITEM row, and then replaces the units and linked codes under the code that row really got.
 * Work on several tables shares one transaction, and an exception on the way leaves before the
 * commit. Proposed serials are not reserved; a clash with another workstation is settled when the
 * row is inserted.
 */
#include "inventory/setup/item_store.h"

#include "core/item_code.h"
#include "core/leading_number.h"
#include "database/document_number.h"
#include "database/item_code_columns.h"
#include "database/row_stamps.h"
#include "inventory/setup/item_serial.h"
#include "inventory/setup/item_units.h"
#include "platform/db/error.h"
#include "platform/db/query.h"
#include "platform/db/row_writer.h"
#include "platform/db/transaction.h"

#include <QFile>

namespace inventory {

namespace {

const database::StampColumns kItemStamps{"SysDate", "dbid", "audituser", "audittime"};
const QString kItemColumns = QStringLiteral(
    "ItemID, Descp, seg1id, seg2id, seg3id, crdate, barcode, Comm1, Comm2, Comm3, opt4, opt5,"
    " Stax, Stax1, Stax2, Stax3, Stax4, stockunit, Picture, inactive, EItemID");
const char* const kTaxColumns[] = {"Stax", "Stax1", "Stax2", "Stax3", "Stax4"};
const char* const kCommentColumns[] = {"Comm1", "Comm2", "Comm3"};
// The serial part of an item code has four digits, so a larger number would not fit.
constexpr int kLastSerial = 9999;

db::Value taxClass(const QString& entry)
{
    // The list entries read as class id, blank, description, and just the first character is
    // stored: "A Standard" is saved as "A". An empty choice is stored as null.
    return entry.isEmpty() ? db::Value() : db::Value(entry.left(1));
}

db::Fields itemFields(const Item& item)
{
    db::Fields fields{
        {"Descp", item.description},
        {"seg1id", item.segmentOne},
        {"seg2id", core::ItemCode(item.segmentOne, item.segmentTwo, item.segmentThree).joined(2)},
        {"seg3id", item.family()},
        {"crdate", item.created},
        {"barcode", item.serialNumber},
    };
    for (int i = 0; i < 3; ++i)
        fields.emplace_back(kCommentColumns[i], item.comments[i]);
    fields.emplace_back("opt4", core::leadingNumber(item.optionFour));
    fields.emplace_back("opt5", core::leadingNumber(item.optionFive));
    for (int i = 0; i < 5; ++i)
        fields.emplace_back(kTaxColumns[i], taxClass(item.taxClasses[i]));
    fields.emplace_back("stockunit", item.stockUnit);
    fields.emplace_back("Picture", item.pictureFile);
    fields.emplace_back("inactive", item.inactive ? 1 : 0);
    fields.emplace_back("EItemID", item.emptyItemId);
    return fields;
}

// Collects the first selected column of each row; the SQL must have exactly one placeholder, which
// receives the item code.
QStringList column(db::Connection& connection, const QString& sql, const QString& itemId)
{
    db::Query query(connection, sql);
    query.exec({itemId});
    QStringList values;
    while (query.next())
        values << query.text(query.columnName(0));
    return values;
}

}  // namespace

std::optional<Item> ItemStore::load(const QString& itemId) const
{
    db::Query row(connection_, "SELECT " + kItemColumns + " FROM ICITEM WHERE ItemID = ?");
    row.exec({itemId});
    if (!row.next())
        return std::nullopt;
    const core::ItemCode code(row.text("ItemID"));
    Item item;
    item.segmentOne = row.text("seg1id");
    // The column holds the joined segments, so the last two characters are the segment itself:
    // "01-02-03" in seg3id gives "03". This relies on two-character segments.
    item.segmentTwo = row.text("seg2id").right(2);
    item.segmentThree = row.text("seg3id").right(2);
    item.serial = code.serial();
    item.description = row.text("Descp");
    item.created = row.date("crdate");
    item.serialNumber = row.text("barcode").trimmed();
    for (int i = 0; i < 3; ++i)
        item.comments[i] = row.text(kCommentColumns[i]).trimmed();
    // Null is kept apart from 0: a null column shows as an empty box, a stored 0 as "0".
    item.optionFour = row.isNull("opt4") ? QString() : QString::number(row.integer("opt4"));
    item.optionFive = row.isNull("opt5") ? QString() : QString::number(row.integer("opt5"));
    for (int i = 0; i < 5; ++i)
        item.taxClasses[i] = row.text(kTaxColumns[i]);
    item.stockUnit = row.text("stockunit").trimmed();
    item.pictureFile = row.text("Picture");
    item.inactive = row.integer("inactive") != 0;
    item.emptyItemId = row.text("EItemID");

    // Sorted by factor, so units smaller than or equal to the stock unit come first; the unit name
    // settles ties.
    db::Query units(connection_, "SELECT Unit, Conver FROM ICUNIT WHERE ItemID = ? ORDER BY Conver, Unit");
    units.exec({itemId});
    while (units.next())
        item.units.push_back({units.text("Unit"), units.decimal("Conver").toPlainString()});
    item.codes = column(connection_, "SELECT item FROM ICITEML WHERE ItemID = ? ORDER BY item", itemId);
    return item;
}

QString ItemStore::saveMessage(const Item& item)
{
    // The serial must have at least four characters after trimming: "001" is refused, "0001"
    // passes. Shorter serials would break the fixed positions that newSerial() reads.
    if (item.segmentOne.isEmpty() || item.segmentTwo.isEmpty() || item.segmentThree.isEmpty()
        || item.serial.trimmed().size() < 4)
        return QStringLiteral("Invalid Entry Correct It.");
    return unitsMessage(item.units, item.stockUnit);
}

QString ItemStore::save(const Item& item, const QString& user, ItemSave how)
{
    // Checked again here, whatever the caller did before, because writeUnits() relies on the
    // factors having passed.
    if (const QString message = saveMessage(item); !message.isEmpty())
        throw core::Error(message);
    db::Transaction transaction(connection_);
    refuseCodesOfOthers(item.codes, item.itemId());
    // Taken once, so that the item row and its linked codes carry the same stamp values.
    const db::Fields stamps = database::stamped(connection_, {}, kItemStamps, user);
    db::Fields fields = itemFields(item);
    fields.insert(fields.end(), stamps.begin(), stamps.end());
    // Starts as the code on the screen; addRow() may return another one. The units, codes and
    // picture must be written under this variable, not under item.itemId(), or they would belong
    // to a different item.
    QString itemId = item.itemId();
    if (how == ItemSave::Existing)
        db::RowWriter(connection_, "ICITEM").upsert(fields, {{"ItemID", itemId}});
    else
        itemId = addRow(item, fields, how);
    writeUnits(item, itemId);
    writeCodes(item.codes, itemId, stamps);
    if (!item.pictureFile.isEmpty())
        writePicture(item.pictureFile, itemId);
    transaction.commit();
    return itemId;
}

QString ItemStore::addRow(const Item& item, const db::Fields& fields, ItemSave how)
{
    // Puts the key in front of the shared fields. Both ways of adding use it, so a new column
    // needs to be added in itemFields() alone.
    const auto insert = [&](const QString& itemId) {
        db::Fields row{{"ItemID", itemId}};
        row.insert(row.end(), fields.begin(), fields.end());
        db::RowWriter(connection_, "ICITEM").insert(row);
    };
    // The insert itself is the test for a taken serial. A lookup beforehand would leave a gap in
    // which another workstation could store the same code.
    if (how == ItemSave::AddTypedSerial) {
        try {
            insert(item.itemId());
        } catch (const db::DatabaseError& error) {
            if (!error.isUniqueViolation())
                throw;
            throw core::Error(QString("The item %1 has been stored meanwhile.").arg(item.itemId()));
        }
        return item.itemId();
    }
    const QString family = item.family();
    // Numbers are counted within one family: rows whose seg3id matches, with the number at the end
    // of ItemID.
    const database::NumberScope scope{"ICITEM", "ItemID", {{"seg3id", family}}, {}, 4};
    const std::int64_t serial = database::insertWithNextNumber(
        connection_, scope,
        [&](std::int64_t number) {
            // Without this stop, 10000 would give a five-digit serial, since rightJustified pads
            // but does not cut.
            if (number > kLastSerial)
                throw core::Error(QString("No serial after %1-%2 is free.").arg(family).arg(kLastSerial));
            insert(family + "-" + QString::number(number).rightJustified(4, '0'));
        },
        core::leadingNumber(item.serial));
    // Must build the code exactly as the insert above did, because the caller writes the dependent
    // rows under it.
    return family + "-" + QString::number(serial).rightJustified(4, '0');
}

void ItemStore::refuseCodesOfOthers(const QStringList& codes, const QString& itemId) const
{
    // Codes already held by this same item are left out of the search, so saving an item again
    // with its old codes is accepted.
    db::Query holder(connection_, "SELECT ItemID FROM ICITEML WHERE item = ? AND ItemID <> ?");
    for (const QString& code : codes) {
        holder.exec({code, itemId});
        if (holder.next())
            throw CodeNotUnique();
    }
}

void ItemStore::writeUnits(const Item& item, const QString& itemId)
{
    // The unit rows are replaced as a whole, so units removed on the screen disappear and no
    // row-by-row comparison is needed.
    db::execute(connection_, "DELETE FROM ICUNIT WHERE ItemID = ?", {itemId});
    const db::Fields stamp = database::stamped(connection_, {}, {"SysDate", {}});
    db::RowWriter writer(connection_, "ICUNIT");
    for (const ItemUnit& unit : item.units) {
        // The optional holds a value here because saveMessage() has refused any item with a factor
        // that unitFactor() rejects.
        db::Fields row{{"ItemID", itemId}, {"Unit", unit.unit}, {"Conver", *unitFactor(unit.factor)}};
        row.insert(row.end(), stamp.begin(), stamp.end());
        writer.insert(row);
    }
}

void ItemStore::writeCodes(const QStringList& codes, const QString& itemId, const db::Fields& stamps)
{
    // Has to come before the lookup of the own code below; otherwise this item's earlier row would
    // count as a holder, and the own code would be dropped.
    db::execute(connection_, "DELETE FROM ICITEML WHERE ItemID = ?", {itemId});
    QStringList written = codes;
    // The own code without dashes, unless some item holds it already.
    const QString own = ownCode(itemId);
    if (!written.contains(own, Qt::CaseInsensitive)
        && db::scalar(connection_, "SELECT ItemID FROM ICITEML WHERE item = ?", {own}).isNull())
        written << own;
    db::RowWriter writer(connection_, "ICITEML");
    try {
        for (const QString& code : written) {
            db::Fields row{{"ItemID", itemId}, {"item", code}};
            row.insert(row.end(), stamps.begin(), stamps.end());
            writer.insert(row);
        }
    } catch (const db::DatabaseError& error) {
        // Another workstation stored the code since the check.
        if (error.isUniqueViolation())
            throw CodeNotUnique();
        throw;
    }
}

void ItemStore::writePicture(const QString& file, const QString& itemId)
{
    // A file that cannot be read throws before save() commits, so the item's other changes are not
    // kept either. The contents are read into memory whole.
    QFile picture(file);
    if (!picture.open(QIODevice::ReadOnly))
        throw core::Error(QString("The picture file %1 can not be read.").arg(file));
    db::RowWriter(connection_, "ICITEMP").upsert({{"ItemPicture", picture.readAll()}}, {{"ItemID", itemId}});
}

void ItemStore::remove(const QString& itemId)
{
    db::Transaction transaction(connection_);
    // The check runs inside the transaction and before the first delete, so a refusal leaves the
    // item's rows as they were.
    database::refuseWhenInUse(connection_, QString("The item %1").arg(itemId), references(itemId));
    // The item row goes last, after the rows that depend on it. A table name cannot be bound as a
    // parameter, so it is put into the text from this fixed list.
    for (const char* table : {"ICUNIT", "ICITEML", "ICITEMP", "ICITEM"})
        db::execute(connection_, QString("DELETE FROM %1 WHERE ItemID = ?").arg(table), {itemId});
    transaction.commit();
}

std::vector<database::Reference> ItemStore::references(const QString& itemId) const
{
    // The item code change rewrites the same columns.
    std::vector<database::Reference> uses;
    for (const database::ItemCodeColumn& column : database::itemCodeColumns()) {
        // A column with no wording for the message is passed over and does not block a delete.
        if (!column.what.isEmpty())
            uses.push_back({column.table, column.column + " = ?", {itemId}, column.what});
    }
    return uses;
}

QString ItemStore::newSerial(const QString& family) const
{
    // In "01-02-03-0041" the serial starts at position 10. The maximum is taken on text, which
    // agrees with numeric order as long as serials are padded to four digits. A family without
    // items gives null, and so "0001".
    const QVariant highest =
        db::scalar(connection_, "SELECT MAX(SUBSTR(ItemID, 10, 4)) FROM ICITEM WHERE seg3id = ?", {family});
    const auto serial = serialAfter(highest.isNull() ? std::nullopt : std::optional<QString>(highest.toString()));
    if (!serial)
        throw core::Error(QString("The serials of %1 are not numbers: no new serial can be given.").arg(family));
    const QString itemId = family + "-" + *serial;
    // Matters after "9999", where the next serial wraps round to "0000" and may belong to an
    // existing item.
    if (!db::scalar(connection_, "SELECT ItemID FROM ICITEM WHERE ItemID = ?", {itemId}).isNull())
        throw core::Error(QString("The next serial, %1, is stored already: no new serial can be given.").arg(itemId));
    return *serial;
}

std::optional<QString> ItemStore::familyStockUnit(const QString& family) const
{
    // Sorting by item code in descending order puts the highest serial of the family first. No row
    // gives nullopt, which differs from an item whose stock unit is blank.
    db::Query query(connection_, "SELECT stockunit FROM ICITEM WHERE seg3id = ? ORDER BY ItemID DESC LIMIT 1");
    query.exec({family});
    if (!query.next())
        return std::nullopt;
    return query.text("stockunit");
}

QString ItemStore::description(const QString& itemId) const
{
    return db::scalar(connection_, "SELECT Descp FROM ICITEM WHERE ItemID = ?", {itemId}).toString();
}

QString ItemStore::optionName(int field, std::int64_t code) const
{
    // 0 stands for no code, so the database is not asked. For other codes, a missing row ends as
    // an empty string through the null value.
    if (code == 0)
        return {};
    const QString table = field == 4 ? QStringLiteral("ICOPT4") : QStringLiteral("ICOPT5");
    return db::scalar(connection_, QString("SELECT OptDesc FROM %1 WHERE OptID = ?").arg(table), {code}).toString();
}

QStringList ItemStore::taxClassEntries() const
{
    db::Query rows(connection_, "SELECT ClassID, classdesc FROM TXSALE ORDER BY ClassID");
    rows.exec();
    QStringList entries;
    // A class without a description is listed by its id alone, with no trailing blank.
    while (rows.next())
        entries << (rows.isNull("classdesc") ? rows.text("ClassID")
                                             : rows.text("ClassID") + " " + rows.text("classdesc"));
    return entries;
}

}  // namespace inventory
