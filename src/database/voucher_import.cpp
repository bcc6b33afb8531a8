/*
 * Turns spreadsheet rows into balanced vouchers in memory, then stores them under new ids and
 * document numbers. check() only reads: it confirms the headings, resolves each code through one
 * VoucherMasters cache, groups the rows by the chosen method and finally tests that each voucher
 * sums to zero. write() takes that result as it stands and inserts headers and lines inside one
 * transaction, which the id counters require. Refusals throw, so code after a refusal can rely on
 * the value being good.
 */
#include "database/voucher_import.h"

#include "core/error.h"
#include "database/database_id.h"
#include "database/gl_new_doc_no.h"
#include "database/input_checks.h"
#include "database/row_stamps.h"
#include "database/sheet_cells.h"
#include "database/voucher_ids.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/row_writer.h"
#include "platform/db/transaction.h"

#include <QHash>

namespace database {

namespace {

// Each of these strings is both the heading looked up in the sheet and the column named in a
// refusal, so changing one changes which files are accepted.
const QString kAccountId = QStringLiteral("AccountID");
const QString kSubAccId = QStringLiteral("SubAccID");
const QString kNarration = QStringLiteral("Narration");
const QString kAmount = QStringLiteral("Amount");
const QString kChequeNo = QStringLiteral("ChequeNo");
const QString kDocDate = QStringLiteral("docdate");
const QString kBookId = QStringLiteral("BookID");
const QString kOthAccountId = QStringLiteral("OthAccountID");
const QString kOthSubAccId = QStringLiteral("OthSubAccID");
const QString kDocId = QStringLiteral("DocID");
const QString kLocId = QStringLiteral("locid");

// The codes a run names, each looked up once, as the master spells them.
class VoucherMasters {
public:
    explicit VoucherMasters(db::Connection& connection) : connection_(connection) {}

    // Looks the code up under its upper-case form, so "ab1" and "AB1" share one query and both
    // return the spelling found in GLAMF. That spelling, not the typed one, goes into the voucher
    // line.
    QString account(const platform::Sheet& sheet, int sheetRow, const QString& column, const QString& typed)
    {
        const QString key = typed.toUpper();
        if (!accounts_.contains(key)) {
            const QVariant found = db::scalar(connection_, QStringLiteral("SELECT AccountID FROM GLAMF WHERE AccountID = ?"), {typed});
            // A missing account is remembered as an empty string, so the entry exists either way
            // and the emptiness test below tells the two cases apart.
            accounts_.insert(key, found.isValid() ? found.toString() : QString());
        }
        const QString account = accounts_.value(key);
        if (account.isEmpty())
            refuseSheetCell(sheet, sheetRow, column, QStringLiteral("the account \"%1\" does not exist.").arg(typed));
        return account;
    }

    // Expects the account as account() returned it. Sub-account 0 stands for no sub-ledger and
    // passes without a query.
    void subLedger(const platform::Sheet& sheet, int sheetRow, const QString& column, const QString& account,
                   std::int32_t subAccountId)
    {
        if (subAccountId == 0)
            return;
        // The slash keeps pairs apart: without it, account "A1" with 2 and account "A" with 12
        // would both give the key "A12".
        const QString key = account.toUpper() + QLatin1Char('/') + QString::number(subAccountId);
        if (!subLedgers_.contains(key))
            subLedgers_.insert(key, db::scalar(connection_,
                                               QStringLiteral("SELECT 1 FROM GLAMFSL WHERE AccountID = ? AND SubAccID = ?"),
                                               {account, subAccountId})
                                        .isValid());
        if (!subLedgers_.value(key))
            refuseSheetCell(sheet, sheetRow, column,
                            QStringLiteral("the sub-ledger %1 of account %2 does not exist.").arg(subAccountId).arg(account));
    }

    QString book(const platform::Sheet& sheet, int sheetRow, const QString& typed)
    {
        // "JV" is accepted in any letter case without a GLBOOKS row and comes back in capitals,
        // the same spelling the Single JV method uses.
        if (typed.compare(QLatin1String("JV"), Qt::CaseInsensitive) == 0)
            return QStringLiteral("JV");
        const QString key = typed.toUpper();
        if (!books_.contains(key)) {
            const QVariant found = db::scalar(connection_, QStringLiteral("SELECT BookID FROM GLBOOKS WHERE BookID = ?"), {typed});
            books_.insert(key, found.isValid() ? found.toString() : QString());
        }
        const QString book = books_.value(key);
        if (book.isEmpty())
            refuseSheetCell(sheet, sheetRow, kBookId, QStringLiteral("the book \"%1\" does not exist.").arg(typed));
        return book;
    }

    // An empty cell leaves the voucher without a location.
    std::optional<std::int32_t> location(const platform::Sheet& sheet, const platform::SheetRow& row)
    {
        // Tested before the number is read, so an empty cell stays distinct from a typed 0, which
        // is looked up in ICLOC like other numbers.
        if (sheetCell(sheet, row, kLocId).isEmpty())
            return std::nullopt;
        const auto locId = static_cast<std::int32_t>(sheetWhole(sheet, row, kLocId));
        if (!locations_.contains(locId))
            locations_.insert(locId, db::scalar(connection_, QStringLiteral("SELECT 1 FROM ICLOC WHERE LocID = ?"), {locId})
                                         .isValid());
        if (!locations_.value(locId))
            refuseSheetCell(sheet, row.sheetRow, kLocId, QStringLiteral("the location %1 does not exist.").arg(locId));
        return locId;
    }

private:
    db::Connection& connection_;
    QHash<std::int32_t, bool> locations_;
    // The caches last as long as this object, which check() creates anew for each call, so a later
    // import sees changes made to the master tables in between.
    QHash<QString, QString> accounts_;
    QHash<QString, bool> subLedgers_;
    QHash<QString, QString> books_;
};

// Builds one line from the account and sub-account columns the caller names, so the same code
// reads either side of an Each Line row. Narration, ChequeNo and Amount come from fixed columns
// and are therefore equal for both sides.
ImportedVoucherLine checkedLine(VoucherMasters& masters, const platform::Sheet& sheet, const platform::SheetRow& row,
                                const QString& accountColumn, const QString& subAccountColumn)
{
    ImportedVoucherLine line;
    // The account is resolved first because the sub-ledger check below looks up the pair under the
    // master's spelling.
    line.accountId = masters.account(sheet, row.sheetRow, accountColumn, sheetText(sheet, row, accountColumn, 11, true));
    line.subAccountId = static_cast<std::int32_t>(sheetWhole(sheet, row, subAccountColumn, 0));
    masters.subLedger(sheet, row.sheetRow, subAccountColumn, line.accountId, line.subAccountId);
    line.narration = sheetText(sheet, row, kNarration, 100);
    line.chequeNo = sheetText(sheet, row, kChequeNo, 50);
    line.amount = sheetDecimal(sheet, row, kAmount, 2);
    return line;
}

// Fills the header part from one row and leaves the lines for the caller to add.
ImportedVoucher voucherFrom(VoucherMasters& masters, const platform::Sheet& sheet, const platform::SheetRow& row,
                            bool withLocation)
{
    ImportedVoucher voucher;
    // Kept so that an unbalanced voucher can later be reported at the row where it begins.
    voucher.sheetRow = row.sheetRow;
    voucher.bookId = masters.book(sheet, row.sheetRow, sheetText(sheet, row, kBookId, 2, true));
    voucher.docDate = sheetDate(sheet, row, kDocDate);
    if (withLocation)
        voucher.locId = masters.location(sheet, row);
    return voucher;
}

// Adds the amounts as decimals and allows no tolerance: 100.00, -60.00 and -40.00 pass, while
// 100.00 and -99.99 are refused with a sum of 0.01.
void refuseUnbalanced(const platform::Sheet& sheet, const ImportedVoucher& voucher)
{
    core::Decimal total;
    for (const ImportedVoucherLine& line : voucher.lines)
        total = total + line.amount;
    if (!total.isZero())
        refuseSheetCell(sheet, voucher.sheetRow, kAmount,
                        QStringLiteral("the voucher that begins on this row sums to %1, not to zero.").arg(total.toString(2)));
}

// std::int64_t is long on some platforms and long long on others; the cast gives ids and numbers
// one type in the row fields.
long long voucherIdValue(std::int64_t id)
{
    return static_cast<long long>(id);
}

}  // namespace

// In each pair the first string is looked up in the sheet and the second is shown to the user;
// they differ only for the document date. The "locid" column is left out because a sheet without
// it is still accepted.
std::vector<std::pair<QString, QString>> voucherImportColumns(VoucherImportMethod method)
{
    std::vector<std::pair<QString, QString>> columns{
        {kAccountId, kAccountId}, {kSubAccId, kSubAccId}, {kNarration, kNarration}, {kAmount, kAmount}, {kChequeNo, kChequeNo}};
    // Single JV needs neither column: its date comes from the options and its book is fixed.
    if (method != VoucherImportMethod::SingleJV) {
        columns.emplace_back(kDocDate, QStringLiteral("DocDate"));
        columns.emplace_back(kBookId, kBookId);
    }
    if (method == VoucherImportMethod::EachLine) {
        columns.emplace_back(kOthAccountId, kOthAccountId);
        columns.emplace_back(kOthSubAccId, kOthSubAccId);
    }
    if (method == VoucherImportMethod::DocIdBased)
        columns.emplace_back(kDocId, kDocId);
    return columns;
}

VoucherImport::VoucherImport(db::Connection& connection, VoucherImportOptions options)
    : connection_(connection), options_(std::move(options))
{
}

// Headings are tested before any row, since the rows are then read by heading. Vouchers keep the
// order of the sheet, and each one returned has at least one line, which write() depends on. A
// sheet without rows gives an empty list.
std::vector<ImportedVoucher> VoucherImport::check(const platform::Sheet& sheet) const
{
    for (const auto& [heading, shown] : voucherImportColumns(options_.method)) {
        if (!sheet.hasColumn(heading))
            refuseSheetCell(sheet, 1, shown, QStringLiteral("the sheet has no such column."));
    }
    VoucherMasters masters(connection_);
    const bool withLocation = options_.locationFromSheet && sheet.hasColumn(kLocId);
    std::vector<ImportedVoucher> vouchers;
    std::int64_t currentDocId = 0;
    for (const platform::SheetRow& row : sheet.rows) {
        switch (options_.method) {
        case VoucherImportMethod::SingleJV:
            if (vouchers.empty()) {
                // Done once, when the first row opens the single voucher.
                refuseInvalidDate(options_.docDate, QStringLiteral("Document date"));
                // The values follow the declaration order of ImportedVoucher: book, date,
                // location, sheet row, lines. A member inserted there must be inserted here too.
                vouchers.push_back({QStringLiteral("JV"), options_.docDate, std::nullopt, row.sheetRow, {}});
            }
            vouchers.back().lines.push_back(checkedLine(masters, sheet, row, kAccountId, kSubAccId));
            break;
        case VoucherImportMethod::EachLine: {
            ImportedVoucher voucher = voucherFrom(masters, sheet, row, withLocation);
            ImportedVoucherLine first = checkedLine(masters, sheet, row, kAccountId, kSubAccId);
            ImportedVoucherLine second = checkedLine(masters, sheet, row, kOthAccountId, kOthSubAccId);
            // Both lines read the same Amount cell, so the second is negated here: 250.00 becomes
            // 250.00 against -250.00, and the voucher balances by construction.
            second.amount = -first.amount;
            voucher.lines = {std::move(first), std::move(second)};
            vouchers.push_back(std::move(voucher));
            break;
        }
        case VoucherImportMethod::DocIdBased: {
            const std::int64_t docId = sheetWhole(sheet, row, kDocId, 0);
            // A new voucher opens when the DocID is neither 0 nor the current one. DocIDs 7, 0, 7,
            // 8, 7 give three vouchers: the first three rows, the row with 8, and a second one for
            // the last 7, because only consecutive rows are joined. Date, book and location are
            // read from the opening row alone.
            if (docId != 0 && docId != currentDocId) {
                currentDocId = docId;
                vouchers.push_back(voucherFrom(masters, sheet, row, withLocation));
            } else if (vouchers.empty()) {
                refuseSheetCell(sheet, row.sheetRow, kDocId, QStringLiteral("the row comes before the first DocID."));
            }
            vouchers.back().lines.push_back(checkedLine(masters, sheet, row, kAccountId, kSubAccId));
            break;
        }
        }
    }
    // Balances wait until all rows are read, as a voucher may still gain lines. A faulty cell on a
    // late row is thus reported before an unbalanced voucher higher up.
    for (const ImportedVoucher& voucher : vouchers)
        refuseUnbalanced(sheet, voucher);
    return vouchers;
}

// Does not repeat the checks, so pass it what check() returned. An empty list writes nothing and
// returns 0.
int VoucherImport::write(const std::vector<ImportedVoucher>& vouchers) const
{
    // Opened before any id is taken, because takeVoucherIds throws without a running transaction;
    // an exception before the commit undoes ids, headers and lines together.
    db::Transaction transaction(connection_);
    // Read once and handed to both id calls and the stamps, so all of them use the same band.
    const std::int32_t dbId = getDbId(connection_);
    db::RowWriter lines(connection_, QStringLiteral("GLTRD"));
    db::RowWriter headers(connection_, QStringLiteral("GLTRH"));
    for (const ImportedVoucher& voucher : vouchers) {
        const std::int64_t detId = takeVoucherIds(connection_, VoucherId::Header, 1, dbId);
        db::Fields header = stamped(dbId,
                                    {{QStringLiteral("DetID"), voucherIdValue(detId)},
                                     {QStringLiteral("BookID"), voucher.bookId},
                                     {QStringLiteral("ConfigID"), 0},
                                     {QStringLiteral("DocMonth"), voucher.docDate.month()},
                                     {QStringLiteral("DocDate"), voucher.docDate},
                                     {QStringLiteral("Posted"), options_.posted ? 1 : 0}},
                                    {.auditUser = QStringLiteral("AuditUser"), .auditTime = QStringLiteral("AuditTime")},
                                    options_.auditUser);
        if (voucher.locId)
            header.emplace_back(QStringLiteral("LocID"), *voucher.locId);
        // DocNo must stay the last field: the callback below overwrites header.back() with the
        // number it is given. A field added after this line would be overwritten instead, so LocID
        // goes in before.
        header.emplace_back(QStringLiteral("DocNo"), 0);
        // A "JV" voucher dated 15 March 2024 is numbered in the period "JV", 0, 3, 2024; the 0
        // matches the ConfigID stored in the header.
        const VoucherPeriod period{voucher.bookId, 0, voucher.docDate.month(), voucher.docDate.year()};
        insertVoucherWithNextNumber(connection_, period, [&](std::int64_t number) {
            header.back().second = voucherIdValue(number);
            headers.insert(header);
        });
        // Takes one block for all lines and counts up through it: three lines starting at
        // 5000000001 get the ids ending in 1, 2 and 3. A count below 1 throws, so a voucher
        // without lines would stop the whole import.
        std::int64_t detailId =
            takeVoucherIds(connection_, VoucherId::Line, static_cast<int>(voucher.lines.size()), dbId);
        for (const ImportedVoucherLine& line : voucher.lines) {
            lines.insert({{QStringLiteral("DetailID"), voucherIdValue(detailId++)},
                          {QStringLiteral("DetID"), voucherIdValue(detId)},
                          {QStringLiteral("AccountID"), line.accountId},
                          {QStringLiteral("SubAccID"), line.subAccountId},
                          {QStringLiteral("Narration"), line.narration},
                          {QStringLiteral("ChequeNo"), line.chequeNo},
                          {QStringLiteral("Amount"), line.amount}});
        }
    }
    transaction.commit();
    return static_cast<int>(vouchers.size());
}

}  // namespace database
