/*
 * Prepares an ICSETUP row, either filled with usual options or, through blank(), holding the
 * company id alone. Setters write into the row and return the same object for chaining. The book
 * columns are the exception to plain naming: book() and noBooks() find them through one shared
 * table.
 */
#include "support/builders/inventory_options.h"

namespace testsupport {

// WHTaxAcc is the one column with a setter here that gets no default, while WhTaxPer starts at 0;
// a test that needs the account has to call withholdingAccount().
InventoryOptions::InventoryOptions()
    : RowBuilder(TableRow(QStringLiteral("ICSETUP"),
           {{"CompanyID", "C01"},     {"Segment1", "Group"},  {"Segment2", "Family"},  {"Segment3", "Kind"},
            {"opt4", "Colour"},       {"opt5", "Size"},       {"CostingMethod", 0},    {"AccLinkOn", 1},
            {"PrBookID", "PR"},       {"RtBookID", "RT"},     {"CnsBookID", "CN"},     {"TrBookID", "TR"},
            {"SlBookID", "SL"},       {"PrdBookID", "PD"},    {"PyRecBookID", "PY"},   {"AdjBookID", "AD"},
            {"AsmBookID", "AS"},      {"CurrentLocID", 1},    {"AllowLocID", 1},       {"CDateOnly", 0},
            {"AllowNegative", 1},     {"ErrSrNo", 0},         {"NoPost", 0},           {"SalesLinkOn", 1},
            {"WhTaxPer", 0}}))
{
}

// Passes its own row to the inherited constructor, so none of the defaults above apply.
InventoryOptions InventoryOptions::blank(const QString& companyId)
{
    return InventoryOptions(TableRow(QStringLiteral("ICSETUP"), {{"CompanyID", companyId}}));
}

InventoryOptions& InventoryOptions::companyId(const QString& id) { return set("CompanyID", id); }

InventoryOptions& InventoryOptions::segmentNames(const QString& segment1, const QString& segment2,
                                                 const QString& segment3)
{
    return set("Segment1", segment1).set("Segment2", segment2).set("Segment3", segment3);
}

InventoryOptions& InventoryOptions::optionalNames(const QString& optional4, const QString& optional5)
{
    return set("opt4", optional4).set("opt5", optional5);
}

InventoryOptions& InventoryOptions::costingMethod(int method) { return set("CostingMethod", method); }
InventoryOptions& InventoryOptions::linkOnSegment(int segment) { return set("AccLinkOn", segment); }

namespace {

// The order must follow the enumerators of Book, because book() uses their values as indexes.
// Receipt is 0 and gives PrBookID, Sale is 4 and gives SlBookID, Assembly is 8 and gives
// AsmBookID. A new book needs its column at the same position, or the later ones shift.
constexpr const char* kBookColumns[] = {"PrBookID",  "RtBookID",    "CnsBookID", "TrBookID", "SlBookID",
                                        "PrdBookID", "PyRecBookID", "AdjBookID", "AsmBookID"};

}  // namespace

InventoryOptions& InventoryOptions::book(Book book, const QString& id)
{
    return set(kBookColumns[static_cast<int>(book)], id);
}

InventoryOptions& InventoryOptions::noBooks()
{
    // Writes empty text, not NULL, into the nine columns; a book() call afterwards can give a
    // single one back.
    for (const char* column : kBookColumns)
        set(column, "");
    return *this;
}

InventoryOptions& InventoryOptions::currentLocId(int locId) { return set("CurrentLocID", locId); }
InventoryOptions& InventoryOptions::allowLocId(int allow) { return set("AllowLocID", allow); }
InventoryOptions& InventoryOptions::currentDateOnly(int onlyToday) { return set("CDateOnly", onlyToday); }
// Takes a bool and stores 1 or 0, whereas neighbours such as allowLocId() and noPost() store the
// int they are given.
InventoryOptions& InventoryOptions::negativeStock(bool allowed) { return set("AllowNegative", allowed ? 1 : 0); }
InventoryOptions& InventoryOptions::errSrNo(int check) { return set("ErrSrNo", check); }
InventoryOptions& InventoryOptions::noPost(int noPost) { return set("NoPost", noPost); }
InventoryOptions& InventoryOptions::salesLinkOn(int link) { return set("SalesLinkOn", link); }
InventoryOptions& InventoryOptions::withholdingAccount(const QString& accountId) { return set("WHTaxAcc", accountId); }
InventoryOptions& InventoryOptions::withholdingPercent(core::Decimal percent) { return set("WhTaxPer", percent); }

}  // namespace testsupport
