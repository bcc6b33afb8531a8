/*
 * Saves, loads and deletes items through ItemStore in a real test database, then compares what the
 * calls return with the rows left in ICITEM, ICUNIT, ICITEML and ICITEMP. A typical test starts
 * from one valid tea item, changes just the fields it is about, saves it in one of three modes
 * (typed serial, new serial, existing item) and reads the result back by SQL or by load. The store
 * is built anew for every step, so the database is what carries state from one step to the next.
 * The last test leaves the fixture's connection aside for its saves and lets two threads compete
 * over connections of their own.
 */
#include "support/backend_fixture.h"
#include "support/builders/item.h"

#include "inventory/setup/item_store.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <latch>
#include <thread>

namespace {

using namespace inventory;

// The segments and the serial joined by dashes give the item id: serial "0001" becomes
// 01-01-01-0001. No codes are set, so a code found after a save was added by the store. Pack is
// both the stock unit and the unit of factor 1, which a valid item needs.
Item teaItem(const QString& serial = "0001")
{
    Item item;
    item.segmentOne = "01";
    item.segmentTwo = "01";
    item.segmentThree = "01";
    item.serial = serial;
    item.description = "Green Tea 500g";
    item.created = QDate(2026, 3, 1);
    item.stockUnit = "Pack";
    item.units = {{"Pack", "1"}, {"Carton", "12"}};
    return item;
}

class ItemStoreTest : public testsupport::CompanyDatabaseTest {
protected:
    ItemStore store() { return ItemStore(connection()); }
    QStringList codesOf(const QString& itemId)
    {
        // The fixed order lets tests compare whole lists, so expected codes must be written in
        // ascending text order: "0101010001" before "8964000123457".
        db::Query rows(connection(), "SELECT item FROM ICITEML WHERE ItemID = ? ORDER BY item");
        rows.exec({itemId});
        QStringList codes;
        while (rows.next())
            codes << rows.text("item");
        return codes;
    }
    int count(const QString& table, const QString& itemId)
    {
        // A table name can not be bound as a parameter, so it is put into the text; pass only
        // fixed table names here. The id is bound.
        return value(QString("SELECT COUNT(*) FROM %1 WHERE ItemID = ?").arg(table), {itemId}).toInt();
    }
    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = folder_.filePath(name);
        // The file is closed when this local goes out of scope, so the bytes are on disk before
        // the caller gets the path. Writing an existing name again replaces its content.
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return path;
    }

    // Removed with its files when the fixture is destroyed, so a path from writeFile holds for one
    // test only.
    QTemporaryDir folder_;
};

TEST_P(ItemStoreTest, OwnCodeWithoutDashesIsStoredOnce)
{
    store().save(teaItem(), "clerk", ItemSave::AddTypedSerial);
    EXPECT_EQ(codesOf("01-01-01-0001"), QStringList({"0101010001"}));
    const auto loaded = store().load("01-01-01-0001");
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->codes, QStringList({"0101010001"}));
    // The loaded item now lists its own code itself. Saving it back must not add that code a
    // second time.
    store().save(*loaded, "clerk", ItemSave::Existing);
    EXPECT_EQ(codesOf("01-01-01-0001"), QStringList({"0101010001"}));
    EXPECT_EQ(value("SELECT audituser FROM ICITEM WHERE ItemID = '01-01-01-0001'").toString(), "clerk");
}

TEST_P(ItemStoreTest, ACodeHeldElsewhereStopsTheSaveBeforeAnyWrite)
{
    store().save(teaItem(), "", ItemSave::AddTypedSerial);
    Item other = teaItem("0002");
    // The first code is free, the second is the own code of item 0001. One taken code refuses the
    // whole item, and the zero counts below show that the free code was not written either.
    other.codes = {"8964000123457", "0101010001"};
    try {
        store().save(other, "", ItemSave::AddTypedSerial);
        ADD_FAILURE() << "a code of another item was stored";
    } catch (const CodeNotUnique& error) {
        EXPECT_EQ(error.description(), "Barcode is not unique.");
    }
    EXPECT_EQ(count("ICITEM", "01-01-01-0002"), 0);
    EXPECT_EQ(count("ICUNIT", "01-01-01-0002"), 0);
    EXPECT_EQ(count("ICITEML", "01-01-01-0002"), 0);

    // Its own codes pass.
    Item same = *store().load("01-01-01-0001");
    same.codes << "8964000123457";
    store().save(same, "", ItemSave::Existing);
    EXPECT_EQ(codesOf("01-01-01-0001"), QStringList({"0101010001", "8964000123457"}));
}

TEST_P(ItemStoreTest, AnOwnCodeThatAnotherItemHoldsStaysThere)
{
    store().save(teaItem(), "", ItemSave::AddTypedSerial);
    Item holder = teaItem("0002");
    // This is the own code of item 0003, taken before that item exists.
    holder.codes = {"0101010003"};
    store().save(holder, "", ItemSave::AddTypedSerial);
    // Unlike a taken code listed in codes, a taken own code does not refuse the save. It is left
    // out, so item 0003 is stored with no code at all.
    store().save(teaItem("0003"), "", ItemSave::AddTypedSerial);
    EXPECT_EQ(codesOf("01-01-01-0002"), QStringList({"0101010002", "0101010003"}));
    EXPECT_EQ(codesOf("01-01-01-0003"), QStringList());
}

TEST_P(ItemStoreTest, TaxClassesOptionalCodesAndTheEmptyItemAreStored)
{
    Item item = teaItem();
    // Only the "A" of "A Standard" is stored and loaded again. An empty class is stored as NULL
    // and comes back as an empty string.
    item.taxClasses = {"A Standard", "", "Z", "", ""};
    item.emptyItemId = "01-01-99-0001";
    store().save(item, "", ItemSave::AddTypedSerial);
    db::Query row(connection(), "SELECT Stax, Stax1, Stax2, opt4, opt5, EItemID FROM ICITEM");
    row.exec();
    ASSERT_TRUE(row.next());
    EXPECT_EQ(row.text("Stax"), "A");
    EXPECT_TRUE(row.isNull("Stax1"));
    EXPECT_EQ(row.text("Stax2"), "Z");
    EXPECT_EQ(row.integer("opt4"), 0);
    // An unset opt5 is a real 0 in the table, not NULL as for an empty tax class; the null check
    // tells the two apart.
    EXPECT_FALSE(row.isNull("opt5"));
    EXPECT_EQ(row.integer("opt5"), 0);
    EXPECT_EQ(row.text("EItemID"), "01-01-99-0001");

    const auto loaded = store().load("01-01-01-0001");
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->taxClasses[0], "A");
    EXPECT_EQ(loaded->taxClasses[1], "");
    EXPECT_EQ(loaded->emptyItemId, "01-01-99-0001");
    EXPECT_EQ(loaded->units.size(), 2u);
    EXPECT_EQ(loaded->units[0].unit, "Pack");
    EXPECT_EQ(loaded->units[1].factor, "12");
}

TEST_P(ItemStoreTest, APictureIsKeptOrReplaced)
{
    Item item = teaItem();
    // The length is given because the bytes hold a zero, where a QByteArray built without a length
    // would stop. The 11 bytes take in that zero and four bytes after it, so a picture cut at the
    // zero, 6 bytes long, fails the comparison.
    item.pictureFile = writeFile("tea.jpg", QByteArray("\xff\xd8jpeg\0bytes", 11));
    store().save(item, "", ItemSave::AddTypedSerial);
    // Queries anew on each call. A missing row gives an empty array, which fails the comparisons
    // just as wrong bytes do.
    const auto picture = [&] {
        db::Query row(connection(), "SELECT ItemPicture FROM ICITEMP WHERE ItemID = '01-01-01-0001'");
        row.exec();
        return row.next() ? row.bytes("ItemPicture") : QByteArray();
    };
    EXPECT_EQ(picture(), QByteArray("\xff\xd8jpeg\0bytes", 11));
    // An empty pictureFile on an existing item means no new picture: the stored bytes stay. A new
    // path, as further down, replaces them.
    item.pictureFile.clear();
    store().save(item, "", ItemSave::Existing);
    EXPECT_EQ(picture(), QByteArray("\xff\xd8jpeg\0bytes", 11));
    EXPECT_EQ(value("SELECT Picture FROM ICITEM").toString(), "");
    item.pictureFile = writeFile("tea.bmp", "BMnew");
    store().save(item, "", ItemSave::Existing);
    EXPECT_EQ(picture(), QByteArray("BMnew"));
}

TEST_P(ItemStoreTest, AFailureMidSaveLeavesTheItemAsItWas)
{
    Item item = teaItem();
    item.codes = {"8964000123457"};
    store().save(item, "", ItemSave::AddTypedSerial);
    Item changed = *store().load("01-01-01-0001");
    changed.description = "Changed";
    // Box is the stock unit and has factor 1, so the units are valid and the save gets past that
    // check. What fails it is the picture file, which does not exist.
    changed.units = {{"Box", "1"}};
    changed.stockUnit = "Box";
    changed.codes = {"0101010001"};
    changed.pictureFile = folder_.filePath("missing.jpg");
    EXPECT_THROW(store().save(changed, "", ItemSave::Existing), core::Error);
    // Description, units and codes were all changed in the refused item, so a part of the save
    // left behind in any of them would show here.
    const auto stored = store().load("01-01-01-0001");
    EXPECT_EQ(stored->description, "Green Tea 500g");
    EXPECT_EQ(stored->units.size(), 2u);
    EXPECT_EQ(stored->codes, QStringList({"0101010001", "8964000123457"}));
}

TEST_P(ItemStoreTest, SaveRefusals)
{
    // Three digits are one short of a serial. saveMessage is static and is given the item alone,
    // so these checks need no stored data.
    Item shortSerial = teaItem("001");
    EXPECT_EQ(ItemStore::saveMessage(shortSerial), "Invalid Entry Correct It.");
    Item noSegment = teaItem();
    noSegment.segmentTwo.clear();
    EXPECT_EQ(ItemStore::saveMessage(noSegment), "Invalid Entry Correct It.");
    Item noStockUnit = teaItem();
    // Pack with factor 1 is still in the unit list; the refusal comes from no unit being named as
    // the stock unit.
    noStockUnit.stockUnit.clear();
    EXPECT_EQ(ItemStore::saveMessage(noStockUnit), "One Unit must be define with conversion factor 1.");
    // save turns down the same item by throwing, so a caller that skipped saveMessage still stores
    // nothing.
    EXPECT_THROW(store().save(noStockUnit, "", ItemSave::AddTypedSerial), core::Error);
    EXPECT_EQ(count("ICITEM", "01-01-01-0001"), 0);
}

TEST_P(ItemStoreTest, NewSerialOfAFamily)
{
    EXPECT_EQ(store().newSerial("01-01-01"), "0001");
    // The next serial follows the highest one and does not fill gaps: after 0001 and 0005 it is
    // 0006, not 0002. A family without items starts at 0001.
    for (const char* serial : {"0001", "0005"})
        store().save(teaItem(serial), "", ItemSave::AddTypedSerial);
    EXPECT_EQ(store().newSerial("01-01-01"), "0006");
    EXPECT_EQ(store().newSerial("01-01-02"), "0001");
    // 0009 is followed by 0010, so the number is counted up and padded to four digits again.
    Item nine = teaItem("0009");
    nine.segmentThree = "02";
    store().save(nine, "", ItemSave::AddTypedSerial);
    EXPECT_EQ(store().newSerial("01-01-02"), "0010");
    EXPECT_EQ(store().familyStockUnit("01-01-02"), QString("Pack"));
    EXPECT_EQ(store().familyStockUnit("01-09-09"), std::nullopt);

    // After 9999 the four digits run over to 0000. That serial is stored too, so newSerial must
    // throw instead of offering it.
    for (const char* serial : {"0000", "9999"}) {
        Item full = teaItem(serial);
        full.segmentThree = "03";
        store().save(full, "", ItemSave::AddTypedSerial);
    }
    try {
        store().newSerial("01-01-03");
        ADD_FAILURE() << "a stored serial was offered";
    } catch (const core::Error& error) {
        EXPECT_EQ(error.description(), "The next serial, 01-01-03-0000, is stored already: no new serial can be given.");
    }
    // The builder inserts this row without going through ItemStore. A serial that is no number can
    // not be counted up, so the family gets an error, not a guess.
    testsupport::Item("01-01-04-00AB").seg3Id("01-01-04").insert(connection());
    EXPECT_THROW(store().newSerial("01-01-04"), core::Error);
}

TEST_P(ItemStoreTest, AnAddNeverOverwritesAnItemStoredMeanwhile)
{
    Item first = teaItem();
    first.description = "Stored meanwhile";
    store().save(first, "", ItemSave::AddTypedSerial);
    try {
        // The id is the same as the stored one. A typed serial is the user's choice, so the store
        // refuses it and does not pick another.
        store().save(teaItem(), "", ItemSave::AddTypedSerial);
        ADD_FAILURE() << "a typed serial overwrote a stored item";
    } catch (const core::Error& error) {
        EXPECT_EQ(error.description(), "The item 01-01-01-0001 has been stored meanwhile.");
    }
    // With AddNewSerial the taken 0001 is replaced by the next serial, so callers must use the
    // returned id and not the one they passed in. The own code follows the new id.
    EXPECT_EQ(store().save(teaItem(), "", ItemSave::AddNewSerial), "01-01-01-0002");
    EXPECT_EQ(store().load("01-01-01-0001")->description, "Stored meanwhile");
    EXPECT_EQ(codesOf("01-01-01-0002"), QStringList({"0101010002"}));
}

TEST_P(ItemStoreTest, DeleteRemovesUnitsCodesAndPictureAndRefusesAnItemInUse)
{
    Item item = teaItem();
    item.codes = {"8964000123457"};
    item.pictureFile = writeFile("tea.jpg", "jpeg");
    store().save(item, "", ItemSave::AddTypedSerial);
    // Table, a row in it that uses the item, and the words the refusal ends with. ICBOMH and
    // ICBOMD share the same words, so each is tried by itself to show that both are looked at.
    const struct {
        const char* table;
        const char* row;
        const char* use;
    } uses[] = {
        {"ICPRIC", "INSERT INTO ICPRIC (PriceList, ItemID, Price) VALUES ('RETAIL', '01-01-01-0001', 10)",
         "item prices"},
        {"POD", "INSERT INTO POD (LocID, DocNo, ItemID, Qty) VALUES (1, 1, '01-01-01-0001', 5)", "purchase orders"},
        {"ICBOMH", "INSERT INTO ICBOMH (BomID, ItemID) VALUES (1, '01-01-01-0001')", "bills of materials"},
        {"ICBOMD", "INSERT INTO ICBOMD (BomID, ItemID) VALUES (2, '01-01-01-0001')", "bills of materials"},
    };
    for (const auto& use : uses) {
        run(use.row);
        try {
            store().remove("01-01-01-0001");
            ADD_FAILURE() << use.table << " does not keep the item";
        } catch (const core::Error& error) {
            EXPECT_EQ(error.description(), QString("The item 01-01-01-0001 can not be deleted: it is used by %1.").arg(use.use));
        }
        EXPECT_EQ(count("ICITEM", "01-01-01-0001"), 1) << use.table;
        // The row must go before the next round: otherwise the refusal could come from this table
        // again, and the final remove would be refused as well.
        run(QString("DELETE FROM %1").arg(use.table));
    }
    store().remove("01-01-01-0001");
    for (const char* table : {"ICITEM", "ICUNIT", "ICITEML", "ICITEMP"})
        EXPECT_EQ(count(table, "01-01-01-0001"), 0) << table;
}

TEST_P(ItemStoreTest, TwoWorkstationsAddToOneFamilyAndClaimOneCode)
{
    constexpr int kWorkstations = 2;
    // Holds both threads until each has its connection open, so that the saves overlap as far as
    // possible.
    std::latch start(kWorkstations);
    // The vectors have their full size before a thread starts, and each thread writes only slot w,
    // so no lock is needed.
    std::vector<QString> saved(kWorkstations);
    std::vector<QString> failures(kWorkstations);
    std::vector<std::thread> workstations;
    for (int w = 0; w < kWorkstations; ++w)
        workstations.emplace_back([&, w] {
            db::Connection connection(connectionString());
            connection.open();
            Item item = teaItem();
            item.codes = {"8964000123457"};
            start.arrive_and_wait();
            try {
                saved[w] = ItemStore(connection).save(item, "", ItemSave::AddNewSerial);
            } catch (const core::Error& error) {
                failures[w] = error.description();
            }
        });
    for (auto& workstation : workstations)
        workstation.join();
    // Both took serial 0001 and one code: one stored it, the other was refused.
    QStringList outcomes{saved[0] + failures[0], saved[1] + failures[1]};
    outcomes.sort();
    EXPECT_EQ(outcomes, QStringList({"01-01-01-0001", "Barcode is not unique."}));

    // Without the shared code both items are stored, one after the other.
    std::vector<QString> serials(kWorkstations);
    // A std::latch can not be reset after it has opened, so the second round needs its own.
    std::latch again(kWorkstations);
    std::vector<std::thread> second;
    for (int w = 0; w < kWorkstations; ++w)
        second.emplace_back([&, w] {
            db::Connection connection(connectionString());
            connection.open();
            again.arrive_and_wait();
            try {
                // Both ask for 0002. The first to store gets it; the other finds it taken and
                // moves on to 0003.
                serials[w] = ItemStore(connection).save(teaItem("0002"), "", ItemSave::AddNewSerial);
            } catch (const core::Error& error) {
                serials[w] = error.description();
            }
        });
    for (auto& workstation : second)
        workstation.join();
    QStringList both{serials[0], serials[1]};
    both.sort();
    EXPECT_EQ(both, QStringList({"01-01-01-0002", "01-01-01-0003"}));
}

// TEST_P tests run only when they are instantiated with parameters, which is done here for the
// whole fixture.
KESTRIX_BOTH_BACKENDS(ItemStoreTest);

}  // namespace
