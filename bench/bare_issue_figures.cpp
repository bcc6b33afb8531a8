#include "bare_issue_figures.h"

#include "costing/item_cost.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace bench {

namespace {

// One kind of ledger line as the raw branch reads it: its tables, where its
// location is, its signed quantity and amount, its rate and whether its rows
// are receipt layers.
struct BareKind {
    int docType;
    const char* from;
    const char* location;
    const char* only;  // the kind's own rows of a shared table, or empty
    const char* pkid;
    const char* qty;
    const char* amount;
    const char* rate;
    const char* layer;
};

const std::vector<BareKind>& bareKinds();

// Whether some rows of the kind are receipt layers.
bool holdsLayers(const BareKind& kind)
{
    return QLatin1String(kind.layer) != QLatin1String("0");
}

const std::vector<BareKind>& bareKinds()
{
    static const std::vector<BareKind> kinds{
        {1, "ICRECD d JOIN ICRECH h ON h.LocID = d.LocID AND h.DocNo = d.DocNo", "d.LocID", "", "d.DetID",
         "d.Qty * d.Conver", "d.Amount", "d.Rate * d.Conver", "1"},
        {2, "ICRETD d JOIN ICRETH h ON h.LocID = d.LocID AND h.DocNo = d.DocNo", "d.LocID", "", "d.DetID",
         "-d.Qty * d.Conver", "-d.CostAmt", "d.Cost * d.Conver", "0"},
        {3, "ICTRAND d JOIN ICTRANH h ON h.FromLocID = d.FromLocID AND h.DocNo = d.DocNo", "h.ToLocID", "",
         "d.DetID", "d.Qty * d.Conver", "d.Amount", "d.Cost * d.Conver", "1"},
        {4, "ICCNSD d JOIN ICCNSH h ON h.DocNo = d.DocNo", "h.LocID", "", "d.DetID", "-d.Qty * d.Conver", "-d.Amount",
         "d.Cost * d.Conver", "0"},
        {5, "ICTRAND d JOIN ICTRANH h ON h.FromLocID = d.FromLocID AND h.DocNo = d.DocNo", "d.FromLocID", "",
         "d.DetID", "-d.Qty * d.Conver", "-d.Amount", "d.Cost * d.Conver", "0"},
        {6, "PSSALED d JOIN PSSALEH h ON h.LocID = d.LocID AND h.DocNo = d.DocNo", "d.LocID", "", "d.DetID",
         "-d.Qty * d.conver", "-d.CostAmt", "d.Cost * d.conver", "CASE WHEN d.Qty < 0 THEN 1 ELSE 0 END"},
        {7, "ICASMD d JOIN ICASMH h ON h.LocID = d.LocID AND h.DocNo = d.DocNo", "d.LocID", " AND d.TransType = 7",
         "d.DetailID", "d.Qty * d.Conver", "d.Amount", "d.Rate", "0"},
        {8, "ICASMD d JOIN ICASMH h ON h.LocID = d.LocID AND h.DocNo = d.DocNo", "d.LocID", " AND d.TransType = 8",
         "d.DetailID", "d.Qty * d.Conver", "d.Amount * 0", "d.Rate * 0", "0"},
        {9, "ICASMD d JOIN ICASMH h ON h.LocID = d.LocID AND h.DocNo = d.DocNo", "d.LocID", " AND d.TransType = 9",
         "d.DetailID", "-d.Qty * d.Conver", "-d.Amount", "d.Rate * d.Conver", "0"},
    };
    return kinds;
}

// A line's stock units rounded once to four places, as the layer walk adds
// them (SQLite keeps a whole product as it is).
QString walkUnits(db::Backend backend, const QString& units)
{
    if (backend == db::Backend::SQLite)
        return QString("CASE WHEN %1 = CAST(%1 AS INTEGER) THEN %1 ELSE ROUND(%1, 4) END").arg(units);
    return QString("ROUND(%1, 4)").arg(units);
}

// The moving average's sums: each kind's kept lines summed as its item index
// hands them over on SQLite (no sort for the groups), all rows at once on
// PostgreSQL (a sum per kind keeps its large tables from parallel workers).
// Placeholders per kind: the items, the location, the day, the issue's kind
// and number.
QString averageSql(db::Backend backend, const QString& item)
{
    const bool perKind = backend == db::Backend::SQLite;
    QStringList branches;
    for (const BareKind& kind : bareKinds())
        branches << QString("SELECT d.ItemID AS ItemID, %1 AS q, %2 AS a FROM %3 WHERE %4 AND %5 = ? AND d.DocDate <= ?%6"
                            " AND NOT (%7 = ? AND h.DocNo >= ?)%8")
                        .arg(perKind ? QString("SUM(%1)").arg(kind.qty) : QString(kind.qty),
                             perKind ? QString("SUM(%1)").arg(kind.amount) : QString(kind.amount), kind.from, item,
                             kind.location, kind.only)
                        .arg(kind.docType)
                        .arg(perKind ? " GROUP BY d.ItemID" : "");
    return "SELECT ItemID, SUM(q) AS stock, SUM(a) AS amount FROM (" + branches.join(" UNION ALL ")
           + ") kinds GROUP BY ItemID";
}

// The FIFO figures as the engine walks them, by days: the lines summed by
// item and day (the kept lines' stock, the balance and the receipt layers),
// the days walked by a running sum of receipts to the first that passes
// what was consumed; per item its stock, that day, the receipts before it,
// what was consumed and its strays. A walk by days holds only while every
// line's copied date is its document's and no receipt row is negative, so
// the lines of either date up to the day are read and those counted as
// strays, as any walk by days must. Placeholders per kind: the issue's kind
// and number, its kind, day and number again, the items, the location and
// the day twice.
QString fifoDaysSql(db::Backend backend, const QString& item)
{
    // Summed as the average's sums are: per kind as SQLite's item index hands
    // the lines over, all rows at once on PostgreSQL.
    const bool perKind = backend == db::Backend::SQLite;
    const auto summed = [perKind](const QString& column) { return perKind ? "SUM(" + column + ")" : column; };
    QStringList branches;
    for (const BareKind& kind : bareKinds()) {
        const QString qty = QString("(%1)").arg(kind.qty);
        const QString units = walkUnits(backend, qty);
        const QString stock = QString("CASE WHEN NOT (%1 = ? AND h.DocNo >= ?) THEN %2 END").arg(kind.docType).arg(qty);
        const QString balance = QString("CASE WHEN NOT (%1 = ? AND ((d.DocDate = ? AND %2 < 0) OR h.DocNo >= ?)) THEN %3 END")
                                    .arg(kind.docType)
                                    .arg(qty, units);
        const QString receipts = QString("CASE WHEN %1 = 1 THEN %2 END").arg(kind.layer, units);
        const QString negativeLayer =
            holdsLayers(kind) ? QString(" AND NOT (%1 = 1 AND %2 < 0)").arg(kind.layer, qty) : QString();
        const QString strays = QString("CASE WHEN d.DocDate = h.DocDate%1 THEN 0 ELSE 1 END").arg(negativeLayer);
        branches << QString("SELECT d.ItemID AS ItemID, d.DocDate AS day, %1 AS stock, %2 AS balance, %3 AS receipts,"
                            " %4 AS strays FROM %5 WHERE %6 AND %7 = ? AND (d.DocDate <= ? OR h.DocDate <= ?)%8%9")
                        .arg(summed(stock), summed(balance), summed(receipts), summed(strays), kind.from, item,
                             kind.location, kind.only, perKind ? " GROUP BY d.ItemID, d.DocDate" : "");
    }
    const QString days = "WITH days AS (SELECT ItemID, day, SUM(stock) AS stock, SUM(balance) AS balance,"
                         " SUM(receipts) AS receipts, SUM(strays) AS strays FROM (" + branches.join(" UNION ALL ") + ") kinds"
                         " GROUP BY ItemID, day),";
    if (backend == db::Backend::PostgreSQL)
        // The totals and the running sum as windows over the days, one sort,
        // as the engine walks there: the days joined with their totals were
        // sorted twice.
        return days +
               " walk AS (SELECT ItemID, day, COALESCE(receipts, 0) AS ofDay,"
               "  SUM(receipts) OVER (PARTITION BY ItemID ORDER BY day ROWS UNBOUNDED PRECEDING) AS running,"
               "  SUM(stock) OVER (PARTITION BY ItemID) AS stock, SUM(balance) OVER (PARTITION BY ItemID) AS balance,"
               "  SUM(receipts) OVER (PARTITION BY ItemID) AS receipts, SUM(strays) OVER (PARTITION BY ItemID) AS strays"
               "  FROM days),"
               " crossing AS (SELECT ItemID, stock, strays, day, running - ofDay AS before, receipts - balance AS consumed,"
               "  CASE WHEN ROUND(balance, 4) > 0 AND ROUND(receipts, 4) > 0"
               "   AND ROUND(running, 4) > ROUND(receipts - balance, 4) THEN 1 ELSE 0 END AS crosses FROM walk),"
               " ranked AS (SELECT crossing.*, ROW_NUMBER() OVER (PARTITION BY ItemID ORDER BY crosses DESC, day) AS k"
               "  FROM crossing)"
               " SELECT ItemID, stock, CASE WHEN crosses = 1 THEN day END, CASE WHEN crosses = 1 THEN before END,"
               " CASE WHEN crosses = 1 THEN consumed END, strays FROM ranked WHERE k = 1";
    // On SQLite the windows cost more than the totals grouped apart.
    return days +
           " totals AS (SELECT ItemID, SUM(stock) AS stock, SUM(balance) AS balance, SUM(receipts) AS receipts,"
           "  SUM(strays) AS strays FROM days GROUP BY ItemID),"
           " walk AS (SELECT ItemID, day, COALESCE(receipts, 0) AS ofDay,"
           "  SUM(receipts) OVER (PARTITION BY ItemID ORDER BY day ROWS UNBOUNDED PRECEDING) AS running FROM days),"
           " crossing AS (SELECT w.ItemID AS ItemID, w.day AS day, w.running - w.ofDay AS before,"
           "  t.receipts - t.balance AS consumed, ROW_NUMBER() OVER (PARTITION BY w.ItemID ORDER BY w.day) AS k"
           "  FROM walk w JOIN totals t ON t.ItemID = w.ItemID WHERE ROUND(t.balance, 4) > 0"
           "  AND ROUND(t.receipts, 4) > 0 AND ROUND(w.running, 4) > ROUND(t.receipts - t.balance, 4))"
           " SELECT t.ItemID, t.stock, c.day, c.before, c.consumed, t.strays FROM totals t"
           " LEFT JOIN crossing c ON c.ItemID = t.ItemID AND c.k = 1";
}

// The receipt layers of `pairs` items on one day each (placeholders: the
// item, the location and the day of each pair), in the walk's order.
QString fifoDayRowsSql(db::Backend backend, int pairs)
{
    QStringList branches;
    for (const BareKind& kind : bareKinds()) {
        if (!holdsLayers(kind))
            continue;
        const QString units = walkUnits(backend, QString("(%1)").arg(kind.qty));
        const QString pair = QString("(d.ItemID = ? AND %1 = ? AND d.DocDate = ?)").arg(kind.location);
        const QString onlyLayers = QLatin1String(kind.layer) == QLatin1String("1")
                                       ? QString()
                                       : QString(" AND %1 = 1").arg(kind.layer);
        branches << QString("SELECT d.ItemID AS ItemID, %1 AS t, h.DocNo AS no, %2 AS id, %3 AS q, %4 AS rate,"
                            " d.Conver AS conver FROM %5 WHERE (%6)%7")
                        .arg(kind.docType)
                        .arg(kind.pkid, units, kind.rate, kind.from, QStringList(pairs, pair).join(" OR "), onlyLayers);
    }
    return "SELECT ItemID, q, rate, conver FROM (" + branches.join(" UNION ALL ") + ") layers ORDER BY ItemID, t, no, id";
}

QString issueFiguresSql(db::Backend backend, BareCosting costing, int items)
{
    const QString item =
        items == 1 ? QString("d.ItemID = ?") : "d.ItemID IN (" + QStringList(items, QStringLiteral("?")).join(", ") + ")";
    return costing == BareCosting::Fifo ? fifoDaysSql(backend, item) : averageSql(backend, item);
}

// SQLite walks the item index for a list of up to eight codes; for more it
// reads every line of the location by its document.
constexpr int kSqliteItemsAStatement = 8;

core::Decimal decimalOf(const BareRow& row, int column)
{
    return row.isNull(column) ? core::Decimal() : core::Decimal::fromText(row.text(column));
}

}  // namespace

BareIssueFigures::BareIssueFigures(db::Connection& connection, BareCosting costing, int tranType, int items)
    : costing_(costing), tranType_(tranType),
      perStatement_(connection.backend() == db::Backend::SQLite ? std::min(items, kSqliteItemsAStatement) : items)
{
    statement_ = std::make_unique<BareStatement>(connection, issueFiguresSql(connection.backend(), costing, perStatement_));
    if (costing == BareCosting::Fifo)
        dayRows_ = std::make_unique<BareStatement>(connection, fifoDayRowsSql(connection.backend(), perStatement_));
}

const std::map<QString, BareIssueFigures::Figures>& BareIssueFigures::read(const QStringList& items, int locId,
                                                                           const QDate& day, std::int64_t docNo)
{
    figures_.clear();
    unwalkable_.clear();
    for (qsizetype from = 0; from < items.size(); from += perStatement_) {
        QStringList some = items.mid(from, perStatement_);
        // A short last group repeats its last code: one statement serves all.
        while (some.size() < perStatement_)
            some << some.back();
        readStatement(some, locId, day, docNo);
    }
    return figures_;
}

void BareIssueFigures::readStatement(const QStringList& items, int locId, const QDate& day, std::int64_t docNo)
{
    const bool fifo = costing_ == BareCosting::Fifo;
    std::vector<db::Value> values;
    for (std::size_t kind = 0; kind < bareKinds().size(); ++kind) {
        if (fifo)
            values.insert(values.end(), {tranType_, docNo, tranType_, day, docNo});
        values.insert(values.end(), items.begin(), items.end());
        values.insert(values.end(), {locId, day});
        if (fifo)
            values.emplace_back(day);
        else
            values.insert(values.end(), {tranType_, docNo});
    }
    // By FIFO: the layers' day of each item whose receipts pass what was
    // consumed, the receipts before that day and what was consumed.
    struct Crossing {
        QString item;
        QString day;
        core::Decimal running;
        core::Decimal consumed;
        bool found = false;
    };
    std::vector<Crossing> crossings;
    statement_->run(values, [&](const BareRow& row) {
        if (fifo && row.number(5) != 0) {
            unwalkable_.insert(row.text(0));
            return;
        }
        Figures& item = figures_[row.text(0)];
        item.stock = decimalOf(row, 1);
        if (!fifo) {
            const core::Decimal amount = decimalOf(row, 2);
            item.cost = item.stock.isZero() ? core::Decimal() : amount / item.stock;
        } else if (!row.isNull(2)) {
            crossings.push_back({row.text(0), row.text(2), decimalOf(row, 3), decimalOf(row, 4)});
        }
    });
    if (crossings.empty())
        return;
    // The rows of those days, walked on from the receipts before them to the
    // first that passes what was consumed.
    std::vector<db::Value> pairs;
    for (const BareKind& kind : bareKinds()) {
        if (!holdsLayers(kind))
            continue;
        for (int at = 0; at < perStatement_; ++at) {
            const Crossing& crossing = crossings[std::min(std::size_t(at), crossings.size() - 1)];
            pairs.insert(pairs.end(), {crossing.item, locId, crossing.day});
        }
    }
    std::map<QString, Crossing*> byItem;
    for (Crossing& crossing : crossings)
        byItem[crossing.item] = &crossing;
    dayRows_->run(pairs, [&](const BareRow& row) {
        Crossing* crossing = byItem[row.text(0)];
        if (!crossing || crossing->found)
            return;
        crossing->running += decimalOf(row, 1);
        if (crossing->running > crossing->consumed) {
            crossing->found = true;
            figures_[crossing->item].cost = decimalOf(row, 2) / decimalOf(row, 3);
        }
    });
}

std::optional<core::Decimal> BareIssueFigures::issueCost(const QString& item, const core::Decimal& qty) const
{
    const auto found = figures_.find(item);
    if (found == figures_.end() || found->second.stock < qty)
        return std::nullopt;
    return found->second.cost;
}

bool BareIssueFigures::checkedOnce(benchmark::State& state, costing::ItemCost& engine, const QStringList& items,
                                   int locId, const QDate& day, std::int64_t docNo)
{
    if (checked_)
        return true;
    checked_ = true;
    state.PauseTiming();
    read(items, locId, day, docNo);
    if (!unwalkable_.empty()) {
        state.SkipWithError(QString("the raw walk by days cannot settle %1: a line's date is not its document's,"
                                    " or a receipt row is negative")
                                .arg(*unwalkable_.begin())
                                .toStdString()
                                .c_str());
        return false;
    }
    for (const auto& [item, figures] : figures_) {
        const core::Decimal stock = engine.ItemStock(item, locId, day, tranType_, int(docNo));
        const core::Decimal cost = engine.Cost(day, item, locId, tranType_, int(docNo));
        if (figures.stock != stock || figures.cost != cost) {
            state.SkipWithError(QString("the raw figures of %1 (stock %2, cost %3) differ from the engine's (%4, %5)")
                                    .arg(item, figures.stock.toString(), figures.cost.toString(), stock.toString(),
                                         cost.toString())
                                    .toStdString()
                                    .c_str());
            return false;
        }
    }
    if (figures_.empty()) {
        state.SkipWithError("the raw figures read no item");
        return false;
    }
    state.ResumeTiming();
    return true;
}

}  // namespace bench
