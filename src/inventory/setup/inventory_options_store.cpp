/*
 * Reads and writes the single row of inventory options, and keeps two other tables in step with
 * it: the ledger books marked as integrated and the catalogue captions. load() turns the columns
 * into an InventoryOptions, replacing list positions out of range with defaults. save() validates
 * through saveMessage(), then writes the row, the book marks and the captions in one transaction.
 * The locations and the account link check serve the screen that edits the options.
 */
#include "inventory/setup/inventory_options_store.h"

#include "core/decimal.h"
#include "core/error.h"
#include "platform/db/query.h"
#include "platform/db/row_writer.h"
#include "platform/db/transaction.h"

namespace inventory {

namespace {

// The order is that of OptionBook, and both load() and save() go by position. A new book needs its
// enumerator, its column here at the same place and a higher kOptionBooks.
const char* const kBookColumns[kOptionBooks] = {"PrBookID",  "PrdBookID",   "RtBookID",  "CnsBookID", "TrBookID",
                                                "SlBookID",  "PyRecBookID", "AdjBookID", "AsmBookID"};

// A null or a position outside 0 to count - 1 gives the fallback. With count 3 and fallback 2, a
// stored 0 stays 0 while 3 or -1 becomes 2.
int listIndex(const db::Query& row, const char* column, int count, int fallback)
{
    if (row.isNull(column))
        return fallback;
    const auto index = row.integer(column);
    return index >= 0 && index < count ? int(index) : fallback;
}

// The catalogue entries whose texts are a segment name or an optional caption.
void refreshCaptions(db::Connection& connection, const InventoryOptions& options)
{
    // An update alone: a caption with no entry in the catalogue changes no row and raises no
    // error.
    const QString sql = QStringLiteral(
        "UPDATE Objects SET ObjName = ? WHERE ObjSName = ? AND ModuleName = 'Inventory' AND SubMenu = 'Setup'");
    for (int level = 0; level < 3; ++level)
        db::execute(connection, sql, {options.segmentNames[level].trimmed(), QString("ICSeg%1").arg(level + 1)});
    db::execute(connection, sql, {options.optionFour, "ICOpt4"});
    db::execute(connection, sql, {options.optionFive, "ICOpt5"});
}

}  // namespace

std::optional<InventoryOptions> InventoryOptionsStore::load() const
{
    // Only the first row is read; an empty table gives nullopt, which the caller must tell apart
    // from options left at their defaults.
    db::Query row(connection_, "SELECT * FROM ICSETUP");
    row.exec();
    if (!row.next())
        return std::nullopt;
    InventoryOptions options;
    options.companyId = row.text("CompanyID");
    for (int level = 0; level < 3; ++level)
        options.segmentNames[level] = row.text(QString("Segment%1").arg(level + 1)).trimmed();
    options.optionFour = row.text("opt4");
    options.optionFive = row.text("opt5");
    options.costingMethod = listIndex(row, "CostingMethod", 3, 2);
    options.accountLink = listIndex(row, "AccLinkOn", 3, 1);
    for (int book = 0; book < kOptionBooks; ++book)
        options.books[book] = row.text(kBookColumns[book]);
    // A null stays unset, so it is not confused with a location numbered 0.
    if (!row.isNull("CurrentLocID"))
        options.currentLocation = int(row.integer("CurrentLocID"));
    // Only 1 counts as set; another number, such as -1, reads as false.
    options.allowLocation = row.integer("AllowLocID") == 1;
    options.currentDateOnly = row.integer("CDateOnly") == 1;
    options.allowNegative = row.integer("AllowNegative") == 1;
    options.errorOnEmptySerial = row.integer("ErrSrNo") == 1;
    options.noPost = row.integer("NoPost") == 1;
    options.withholdingAccount = row.text("WHTaxAcc");
    // A null percentage becomes an empty text, not "0", so the two remain distinct on the screen.
    options.withholdingPercent = row.isNull("WhTaxPer") ? QString() : row.decimal("WhTaxPer").toPlainString();
    return options;
}

std::vector<std::pair<int, QString>> InventoryOptionsStore::locations() const
{
    std::vector<std::pair<int, QString>> locations;
    db::Query rows(connection_, "SELECT LocID, LocName FROM ICLOC ORDER BY LocName");
    rows.exec();
    while (rows.next())
        locations.emplace_back(int(rows.integer("LocID")), rows.text("LocName"));
    return locations;
}

bool InventoryOptionsStore::accountLinkLocked() const
{
    // One row in ICACCS is enough to lock the link, so the query stops at the first.
    return !db::scalar(connection_, "SELECT 1 FROM ICACCS LIMIT 1").isNull();
}

// An empty result means the options can be saved. A blank percentage and an empty account both
// pass; when both fields are wrong, the percentage is reported first.
QString InventoryOptionsStore::saveMessage(const InventoryOptions& options) const
{
    if (!options.withholdingPercent.trimmed().isEmpty() && !core::Decimal::parse(options.withholdingPercent))
        return QStringLiteral("W.H. Percentage must be a number.");
    if (!options.withholdingAccount.isEmpty()
        && db::scalar(connection_, "SELECT AccountID FROM GLAMF WHERE AccountID = ?", {options.withholdingAccount})
               .isNull())
        return QString("W.H. Tax Account %1 is not in the chart of accounts.").arg(options.withholdingAccount);
    return {};
}

void InventoryOptionsStore::save(const InventoryOptions& options)
{
    // The transaction opens before the check, so the account is looked up in the same transaction
    // that stores it. A message throws before anything is written.
    db::Transaction transaction(connection_);
    if (const QString message = saveMessage(options); !message.isEmpty())
        throw core::Error(message);
    db::Fields fields;
    for (int level = 0; level < 3; ++level)
        fields.emplace_back(QString("Segment%1").arg(level + 1), options.segmentNames[level]);
    fields.insert(fields.end(), {{"AllowNegative", options.allowNegative ? 1 : 0},
                                 {"ErrSrNo", options.errorOnEmptySerial ? 1 : 0},
                                 {"CostingMethod", options.costingMethod},
                                 {"AccLinkOn", options.accountLink}});
    for (int book = 0; book < kOptionBooks; ++book)
        fields.emplace_back(kBookColumns[book], options.books[book]);
    // An unset location is left out of the list, so an update keeps the stored CurrentLocID and an
    // insert leaves it to the table's default.
    if (options.currentLocation)
        fields.emplace_back("CurrentLocID", *options.currentLocation);
    // Text that is not a number was refused above, so a failed parse here can only come from a
    // blank box and is stored as null.
    const auto percent = core::Decimal::parse(options.withholdingPercent);
    fields.insert(fields.end(), {{"AllowLocID", options.allowLocation ? 1 : 0},
                                 {"CDateOnly", options.currentDateOnly ? 1 : 0},
                                 {"opt5", options.optionFive},
                                 {"opt4", options.optionFour},
                                 {"NoPost", options.noPost ? 1 : 0},
                                 {"WHTaxAcc", options.withholdingAccount},
                                 {"WhTaxPer", percent ? db::Value(*percent) : db::Value()}});
    db::RowWriter writer(connection_, "ICSETUP");
    // The stored id selects the row to update, not options.companyId, so saving can't change the
    // company's id.
    const QVariant current = db::scalar(connection_, "SELECT CompanyID FROM ICSETUP");
    if (current.isNull()) {
        // These two columns are written only when the row is created; later saves leave them as
        // they are.
        fields.insert(fields.begin(), {"CompanyID", options.companyId});
        fields.emplace_back("SalesLinkOn", 1);
        writer.insert(fields);
    } else {
        writer.update(fields, {{"CompanyID", current.toString()}});
    }
    // All marks are cleared first, so a book replaced in the options loses its mark. If Sales
    // moves from book A to book B, A ends at 0 and B at 1, unless another document type still uses
    // A.
    db::execute(connection_, "UPDATE GLBOOKS SET Integrated = 0");
    for (const QString& book : options.books)
        if (!book.isEmpty())
            db::execute(connection_, "UPDATE GLBOOKS SET Integrated = 1 WHERE BookID = ?", {book});
    // Runs before the commit so that the captions change together with the names they show.
    refreshCaptions(connection_, options);
    transaction.commit();
}

}  // namespace inventory
