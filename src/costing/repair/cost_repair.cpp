/*
 * Replays the ledger of one location item by item in date order and gives the selected issue lines
 * the cost that the running average yields at that point. CostRepair::run lists the items in
 * range, loads their rows through the reader connection and feeds them to a fresh ItemRepair per
 * item, which keeps the totals and writes through the writer. The reader's snapshot does not show
 * those writes, so the totals carry the new amounts in memory, and whatever must see them in the
 * tables is read through the writer.
 */
#include "costing/repair/cost_repair.h"

#include "core/decimal.h"
#include "core/error.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

#include <algorithm>
#include <vector>

namespace costing {

using core::Decimal;

namespace {

// The field order is the order of the braces in itemRows; change both together. pkid also serves
// as the key of the document's line in the update statements.
struct LedgerRow {
    std::int64_t pkid = 0;
    int locId = 0;
    int docType = 0;
    QString docDesc;
    int docNo = 0;
    QDate docDate;
    Decimal qty, conver, amount;
};

// Where each kind of issue keeps its cost, and how its header is found.
struct IssueTables {
    QString lineUpdate;
    QString headerUpdate;
    bool headerByLocation;
};

// Every lineUpdate binds rate, amount and line key in that order, whatever the columns are called,
// and every headerUpdate starts with the document number; write relies on both. The default serves
// docType 9, the one remaining type that rewritten lets through.
IssueTables issueTables(int docType)
{
    switch (docType) {
    case 2:
        return {"UPDATE ICRETD SET Cost = ?, CostAmt = ? WHERE DetID = ?",
                "UPDATE ICRETH SET Posted = 0 WHERE DocNo = ? AND LocID = ?", true};
    case 4:
        return {"UPDATE ICCNSD SET Cost = ?, Amount = ? WHERE DetID = ?", "UPDATE ICCNSH SET Posted = 0 WHERE DocNo = ?",
                false};
    case 5:
        return {"UPDATE ICTRAND SET Cost = ?, Amount = ? WHERE DetID = ?",
                "UPDATE ICTRANH SET Posted = 0 WHERE DocNo = ? AND FromLocID = ?", true};
    case 6:
        return {"UPDATE PSSALED SET Cost = ?, CostAmt = ? WHERE DetID = ?",
                "UPDATE PSSALEH SET Posted = 0 WHERE DocNo = ? AND LocID = ?", true};
    default:
        return {"UPDATE ICASMD SET Rate = ?, Amount = ? WHERE DetailID = ?",
                "UPDATE ICASMH SET Posted = 0 WHERE DocNo = ? AND LocID = ?", true};
    }
}

// One item's walk: the running totals and the writes they lead to, all on
// the write connection inside the item's transaction.
class ItemRepair {
public:
    ItemRepair(const CostRepairFilter& filter, db::Connection& reader, db::Connection& writer)
        : filter_(filter), reader_(reader), writer_(writer)
    {
    }

    int linesRewritten() const { return linesRewritten_; }

    // Rows must come in ledger order, since a price depends on the totals left by the rows before
    // it. A receipt of 6 units for 100.00 leaves a rate of 16.6667; an issue with qty -2 and
    // conver 1 then costs 33.3334, and the totals go on with 4 units worth 66.6666. Rows that are
    // not rewritten add their ledger amount unchanged.
    void apply(const LedgerRow& row)
    {
        const Decimal stock = row.qty * row.conver;
        Decimal rowAmount = row.amount;
        if (row.docType == 1) {
            // A receipt of no quantity adds its value but gives no rate.
            if (!stock.isZero())
                lastReceiptRate_ = Decimal::quotient({row.amount}, {row.qty, row.conver}, 4,
                                                     Decimal::Rounding::HalfAwayFromZero);
        } else if (rewritten(row)) {
            // With no stock on hand there is no average to take, so the last receipt's rate stands
            // in; it is zero until the item's first receipt with a quantity.
            const Decimal rate = runningQty_ > Decimal()
                                     ? Decimal::quotient({runningValue_}, {runningQty_}, 4, Decimal::Rounding::HalfToEven)
                                     : lastReceiptRate_;
            const Decimal costAmount = -Decimal::product({row.qty, row.conver, rate}, 4,
                                                         Decimal::Rounding::HalfAwayFromZero);
            write(row, rate, costAmount);
            rowAmount = -costAmount;
        }
        runningQty_ += stock;
        runningValue_ += rowAmount;
    }

private:
    // Decides only whether a row is repriced: rows outside the dates or of unselected kinds still
    // move the totals in apply. An invalid toDate sets no upper limit. Rows of types 5, 6 and 9
    // with another description keep their ledger amount.
    bool rewritten(const LedgerRow& row)
    {
        // Asked of every consumption row, as the adjustment test always was.
        const bool adjustment = row.docType == 4 && isConsAdjustment(row.docNo);
        const bool inDates = row.docDate >= filter_.fromDate && (!filter_.toDate.isValid() || row.docDate <= filter_.toDate);
        if (!inDates)
            return false;
        switch (row.docType) {
        case 2: return filter_.purchaseReturns;
        case 4: return filter_.consumptions && !adjustment;
        case 5: return filter_.transfers && row.docDesc == QLatin1String("Transfer Out");
        case 6: return filter_.sales && row.docDesc == QLatin1String("Sale");
        case 9: return filter_.assemblies && row.docDesc == QLatin1String("Assembly");
        default: return false;
        }
    }

    bool isConsAdjustment(int docNo)
    {
        return db::scalar(reader_, "SELECT COALESCE(ConsType, 0) FROM ICCNSH WHERE DocNo = ?", {docNo}).toInt() == 1;
    }

    // The line is updated before respread runs, because respread sums the material amounts as they
    // stand on this same connection.
    void write(const LedgerRow& row, Decimal rate, Decimal costAmount)
    {
        const IssueTables tables = issueTables(row.docType);
        db::execute(writer_, tables.lineUpdate, {rate, costAmount, row.pkid});
        if (tables.headerByLocation)
            db::execute(writer_, tables.headerUpdate, {row.docNo, row.locId});
        else
            db::execute(writer_, tables.headerUpdate, {row.docNo});
        ++linesRewritten_;
        if (row.docType == 9)
            respread(row.locId, row.docNo);
    }

    // The produced lines share the raw materials' total as it now stands,
    // by their own quantity over the produced stock units.
    void respread(int locId, int docNo)
    {
        // Runs again after each repriced material line, so the shares settle with the last one.
        // Materials of 90 over produced lines of 2 and 1, both with Conver 1, give 60 and 30.
        const Decimal materials = total("SUM(Amount)", 9, locId, docNo);
        const Decimal produced = total("SUM(Qty * Conver)", 7, locId, docNo);
        // Zero produced units cannot divide and zero materials leave nothing to share, so either
        // case clears the produced lines and ends here.
        if (materials.isZero() || produced.isZero()) {
            db::execute(writer_, "UPDATE ICASMD SET Amount = 0, Rate = 0 WHERE LocID = ? AND DocNo = ? AND TransType = 7",
                        {locId, docNo});
            return;
        }
        db::Query lines(writer_, "SELECT DetailID, Qty FROM ICASMD WHERE LocID = ? AND DocNo = ? AND TransType = 7");
        lines.exec({locId, docNo});
        // The shares are collected first, so the table is not updated while its own result is
        // still being read.
        std::vector<std::pair<std::int64_t, Decimal>> shares;
        while (lines.next())
            shares.emplace_back(lines.integer("DetailID"), lines.decimal("Qty"));
        for (const auto& [detailId, qty] : shares) {
            const Decimal amount = Decimal::quotient({qty, materials}, {produced}, 4, Decimal::Rounding::HalfAwayFromZero);
            // A zero quantity cannot divide the amount into a rate, so the stored Rate stays.
            if (qty.isZero())
                db::execute(writer_, "UPDATE ICASMD SET Amount = ? WHERE DetailID = ?", {amount, detailId});
            else
                db::execute(writer_, "UPDATE ICASMD SET Amount = ?, Rate = ? WHERE DetailID = ?",
                            {amount, amount / qty, detailId});
        }
    }

    // sum goes into the statement as SQL text, so pass only fixed expressions. Reading through
    // writer_ includes updates not yet committed.
    Decimal total(const char* sum, int transType, int locId, int docNo)
    {
        db::Query query(writer_, QString("SELECT %1 AS total FROM ICASMD WHERE LocID = ? AND DocNo = ? AND TransType = ?")
                                     .arg(QLatin1String(sum)));
        query.exec({locId, docNo, transType});
        return query.next() ? query.decimal("total") : Decimal();
    }

    const CostRepairFilter& filter_;
    db::Connection& reader_;
    db::Connection& writer_;
    Decimal runningQty_;
    Decimal runningValue_;
    Decimal lastReceiptRate_;
    int linesRewritten_ = 0;
};

std::vector<LedgerRow> itemRows(db::Query& rows, const QString& itemId, int locId)
{
    rows.exec({itemId, locId});
    std::vector<LedgerRow> result;
    while (rows.next())
        result.push_back({rows.integer("pkid"), int(rows.integer("LocID")), int(rows.integer("DocType")),
                          rows.text("DocDesc"), int(rows.integer("DocNo")), rows.date("DocDate"), rows.decimal("Qty"),
                          rows.decimal("Conver"), rows.decimal("Amount")});
    return result;
}

// Passes on the start, then a row count only once another hundredth of
// the rows is done, and the end: a run of a million rows reports as often
// as one of a thousand, naming the item it is on.
class ProgressSteps {
public:
    static constexpr int kSteps = 100;

    // A step is at least one row: 1000 rows step by 10, 50 rows by 1. progress is kept by
    // reference and must outlive this object.
    ProgressSteps(const CostRepair::Progress& progress, int total)
        : progress_(progress), total_(total), step_(std::max(1, total / kSteps))
    {
    }

    void report(int done, const QString& itemId)
    {
        // The end passes even between steps, and a count already reported is dropped, so the first
        // item is not announced twice at 0.
        if (!progress_ || (done < next_ && done != total_) || done == reported_)
            return;
        progress_(done, total_, itemId);
        reported_ = done;
        next_ = done + step_;
    }

private:
    const CostRepair::Progress& progress_;
    int total_;
    int step_;
    int next_ = 0;
    int reported_ = -1;
};

}  // namespace

CostRepair::Result CostRepair::run(const CostRepairFilter& filter, const Progress& progress,
                                   const StopRequested& stopRequested) const
{
    db::Connection reader(connectionString_);
    db::Connection writer(connectionString_);
    // Every item is read from one snapshot, whatever the run writes meanwhile.
    db::Transaction snapshot(reader, db::Transaction::Access::ReadOnly);
    // PostgreSQL takes the isolation level only before the transaction's first query, so this must
    // stay ahead of the item list.
    if (reader.backend() == db::Backend::PostgreSQL)
        db::execute(reader, "SET TRANSACTION ISOLATION LEVEL REPEATABLE READ");

    db::Query items(reader, "SELECT ItemID, COUNT(*) AS lines FROM ICLEDG WHERE ItemID >= ? AND ItemID <= ? AND LocID = ?"
                            " GROUP BY ItemID ORDER BY ItemID");
    // An empty From is the lowest code, never a NULL that matches nothing.
    const auto code = [](const QString& text) { return text.isNull() ? QString("") : text; };
    items.exec({code(filter.fromItem), code(filter.toItem), filter.locId});
    std::vector<std::pair<QString, int>> itemLines;
    int total = 0;
    while (items.next()) {
        itemLines.emplace_back(items.text("ItemID"), int(items.integer("lines")));
        total += itemLines.back().second;
    }
    ProgressSteps steps(progress, total);
    // The first item is named as the run starts on it.
    steps.report(0, itemLines.empty() ? QString() : itemLines.front().first);

    // The order decides the costs: on one date the lower DocType values come first, so receipts
    // (1) count before issues.
    db::Query rows(reader, "SELECT pkid, LocID, DocType, DocDesc, DocNo, DocDate, Qty, Conver, Amount FROM ICLEDG"
                           " WHERE ItemID = ? AND LocID = ? ORDER BY DocDate, DocType, DocNo, pkid");
    Result result;
    int done = 0;
    for (const auto& [itemId, lines] : itemLines) {
        // Stopping is possible only between items, so a stop never leaves an item half rewritten,
        // and the earlier ones stay committed.
        if (stopRequested && stopRequested()) {
            result.stopped = true;
            break;
        }
        steps.report(done, itemId);
        db::Transaction rewrite(writer);
        ItemRepair repair(filter, reader, writer);
        for (const LedgerRow& row : itemRows(rows, itemId, filter.locId)) {
            try {
                repair.apply(row);
            } catch (const core::Error& error) {
                throw core::Error(QString("The cost of %1 was not repaired; %2 %3 failed: %4")
                                      .arg(itemId, row.docDesc)
                                      .arg(row.docNo)
                                      .arg(error.description()));
            }
            steps.report(++done, itemId);
        }
        rewrite.commit();
        ++result.items;
        result.linesRewritten += repair.linesRewritten();
    }
    snapshot.commit();
    return result;
}

}  // namespace costing
