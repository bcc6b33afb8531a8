/*
 * Finds voucher lines by joining GLTRD to its headers in GLTRH, and rewrites their account and
 * party. One helper builds the condition for the listing, the count and the update, so all three
 * match lines by the same rule. The move repeats the target check inside its own transaction, then
 * updates and commits.
 */
#include "gl/utilities/account_transfer_store.h"

#include "core/code_mask.h"
#include "core/error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace gl {

namespace {

// The condition on GLTRD d joined to GLTRH h, and its values.
struct Condition {
    // Holds one question mark for each entry of values, in the same order; a clause and its values
    // must be added together.
    QString sql;
    std::vector<db::Value> values;
};

// The four fixed clauses always apply, and a SubAccID of 0 is matched literally, so it finds lines
// without a party and not those of every party. A book and a range from 10 to 20 add three more
// values, making seven.
Condition selectionCondition(const TransferSelection& selection)
{
    Condition condition{"d.AccountID = ? AND d.SubAccID = ? AND h.DocDate BETWEEN ? AND ?",
                        {selection.accountId, static_cast<long long>(selection.subAccId), selection.from,
                         selection.to}};
    if (!selection.bookId.isEmpty()) {
        condition.sql += " AND h.BookID = ?";
        condition.values.emplace_back(selection.bookId);
    }
    // BETWEEN includes both ends, and a first number above the last matches nothing.
    if (selection.firstDocNo && selection.lastDocNo) {
        condition.sql += " AND h.DocNo BETWEEN ? AND ?";
        condition.values.emplace_back(static_cast<long long>(*selection.firstDocNo));
        condition.values.emplace_back(static_cast<long long>(*selection.lastDocNo));
    }
    return condition;
}

}  // namespace

QStringList AccountTransferStore::bookIds() const
{
    QStringList ids;
    // Grouping yields each book once, however many vouchers it has; the list holds books that have
    // vouchers, not all those in GLBOOKS.
    db::Query query(connection_, "SELECT BookID FROM GLTRH GROUP BY BookID ORDER BY BookID");
    query.exec();
    while (query.next())
        ids << query.text("BookID");
    return ids;
}

std::vector<TransferLine> AccountTransferStore::lines(const TransferSelection& selection) const
{
    const Condition condition = selectionCondition(selection);
    // The names come through left joins, so a line whose book, account or party has no master row
    // is still listed. An inner join would hide lines that the move would nevertheless change.
    // DetailID comes last in the sort to give lines of one voucher a fixed order.
    db::Query query(connection_,
                    "SELECT h.BookID, h.ConfigID, h.DocNo, h.DocMonth, h.DocDate, b.BookName, d.AccountID,"
                    " d.SubAccID, a.AccountName, s.SubAccName, d.Narration, d.Amount"
                    " FROM GLTRD d JOIN GLTRH h ON h.DetID = d.DetID"
                    " LEFT JOIN GLBOOKS b ON b.BookID = h.BookID"
                    " LEFT JOIN GLAMF a ON a.AccountID = d.AccountID"
                    " LEFT JOIN GLAMFSL s ON s.AccountID = d.AccountID AND s.SubAccID = d.SubAccID"
                    " WHERE " + condition.sql + " ORDER BY h.DocDate, h.BookID, h.DocNo, d.DetailID");
    query.exec(condition.values);
    std::vector<TransferLine> lines;
    while (query.next()) {
        TransferLine line;
        line.bookId = query.text("BookID");
        line.configId = query.integer("ConfigID");
        line.docNo = query.integer("DocNo");
        line.docMonth = query.integer("DocMonth");
        line.docDate = query.date("DocDate");
        line.bookName = query.text("BookName");
        line.accountId = query.text("AccountID");
        line.subAccId = query.integer("SubAccID");
        line.accountName = query.text("AccountName");
        line.subAccName = query.text("SubAccName");
        line.narration = query.text("Narration");
        const core::Decimal amount = query.decimal("Amount");
        // Amount is signed: 250 becomes a debit of 250 and no credit, -250 a credit of 250 and no
        // debit, and zero leaves both at zero.
        line.debit = amount > core::Decimal() ? amount : core::Decimal();
        line.credit = amount < core::Decimal() ? -amount : core::Decimal();
        lines.push_back(line);
    }
    return lines;
}

// The name tables are not joined, as they have no part in the condition.
int AccountTransferStore::lineCount(const TransferSelection& selection) const
{
    const Condition condition = selectionCondition(selection);
    return db::scalar(connection_,
                      "SELECT COUNT(*) FROM GLTRD d JOIN GLTRH h ON h.DetID = d.DetID WHERE " + condition.sql,
                      condition.values)
        .toInt();
}

QString AccountTransferStore::targetMessage(const TransferSelection& selection, const QString& accountId,
                                            std::int64_t subAccId) const
{
    // The mask decides what counts as empty, so a code box holding nothing but its fixed
    // characters can be recognised as blank.
    if (core::accountCodeMask().isEmpty(accountId))
        return QStringLiteral("Enter the account to move the transactions to.");
    const QVariant subLedger = db::scalar(connection_, "SELECT SubLedger FROM GLAMF WHERE AccountID = ?", {accountId});
    if (subLedger.isNull())
        return QStringLiteral("Account Code not found in chart of account.");
    // Party 0 means none and is not looked up. The query selects the constant 1, so a null result
    // can only mean that no row exists.
    if (subAccId != 0
        && db::scalar(connection_, "SELECT 1 FROM GLAMFSL WHERE AccountID = ? AND SubAccID = ?",
                      {accountId, static_cast<long long>(subAccId)})
               .isNull())
        return QStringLiteral("Sub Ledger Code not found.");
    // Both parts must agree to be refused: moving from party 3 to party 4 of one account is
    // allowed. The account is compared without regard to case.
    if (accountId.compare(selection.accountId, Qt::CaseInsensitive) == 0 && subAccId == selection.subAccId)
        return QStringLiteral("The target account is the same as the source account.");
    return {};
}

int AccountTransferStore::move(const TransferSelection& selection, const QString& accountId,
                               std::int64_t subAccId)
{
    db::Transaction transaction(connection_);
    // The screen has already asked this, but the account or party may have been deleted while the
    // user was answering, and other callers may not have asked at all.
    if (const QString message = targetMessage(selection, accountId, subAccId); !message.isEmpty())
        throw core::Error(message);
    const Condition condition = selectionCondition(selection);
    // The values follow the question marks in the statement: the two of SET come first, then those
    // of the condition. Without a book or range that makes six.
    std::vector<db::Value> values{accountId, static_cast<long long>(subAccId)};
    values.insert(values.end(), condition.values.begin(), condition.values.end());
    // The condition needs header columns that GLTRD lacks, so the joined subquery first finds the
    // DetailIDs and the update then changes those lines.
    const int moved = db::execute(connection_,
                                  "UPDATE GLTRD SET AccountID = ?, SubAccID = ? WHERE DetailID IN"
                                  " (SELECT d.DetailID FROM GLTRD d JOIN GLTRH h ON h.DetID = d.DetID WHERE "
                                      + condition.sql + ")",
                                  values);
    transaction.commit();
    return moved;
}

}  // namespace gl
