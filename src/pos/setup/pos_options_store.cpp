/*
 * Reads and rewrites a single PSOPT row, the one whose CompanyID sorts first. Load and save build
 * their SELECT with the same helper, so a save lands on the row that a load showed. Save decides
 * between update and insert by that read, inside the transaction that also holds the write.
 */
#include "pos/setup/pos_options_store.h"

#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/query.h"
#include "platform/db/row_writer.h"
#include "platform/db/transaction.h"
#include "pos/setup/stored_text.h"

namespace pos {

namespace {

// A count out of range falls back to 1, not to the nearest bound: 12 gives 1, not 9. The test runs
// on the 64-bit value, before it is narrowed to int.
int copies(const db::Query& query, const QString& column)
{
    const std::int64_t count = query.integer(column);
    return count >= 1 && count <= 9 ? int(count) : 1;
}

// Load and save take the same row when a company holds more than one.
QString firstRowSql(db::Connection& connection)
{
    return "SELECT * FROM PSOPT ORDER BY CompanyID" + connection.dialect().limit(1);
}

}  // namespace

std::optional<PosOptions> PosOptionsStore::load() const
{
    db::Query query(connection_, firstRowSql(connection_));
    query.exec();
    if (!query.next())
        return std::nullopt;
    return PosOptions{query.text("Holidays"), query.integer("STaxIncl") != 0, copies(query, "InvCopies"),
                      copies(query, "PaymCopies")};
}

void PosOptionsStore::save(const PosOptions& options, const QString& companyId)
{
    db::Transaction transaction(connection_);
    const db::Fields fields{{"Holidays", storedText(options.holidays)},
                            {"STaxIncl", options.salesTaxIncluded ? 1 : 0},
                            {"InvCopies", options.invoiceCopies},
                            {"PaymCopies", options.paymentSlipCopies}};
    db::Query first(connection_, firstRowSql(connection_));
    first.exec();
    db::RowWriter writer(connection_, "PSOPT");
    if (first.next()) {
        // The key comes from the row just read, so companyId plays no part once a row exists.
        const QString stored = first.text("CompanyID");
        writer.update(fields, {{"CompanyID", stored}});
    } else {
        db::Fields added{{"CompanyID", companyId}};
        added.insert(added.end(), fields.begin(), fields.end());
        writer.insert(added);
    }
    transaction.commit();
}

}  // namespace pos
