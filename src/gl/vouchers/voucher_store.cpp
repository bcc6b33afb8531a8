/*
 * Checks, writes, finds and deletes vouchers as one GLTRH header with its GLTRD lines. A save
 * first works on the draft alone: values, row checks, the rows to store and their sum. It then
 * opens a transaction, checks the voucher's state and the ids it names, and has write() put down
 * header and lines before the commit. Amounts are stored signed, debit positive and credit
 * negative, so a balanced voucher sums to 0, and find() splits them into the two columns again.
 */
#include "gl/vouchers/voucher_store.h"

#include "database/gl_new_doc_no.h"
#include "database/row_stamps.h"
#include "database/voucher_ids.h"
#include "core/leading_number.h"
#include "gl/vouchers/voucher_input_check.h"
#include "gl/vouchers/voucher_line_model.h"
#include "platform/db/batch_insert.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/query.h"
#include "platform/db/row_writer.h"
#include "platform/db/transaction.h"

namespace gl {

namespace {

// Members not named here keep the defaults of StampColumns, so a new header also gets its database
// id stamped.
const database::StampColumns kHeaderStamps{.auditUser = "AuditUser", .auditTime = "AuditTime"};
// A changed voucher keeps the database id it was numbered under: a
// transferred one keeps its origin's, so its number clashes with none here.
const database::StampColumns kChangeStamps{.dbId = {}, .auditUser = "AuditUser", .auditTime = "AuditTime"};

// std::int64_t is long on some platforms and long long on others; the cast gives bound values the
// same type on each.
long long id(std::int64_t value)
{
    return static_cast<long long>(value);
}

}  // namespace

// Called inside the caller's transaction by both save and remove, so the check and the change that
// follows belong to one unit of work.
QString VoucherStore::changeRefusal(std::int64_t detId, bool allowPostedEdit)
{
    const QVariant posted = db::scalar(connection_, "SELECT Posted FROM GLTRH WHERE DetID = ?", {id(detId)});
    if (posted.isNull())
        return kNotFound;
    if (posted.toInt() != 0 && !allowPostedEdit)
        return kPostedRefused;
    return {};
}

VoucherStore::WrittenHeader VoucherStore::write(const VoucherDraft& draft, int lines, const LineRows& addLines)
{
    db::BatchInsert insert(connection_, "GLTRD",
                           {"DetailID", "DetID", "AccountID", "SubAccID", "Narration", "ChequeNo", "Amount"});
    // Written for new and changed vouchers alike: a posted voucher that is edited goes back to
    // unposted.
    const db::Fields fields{{"DocDate", draft.date}, {"Posted", 0}};
    // A change touches the date, Posted and the stamps. Book, configuration, month and number stay
    // as stored, whatever draft.period says, and the number is read back for the result.
    if (draft.detId != 0) {
        const std::int64_t detId = draft.detId;
        db::RowWriter(connection_, "GLTRH")
            .update(database::stamped(connection_, fields, kChangeStamps, draft.user), {{"DetID", id(detId)}});
        // The old lines go as a whole and the new ones get fresh ids, so no line has to be matched
        // with its earlier row.
        db::execute(connection_, "DELETE FROM GLTRD WHERE DetID = ?", {id(detId)});
        const std::int64_t docNo =
            db::scalar(connection_, "SELECT DocNo FROM GLTRH WHERE DetID = ?", {id(detId)}).toLongLong();
        addLines(insert, detId, database::takeVoucherIds(connection_, database::VoucherId::Line, lines));
        insert.flush();
        return {detId, docNo};
    }
    // The database id for the stamp, every id of the voucher and, on
    // PostgreSQL, the number's lock in one statement.
    const database::NewVoucherIds ids = database::takeNewVoucherIds(connection_, draft.period, lines);
    db::Fields row{{"DetID", id(ids.header)},
                   {"BookID", draft.period.bookId},
                   {"ConfigID", draft.period.configId},
                   {"DocMonth", draft.period.month}};
    const db::Fields stamps = database::stamped(ids.dbId, fields, kHeaderStamps, draft.user);
    row.insert(row.end(), stamps.begin(), stamps.end());
    addLines(insert, ids.header, ids.firstLine);
    // Here the header is inserted first and the lines follow in a statement of their own, once the
    // number is settled.
    if (connection_.backend() != db::Backend::PostgreSQL) {
        const std::int64_t docNo = database::insertVoucherRowWithNextNumber(connection_, draft.period, row, ids);
        insert.flush();
        return {ids.header, docNo};
    }
    // The lines ride in the header's round trip: their DetID is known, so
    // they stand whatever number the header gets.
    database::WrittenWithNumber with;
    // takeAsWith moves the batch into a WITH clause and its bound values into with.values, so this
    // path needs no flush.
    with.with = QStringLiteral("WITH ") + insert.takeAsWith(QStringLiteral("lines"), with.values);
    return {ids.header, database::insertVoucherRowWithNextNumber(connection_, draft.period, row, ids, &with)};
}

namespace {

// One GLTRD row as it is written.
struct StoredLine {
    QString accountId;
    long long subAccId = 0;
    QString narration;
    db::Value chequeNo;
    // Debit minus credit: above 0 for a debit, below 0 for a credit.
    core::Decimal amount;
};

// The rows to write: the typed lines at 2 decimals, the balancing line
// last with its narration whole; lines of amount 0 are left out.
std::vector<StoredLine> storedLines(const VoucherDraft& draft, const std::vector<LineAmounts>& amounts)
{
    // amounts[i] belongs to draft.lines[i], so both must have the same length and order. The extra
    // place is for the balancing line.
    std::vector<StoredLine> stored;
    stored.reserve(draft.lines.size() + 1);
    core::Decimal total;
    for (std::size_t i = 0; i < draft.lines.size(); ++i) {
        const VoucherLine& line = draft.lines[i];
        const core::Decimal amount = amounts[i].debit - amounts[i].credit;
        if (amount == core::Decimal())
            continue;
        // Narration is cut to 100 characters and the cheque number to 50; an empty cheque number
        // goes in as a default db::Value, not as an empty text.
        stored.push_back({line.accountId, static_cast<long long>(core::leadingNumber(line.subId)),
                          line.narration.left(100),
                          line.chequeNo.isEmpty() ? db::Value() : db::Value(line.chequeNo.left(50)), amount});
        total = total + amount;
    }
    // Typed lines of 500 and -200 leave 300, so the balancing line gets -300. When they already
    // sum to 0 no balancing line is added, as it would be a line of amount 0.
    if (draft.balancing && !draft.balancing->accountId.isEmpty() && total != core::Decimal())
        stored.push_back({draft.balancing->accountId, draft.balancing->subAccId, draft.balancing->narration, {}, -total});
    return stored;
}

}  // namespace

namespace {

SaveResult checkLines(const std::vector<VoucherLine>& lines, const std::vector<LineAmounts>& amounts)
{
    // Stops at the first bad line, so the user sees one message at a time. The last value marks
    // the refusal as a row check's.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        QString refusal = VoucherLineModel::refusal(lines[i], amounts[i].debit, amounts[i].credit);
        if (!refusal.isEmpty())
            return {std::move(refusal), 0, 0, true};
    }
    return {};
}

}  // namespace

SaveResult checkLines(const std::vector<VoucherLine>& lines)
{
    // The public form reads the amounts from the cell texts itself; save passes the ones
    // checkValues produced.
    std::vector<LineAmounts> amounts;
    amounts.reserve(lines.size());
    for (const VoucherLine& line : lines)
        amounts.push_back({VoucherLineModel::cellAmount(line.debit), VoucherLineModel::cellAmount(line.credit)});
    return checkLines(lines, amounts);
}

SaveResult VoucherStore::save(const VoucherDraft& draft)
{
    // The amounts found here serve both the row checks and the stored rows, so what was checked is
    // what gets written.
    const CheckedValues values = checkValues(draft);
    if (!values.refusal.isEmpty())
        return {values.refusal};
    if (SaveResult refused = checkLines(draft.lines, values.amounts); !refused.saved())
        return refused;
    const std::vector<StoredLine> lines = storedLines(draft, values.amounts);
    // Summed over the stored rows, balancing line included. A draft with a balancing account
    // therefore comes to 0 here, and one without it is refused unless its typed lines balance.
    core::Decimal total;
    for (const StoredLine& line : lines)
        total = total + line.amount;
    if (total != core::Decimal())
        return {draft.outOfBalanceMessage};
    // Reached with a sum of 0, which is also what a voucher holding nothing but zero amounts
    // gives.
    if (lines.empty())
        return {QStringLiteral("Empty voucher can not be saved.")};

    // Opened before the posted check, so that check, the ids, the number and the rows share one
    // transaction. The returns below leave without a commit.
    db::Transaction transaction(connection_);
    if (draft.detId != 0) {
        const QString refusal = changeRefusal(draft.detId, draft.allowPostedEdit);
        if (!refusal.isEmpty())
            return {refusal};
    }
    if (QString refusal = unknownIdRefusal(connection_, draft); !refusal.isEmpty())
        return {refusal};
    // write() reserves as many line ids as it is told, so the count must equal the rows the
    // callback adds. The callback numbers them upwards: from a first id of 71, three lines get 71,
    // 72 and 73, the order find() sorts by.
    const WrittenHeader header =
        write(draft, static_cast<int>(lines.size()), [&](db::BatchInsert& insert, std::int64_t detId, std::int64_t detailId) {
            for (const StoredLine& line : lines)
                insert.add({id(detailId++), id(detId), line.accountId, line.subAccId, line.narration, line.chequeNo,
                            line.amount});
        });
    transaction.commit();
    return {{}, header.detId, header.docNo};
}

std::optional<LoadedVoucher> VoucherStore::find(const database::VoucherPeriod& period, std::int64_t docNo)
{
    // The header has no year column in this query; the year comes from DocDate, so the same number
    // in another year is not matched.
    db::Query header(connection_, "SELECT DetID, DocNo, DocDate, Posted FROM GLTRH WHERE BookID = ? AND ConfigID = ?"
                                  " AND DocMonth = ? AND DocNo = ? AND " +
                                      connection_.dialect().yearOf("DocDate") + " = ?");
    header.exec({period.bookId, period.configId, period.month, id(docNo), period.year});
    if (!header.next())
        return std::nullopt;
    LoadedVoucher voucher{header.integer("DetID"), header.integer("DocNo"), header.date("DocDate"),
                          header.flag("Posted"), {}};
    // The left joins keep a line whose account or sub-account row is gone; an inner join would
    // drop it and the voucher would load unbalanced.
    db::Query lines(connection_, "SELECT d.AccountID, d.SubAccID, a.AccountName, s.SubAccName, d.Narration,"
                                 " d.ChequeNo, d.Amount FROM GLTRD d"
                                 " LEFT JOIN GLAMF a ON a.AccountID = d.AccountID"
                                 " LEFT JOIN GLAMFSL s ON s.AccountID = d.AccountID AND s.SubAccID = d.SubAccID"
                                 " WHERE d.DetID = ? ORDER BY d.DetailID");
    lines.exec({id(voucher.detId)});
    while (lines.next()) {
        VoucherLine line;
        line.accountId = lines.text("AccountID");
        const std::int64_t subId = lines.integer("SubAccID");
        line.subId = QString::number(subId);
        line.accountTitle = lines.text("AccountName");
        // Sub-account 0 stands for no sub-ledger and gets the fixed text instead of a looked-up
        // name.
        line.subTitle = subId != 0 ? lines.text("SubAccName") : kNoSubLedger;
        line.narration = lines.text("Narration");
        line.chequeNo = lines.text("ChequeNo");
        const core::Decimal amount = lines.decimal("Amount");
        // One side is filled and the other stays empty: 250 becomes debit 250, and -250 becomes
        // credit 250 without its sign.
        if (amount > core::Decimal())
            line.debit = amount.toPlainString();
        else
            line.credit = amount.abs().toPlainString();
        voucher.lines.push_back(line);
    }
    return voucher;
}

QString VoucherStore::remove(std::int64_t detId, bool allowPostedEdit)
{
    db::Transaction transaction(connection_);
    const QString refusal = changeRefusal(detId, allowPostedEdit);
    if (!refusal.isEmpty())
        return refusal;
    // Lines go before their header, so at no point do lines remain without one; the commit makes
    // both deletions final together.
    db::execute(connection_, "DELETE FROM GLTRD WHERE DetID = ?", {id(detId)});
    db::execute(connection_, "DELETE FROM GLTRH WHERE DetID = ?", {id(detId)});
    transaction.commit();
    return {};
}

}  // namespace gl
