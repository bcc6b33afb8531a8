/*
 * Loads and saves the company record, which is treated as the single row of GLSetup, and lists the
 * accounts that may be chosen for closing. load gives nothing while no record exists, and save
 * then inserts the first one. save also rewrites two captions in Objects from the segment names,
 * in the same transaction, so the record and its captions change together or not at all.
 */
#include "gl/options/company_options_store.h"

#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/row_writer.h"
#include "platform/db/transaction.h"

namespace gl {

namespace {

// Rights-catalogue keys whose texts are a segment name and " Values".
void refreshSegmentCaptions(db::Connection& connection, const CompanyOptions& options)
{
    // One statement serves both segments, with the second bound value choosing the row. A segment
    // named "Region" gets the caption "Region Values".
    const QString sql = QStringLiteral(
        "UPDATE Objects SET ObjName = ? WHERE ObjSName = ? AND ModuleName = 'Accounts' AND SubMenu = 'Setup'");
    db::execute(connection, sql, {options.segmentOneName + " Values", "GLSeg1"});
    db::execute(connection, sql, {options.segmentTwoName + " Values", "GLSeg2"});
}

}  // namespace

std::optional<CompanyOptions> CompanyOptionsStore::load() const
{
    db::Query query(connection_, "SELECT * FROM GLSetup");
    query.exec();
    if (!query.next())
        return std::nullopt;
    CompanyOptions options;
    options.companyId = query.text("CompanyID");
    options.companyName = query.text("CompanyName");
    options.address1 = query.text("Address1");
    options.address2 = query.text("Address2");
    options.phone = query.text("Phone");
    options.fax = query.text("Fax");
    options.email = query.text("Email");
    // Array positions 0 to 5 belong to columns Sign1 to Sign6, in save as well as here. Blanks
    // around a sign are removed on loading only.
    for (int i = 0; i < 6; ++i)
        options.signs[i] = query.text(QString("Sign%1").arg(i + 1)).trimmed();
    options.closingAccount = query.text("ClosingAcc");
    options.fiscalStart = query.date("FiscalStartDate");
    options.fiscalEnd = query.date("FiscalEndDate");
    options.segmentOneName = query.text("Seg1Name");
    options.segmentTwoName = query.text("Seg2Name");
    // Any number other than 0 counts as on, while save writes just 1 or 0.
    options.saveOnCommit = query.integer("SaveOnCommit") != 0;
    options.dbId = static_cast<std::int32_t>(query.integer("DbID"));
    return options;
}

void CompanyOptionsStore::save(const CompanyOptions& options)
{
    db::Fields fields{{"CompanyID", options.companyId},
                      {"CompanyName", options.companyName},
                      {"Address1", options.address1},
                      {"Address2", options.address2},
                      {"Phone", options.phone},
                      {"Fax", options.fax},
                      {"Email", options.email}};
    for (int i = 0; i < 6; ++i)
        fields.emplace_back(QString("Sign%1").arg(i + 1), options.signs[i]);
    fields.insert(fields.end(), {{"ClosingAcc", options.closingAccount},
                                 {"FiscalStartDate", options.fiscalStart},
                                 {"FiscalEndDate", options.fiscalEnd},
                                 {"Seg1Name", options.segmentOneName},
                                 {"Seg2Name", options.segmentTwoName},
                                 {"SaveOnCommit", options.saveOnCommit ? 1 : 0},
                                 {"DbID", options.dbId}});

    db::Transaction transaction(connection_);
    // The stored id is read first because the user may have changed it. If the row holds "A1" and
    // the options say "B2", the update must look for "A1" and write "B2"; searching for "B2" would
    // find no row.
    const QVariant current = db::scalar(connection_, "SELECT CompanyID FROM GLSetup");
    db::RowWriter writer(connection_, "GLSetup");
    // A null id is taken to mean that there is no record yet.
    if (current.isNull())
        writer.insert(fields);
    else
        writer.update(fields, {{"CompanyID", current.toString()}});
    // Must stay before the commit, or a failure here would leave the new segment names saved
    // beside the old captions.
    refreshSegmentCaptions(connection_, options);
    transaction.commit();
}

// Offers accounts that keep no sub ledger and whose first segment belongs to family 1. The text
// has no ORDER BY, so a caller can add its own ending.
QString CompanyOptionsStore::closingAccountStatement()
{
    return QStringLiteral("SELECT GLAMF.AccountID, GLAMF.AccountName FROM GLAMF INNER JOIN GLSEG1"
                          " ON GLAMF.Segment1=GLSEG1.Seg1ID WHERE GLSEG1.Family=1 And SubLedger=0");
}

std::vector<std::pair<QString, QString>> CompanyOptionsStore::closingAccounts() const
{
    std::vector<std::pair<QString, QString>> accounts;
    // The blank before ORDER BY is needed, as the statement ends directly in "SubLedger=0".
    db::Query query(connection_, closingAccountStatement() + " ORDER BY GLAMF.AccountID");
    query.exec();
    while (query.next())
        accounts.emplace_back(query.text("AccountID"), query.text("AccountName"));
    return accounts;
}

}  // namespace gl
