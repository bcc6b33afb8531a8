/*
 * Turns the receipts saved without a vendor into one balanced JV voucher. Their lines are summed
 * to a value per stock account, cash and bank are added to the same map, and each account in it
 * becomes a debit line. One credit line for the capital account, equal to the sum of the debits,
 * closes the voucher. An account reached by more than one route still gets a single line.
 */
#include "demo/demo_openings.h"

#include "common/demo_account_codes.h"
#include "common/inventory.h"
#include "core/error.h"
#include "gl/accountposting/segment_account_row.h"
#include "gl/accountposting/segment_summary.h"
#include "gl/vouchers/voucher_store.h"
#include "inventory/receipts/receipt_document.h"
#include "platform/db/query.h"

#include <QDate>

#include <map>

namespace demo {

namespace {

using core::Decimal;

const QString kOpeningNarration = QStringLiteral("Opening balances");

// What the shop opened with besides its stock.
const Decimal kOpeningCash = Decimal(25000);
const Decimal kOpeningBank = Decimal(150000);

// Location and number together identify a receipt; both are needed to select its detail lines
// later.
struct OpeningDocument {
    int locId;
    std::int64_t docNo;
};

// Read to the end before the voucher is written.
std::vector<OpeningDocument> openingDocuments(db::Connection& company, QDate& firstDate)
{
    std::vector<OpeningDocument> documents;
    // The receipts under kNoVendor are the ones that count as opening stock. When there are none,
    // firstDate stays invalid and the caller has to choose a date.
    db::Query query(company, "SELECT LocID, DocNo, DocDate FROM ICRECH WHERE AccountID = ? ORDER BY LocID, DocNo");
    query.exec({inventory::receipts::kNoVendor});
    while (query.next()) {
        documents.push_back({int(query.integer("LocID")), query.integer("DocNo")});
        const QDate date = query.date("DocDate");
        if (!firstDate.isValid() || date < firstDate)
            firstDate = date;
    }
    return documents;
}

// The opening stock's value per stock account: the receipts account of
// each location and item segment, as a receipt of that stock would post it.
std::map<QString, Decimal> openingStock(db::Connection& company, const std::vector<OpeningDocument>& documents)
{
    using namespace gl::accountposting;
    common::Inventory inventory;
    inventory.setConnection(&company);
    inventory.storeOptions();
    std::map<QString, Decimal> values;
    for (const OpeningDocument& document : documents) {
        SegmentSummarySpec spec;
        spec.detailTable = QStringLiteral("ICRECD");
        spec.keyColumns = {QStringLiteral("LocID"), QStringLiteral("DocNo")};
        spec.keyValues = {document.locId, static_cast<long long>(document.docNo)};
        spec.sums = {QStringLiteral("Amount")};
        // Each row is the document's Amount summed for one item segment.
        for (const SegmentSummaryRow& row : segmentSummary(company, inventory.linkOnSegment(), spec)) {
            const SegmentAccountRow account = segmentAccountRow(
                company, document.locId, row.segment,
                QStringLiteral("No Stock Account code found for location %1").arg(document.locId));
            // A new account starts at zero, so receipts that share one add up: 300 and 200 give
            // one entry of 500.
            values[account.account(SegmentAccount::AccRec, row.sums[0])] += row.sums[0];
        }
    }
    return values;
}

// Makes a voucher line without a subledger party. The account title is copied onto the line from
// GLAMF, and is empty when the account is not there.
gl::VoucherLine line(db::Connection& company, const QString& account, const Decimal& debit, const Decimal& credit)
{
    gl::VoucherLine made;
    made.accountId = account;
    made.subId = QStringLiteral("0");
    made.accountTitle = db::scalar(company, "SELECT AccountName FROM GLAMF WHERE AccountID = ?", {account}).toString();
    made.subTitle = gl::kNoSubLedger;
    made.narration = kOpeningNarration;
    made.debit = debit.toPlainString();
    made.credit = credit.toPlainString();
    return made;
}

}  // namespace

void addOpeningBalancesDemo(db::Connection& company)
{
    // A JV voucher that is not posted yet also stops the run, so a second run before the posting
    // does not enter the openings twice.
    if (!db::scalar(company, "SELECT 1 FROM GLTRH WHERE Posted = 1 OR BookID = 'JV'").isNull())
        return;
    QDate date;
    const std::vector<OpeningDocument> documents = openingDocuments(company, date);
    // Without opening receipts the voucher is dated today and holds just cash, bank and capital.
    if (!date.isValid())
        date = QDate::currentDate();
    std::map<QString, Decimal> debits = openingStock(company, documents);
    debits[QLatin1String(cashAccount)] += kOpeningCash;
    debits[QLatin1String(bankAccount)] += kOpeningBank;
    Decimal capital;
    gl::VoucherDraft draft;
    // The period's month and year come from the same date as the draft itself, so the two have to
    // change together.
    draft.period = {QStringLiteral("JV"), 0, date.month(), date.year()};
    draft.date = date;
    draft.user = QStringLiteral("ADMIN");
    for (const auto& [account, amount] : debits) {
        // An account with no value would give a line with neither debit nor credit.
        if (amount.isZero())
            continue;
        draft.lines.push_back(line(company, account, amount, Decimal()));
        capital += amount;
    }
    // Stock of 5000 with 25000 cash and 150000 bank gives a credit of 180000. Because it is summed
    // from the lines just added, the voucher balances whatever the stock is worth.
    draft.lines.push_back(line(company, QLatin1String(capitalAccount), Decimal(), capital));
    gl::VoucherStore(company).save(draft);
}

}  // namespace demo
