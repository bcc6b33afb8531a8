/*
 * Fills a company with a small set of tea, rice and oil items to try the inventory with. Segments
 * go in first, then brands and the retail price list, and last the items with their prices, since
 * the items use the codes set up before them. Every record is looked up before it is saved, so a
 * repeated run adds what is absent and leaves edited records alone.
 */
#include "inventory/setup/demo_items.h"

#include "inventory/setup/item_price_store.h"
#include "inventory/setup/item_store.h"
#include "inventory/setup/optional_code_store.h"
#include "inventory/setup/price_list_store.h"
#include "inventory/setup/segment_store.h"

#include <QDate>

namespace inventory {

namespace {

// family holds the three segment codes joined by dashes, and bigFactor is the number of stock
// units in one bigUnit.
struct DemoItem {
    const char* family;
    const char* serial;
    const char* description;
    const char* stockUnit;
    const char* bigUnit;
    const char* bigFactor;
    const char* barcode;
    const char* price;
};

// A carton of Green Tea 500g holds 24 packs. The same unit name can play either part: "Sack" is
// the big unit of the 5kg rice but the stock unit of the 25kg rice. Each family here needs its
// level 3 entry in addSegments().
const DemoItem kItems[] = {
    {"10-01-50", "0001", "Green Tea 500g", "Pack", "Carton", "24", "8964000112016", "450"},
    {"10-01-50", "0002", "Jasmine Green Tea 500g", "Pack", "Carton", "24", "8964000112023", "520"},
    {"10-02-50", "0001", "Black Tea 500g", "Pack", "Carton", "24", "8964000113013", "395"},
    {"10-02-90", "0001", "Black Tea 950g Jar", "Jar", "Carton", "12", "8964000113020", "760"},
    {"20-01-05", "0001", "Basmati Rice 5kg", "Bag", "Sack", "5", "8964000221015", "1850"},
    {"20-01-25", "0001", "Basmati Rice 25kg", "Sack", "Pallet", "40", "8964000221022", "8900"},
    {"30-01-01", "0001", "Sunflower Oil 1L", "Bottle", "Carton", "12", "8964000331011", "610"},
    {"30-01-05", "0001", "Sunflower Oil 5L", "Can", "Carton", "4", "8964000331028", "2950"},
};

void addSegments(db::Connection& company)
{
    // A key carries its parents' codes, so "10-01-50" lies under "10-01", which lies under "10".
    // Parents are listed before their children.
    const struct {
        int level;
        const char* key;
        const char* name;
    } segments[] = {
        {1, "10", "Tea"},           {1, "20", "Rice"},          {1, "30", "Cooking Oil"},
        {2, "10-01", "Green"},      {2, "10-02", "Black"},      {2, "20-01", "Basmati"},
        {2, "30-01", "Sunflower"},  {3, "10-01-50", "500g"},    {3, "10-02-50", "500g"},
        {3, "10-02-90", "950g"},    {3, "20-01-05", "5kg"},     {3, "20-01-25", "25kg"},
        {3, "30-01-01", "1 Litre"}, {3, "30-01-05", "5 Litre"},
    };
    for (const auto& segment : segments) {
        SegmentStore store(company, segment.level);
        if (store.find(segment.key))
            continue;
        QStringList codes = QString(segment.key).split('-');
        // save() takes three codes at every level, so short keys are padded: "10-01" becomes "10",
        // "01" and an empty code.
        while (codes.size() < 3)
            codes << QString();
        store.save(codes[0], codes[1], codes[2], segment.name);
    }
}

}  // namespace

void addItemsDemo(db::Connection& company)
{
    addSegments(company);
    OptionalCodeStore brands(company, "ICOPT4");
    // Only the id is tested, so a brand that was renamed keeps its name. Id 1 is the one the items
    // below refer to.
    for (const auto& [id, name] : {std::pair{1, "House Brand"}, std::pair{2, "Imported"}})
        if (!brands.description(id))
            brands.save(id, name);
    PriceListStore lists(company);
    if (!lists.name("RETAIL"))
        lists.save("RETAIL", "Retail Prices");

    ItemStore items(company);
    ItemPriceStore prices(company);
    for (const DemoItem& demo : kItems) {
        const QStringList family = QString(demo.family).split('-');
        // The segments and the serial make up the item's id, so they must be set before itemId()
        // is called.
        Item item;
        item.segmentOne = family[0];
        item.segmentTwo = family[1];
        item.segmentThree = family[2];
        item.serial = demo.serial;
        // An item already there is skipped whole, without a look at its price.
        if (items.load(item.itemId()))
            continue;
        item.description = demo.description;
        item.created = QDate(2026, 1, 2);
        item.stockUnit = demo.stockUnit;
        item.units = {{demo.stockUnit, "1"}, {demo.bigUnit, demo.bigFactor}};
        item.codes = {demo.barcode};
        item.taxClasses[0] = "A";
        item.optionFour = "1";
        // The price is stored under the id that save() returns.
        const QString itemId = items.save(item, "demo", ItemSave::AddTypedSerial);
        if (!prices.load("RETAIL", itemId))
            prices.save({"RETAIL", itemId, {demo.price, "0", "0", "0", "0", "0", demo.price}});
    }
}

}  // namespace inventory
