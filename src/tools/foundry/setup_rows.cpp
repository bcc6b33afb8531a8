/*
 * Fills a new company database with its first setup rows, one writer function per table, all
 * called in turn by writeSetupRows on one connection. The general ledger, inventory and point of
 * sale tables are treated as single-row tables: their first row is updated if there is one, else a
 * row is added. Sales tax and location rows are found by their own keys instead. Nothing here
 * begins or commits a transaction, so a throw part way leaves the earlier writes for the caller to
 * roll back.
 */
#include "tools/foundry/setup_rows.h"

#include "core/decimal.h"
#include "core/error.h"
#include "core/leading_number.h"
#include "platform/db/query.h"
#include "platform/db/row_writer.h"
#include "tools/foundry/company_fields.h"

namespace foundry {

namespace {

const QString unsetAccount = QStringLiteral("99-999-9999");

// Gives the date as eight digits of text, so 5 March 2024 becomes "20240305". An invalid date
// gives an empty string.
QString dayStamp(const QDate& day)
{
    return day.toString(QStringLiteral("yyyyMMdd"));
}

// The first row's CompanyID, or nothing for an empty table.
std::optional<QString> firstCompanyId(db::Connection& company, const QString& table)
{
    // The ordering makes "first" the lowest CompanyID, so repeated calls settle on the same row.
    // The table name is pasted into the SQL text, not bound, so it must be a fixed name from this
    // code and not user input.
    const QVariant id = db::scalar(company, QStringLiteral("SELECT CompanyID FROM %1 ORDER BY CompanyID").arg(table));
    if (!id.isValid())
        return std::nullopt;
    return id.toString();
}

// Updates the first row, or adds one with `newCompanyId`.
void writeFirstRow(db::Connection& company, const QString& table, const db::Fields& fields,
                   const QString& newCompanyId)
{
    // On an update the row keeps the CompanyID it already has, since `fields` does not carry one;
    // `newCompanyId` counts only for an empty table. With a row "A" present and "B" passed, "A" is
    // updated and no "B" appears.
    db::RowWriter writer(company, table);
    if (const auto existing = firstCompanyId(company, table)) {
        writer.update(fields, {{QStringLiteral("CompanyID"), *existing}});
        return;
    }
    db::Fields withId = fields;
    withId.insert(withId.begin(), {QStringLiteral("CompanyID"), newCompanyId});
    writer.insert(withId);
}

void writeGeneralLedger(db::Connection& company, const CompanyProfileFields& profile,
                        const CompanySetup& setup, std::int32_t dbId)
{
    // Unlike writeFirstRow, the field list holds CompanyID itself, so an update also renames the
    // row: an existing "A" with a databaseId of "B" ends up as "B". That is why this table has its
    // own update-or-insert below.
    const db::Fields fields{{QStringLiteral("CompanyID"), profile.databaseId},
                            {QStringLiteral("CompanyName"), profile.description},
                            {QStringLiteral("Sign1"), QStringLiteral("Prepared by")},
                            {QStringLiteral("FiscalStartDate"), setup.fiscalFrom},
                            {QStringLiteral("FiscalEndDate"), setup.fiscalTo},
                            {QStringLiteral("Seg1Name"), setup.firstSegmentName},
                            {QStringLiteral("Seg2Name"), setup.secondSegmentName},
                            {QStringLiteral("SaveOnCommit"), 0},
                            {QStringLiteral("DbID"), int(dbId)}};
    db::RowWriter writer(company, QStringLiteral("GLSetup"));
    // The old id is looked up before the write because it is the update's key, while the new id is
    // among the values being set.
    if (const auto existing = firstCompanyId(company, QStringLiteral("GLSetup")))
        writer.update(fields, {{QStringLiteral("CompanyID"), *existing}});
    else
        writer.insert(fields);
}

void writeInventory(db::Connection& company, const CompanyProfileFields& profile, const CompanySetup& setup,
                    std::int32_t dbId, const QDate& today)
{
    // One empty book id shared by all the book columns; AccLinkOn is written as 0 along with them.
    const QString noBook;
    // Flags are stored as 0 or 1. SalesLinkOn is the reverse of its field:
    // salesAccountsFromInventory true writes 0, false writes 1. CurrentLocID is taken from the
    // same text as the row in ICLoc, through the same leadingNumber call, so the two agree.
    writeFirstRow(company, QStringLiteral("ICSETUP"),
                  {{QStringLiteral("Segment1"), setup.segment1},
                   {QStringLiteral("Segment2"), setup.segment2},
                   {QStringLiteral("Segment3"), setup.segment3},
                   {QStringLiteral("AllowNegative"), int(setup.allowNegative)},
                   {QStringLiteral("ErrSrNo"), int(setup.errorOnEmptySerial)},
                   {QStringLiteral("CostingMethod"), setup.costingMethod},
                   {QStringLiteral("AccLinkOn"), 0},
                   {QStringLiteral("PrBookID"), noBook},
                   {QStringLiteral("PrdBookID"), noBook},
                   {QStringLiteral("RtBookID"), noBook},
                   {QStringLiteral("CnsBookID"), noBook},
                   {QStringLiteral("TrBookID"), noBook},
                   {QStringLiteral("SlBookID"), noBook},
                   {QStringLiteral("PyRecBookID"), noBook},
                   {QStringLiteral("AdjBookID"), noBook},
                   {QStringLiteral("AsmBookID"), noBook},
                   {QStringLiteral("CurrentLocID"), int(core::leadingNumber(setup.locationId))},
                   {QStringLiteral("AllowLocID"), int(setup.allowLocationEdit)},
                   {QStringLiteral("CDateOnly"), int(setup.currentDateOnly)},
                   {QStringLiteral("SalesLinkOn"), setup.salesAccountsFromInventory ? 0 : 1},
                   {QStringLiteral("dbid"), int(dbId)},
                   {QStringLiteral("SysDate"), dayStamp(today)}},
                  profile.databaseId);
}

void writePointOfSale(db::Connection& company, const CompanyProfileFields& profile, const CompanySetup& setup,
                      std::int32_t dbId, const QDate& today)
{
    // SysDate is passed as a date here, while the other writers that set it pass the dayStamp
    // text; keep the difference in mind when moving fields between them.
    writeFirstRow(company, QStringLiteral("PSOPT"),
                  {{QStringLiteral("STaxIncl"), int(setup.taxIncludedInPrice)},
                   {QStringLiteral("Holidays"), QString()},
                   {QStringLiteral("InvCopies"), setup.invoiceCopies},
                   {QStringLiteral("PaymCopies"), setup.paymentCopies},
                   {QStringLiteral("dbid"), int(dbId)},
                   {QStringLiteral("SysDate"), today}},
                  profile.databaseId);
}

void writeSalesTax(db::Connection& company, const CompanySetup& setup, std::int32_t dbId, const QDate& today)
{
    // Keyed by ClassID, so a second run with the same class updates its row and a different class
    // gets another. The percentage is turned from text into a decimal here; the additional tax
    // starts at zero and both accounts at the same placeholder.
    db::RowWriter(company, QStringLiteral("TXSALE"))
        .upsert({{QStringLiteral("slregno"), setup.registrationNumber},
                 {QStringLiteral("TaxPer"), core::Decimal::fromText(setup.taxPercentage)},
                 {QStringLiteral("AddTaxPer"), core::Decimal()},
                 {QStringLiteral("RefundableAcc"), unsetAccount},
                 {QStringLiteral("PayableAcc"), unsetAccount},
                 {QStringLiteral("dbid"), int(dbId)},
                 {QStringLiteral("SysDate"), dayStamp(today)}},
                {{QStringLiteral("ClassID"), setup.taxClassId}});
}

void writeLocation(db::Connection& company, const CompanySetup& setup, std::int32_t dbId, const QDate& today)
{
    // The range is tested on the number before it is narrowed to int. 1 and 99 pass, 0 and 100 are
    // refused.
    const auto locationId = core::leadingNumber(setup.locationId);
    if (locationId <= 0 || locationId > 99)
        throw core::Error(QStringLiteral("The Location ID must be a number from 1 to 99."));
    db::RowWriter(company, QStringLiteral("ICLoc"))
        .upsert({{QStringLiteral("LocName"), setup.locationName},
                 {QStringLiteral("SURec"), int(setup.singleUserReceipt)},
                 {QStringLiteral("SysDate"), dayStamp(today)},
                 {QStringLiteral("dbid"), int(dbId)}},
                {{QStringLiteral("LocID"), int(locationId)}});
}

}  // namespace

void writeSetupRows(db::Connection& company, const CompanyProfileFields& profile, const CompanySetup& setup,
                    std::int32_t dbId, const QDate& today)
{
    // The location check sits in the last call, so a bad location id throws after the other four
    // tables have been written. The caller's transaction must then be rolled back, or those rows
    // stay without their location.
    writeGeneralLedger(company, profile, setup, dbId);
    writeInventory(company, profile, setup, dbId, today);
    writePointOfSale(company, profile, setup, dbId, today);
    writeSalesTax(company, setup, dbId, today);
    writeLocation(company, setup, dbId, today);
}

}  // namespace foundry
