// Posting to accounts: KESTRIX_BENCH_POSTING_DOCUMENTS mixed documents
// (default 10000: a day's mix of sales, payment receipts, receipts,
// returns, transfers, consumptions, adjustments and assemblies, 5 lines
// over 3 item segments where they have lines) posted by the posting run
// over the vouchers of KESTRIX_BENCH_POSTING_LINES lines already there
// (default 200000), against the same documents claimed and read bare and
// their vouchers written bare into the shared ledger (ids and number taken,
// multi-row lines), one transaction each. On SQLite and, with the test
// server configured, on PostgreSQL.
#include "bare_document_claim.h"
#include "bare_statement.h"
#include "bare_voucher_write.h"
#include "batch_insert.h"
#include "bench_database.h"
#include "comparison.h"

#include "common/inventory.h"
#include "core/decimal.h"
#include "database/schema_runner.h"
#include "gl/accountposting/header_read.h"
#include "gl/accountposting/posting_rule.h"
#include "gl/accountposting/posting_rules.h"
#include "gl/accountposting/posting_run.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

#include <QDate>
#include <QStringList>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <tuple>
#include <vector>

namespace {

constexpr int kPostingLinesPerDocument = 5;
const QDate kPostingDay(2026, 12, 14);

QString postingItem(int line) { return QString("0%1-01-01-000%2").arg(line % 3 + 1).arg(line); }

// One voucher as posting wrote it, for the bare side to write again under
// ids and a number of its own.
struct CapturedVoucher {
    bench::BareVoucherHeader header;
    std::vector<std::vector<db::Value>> lines;  // AccountID, SubAccID, Narration, Amount
};

// A document the run claims, in the run's order, with the voucher it
// posted to (none: the run left it unposted).
struct ClaimedDocument {
    gl::accountposting::PostingDocument document;
    // Points into PostingBooks::vouchers_, so that vector must not grow once linkDocuments() has
    // set the pointers.
    const CapturedVoucher* voucher = nullptr;
};

// The company database of one size on one back end, built at its first use.
class PostingBooks {
public:
    // Both benchmarks ask with the same key and so share one database, its connection and its
    // captured vouchers; each has to call reset() before it posts.
    static PostingBooks& of(db::Backend backend, int documents, int linesThere)
    {
        static std::map<std::tuple<db::Backend, int, int>, std::unique_ptr<PostingBooks>> books;
        // The map is empty only until its first entry is made, so later calls do not register the
        // clean-up again.
        if (books.empty())
            bench::atEnd([] { books.clear(); });
        // A new key gets a null entry first. If the constructor throws, the entry stays null and
        // the next call tries again.
        auto& made = books[{backend, documents, linesThere}];
        if (!made)
            made.reset(new PostingBooks(backend, documents, linesThere));
        return *made;
    }

    // Leaves every document unposted and its December voucher gone.
    void reset()
    {
        // These are the eight header tables fillDocuments() writes. A new kind of document has to
        // be added here too, or its documents stay posted from one run to the next.
        const std::vector<QString> documentTables{"ICRECH", "ICRETH", "ICTRANH", "ICCNSH",
                                                  "PSSALEH", "PSPYRECH", "PSADJ", "ICASMH"};
        db::Transaction transaction(connection_);
        // December belongs to the posted documents alone: fill() dates its own vouchers January to
        // November, so they survive. The lines go before the headers because they are found
        // through them.
        db::execute(connection_, "DELETE FROM GLTRD WHERE DetID IN (SELECT DetID FROM GLTRH WHERE DocMonth = 12)");
        db::execute(connection_, "DELETE FROM GLTRH WHERE DocMonth = 12");
        // Both columns have to go back: the bare claim takes only rows with Posted = 0, and a link
        // left behind would name a deleted voucher.
        for (const QString& table : documentTables)
            db::execute(connection_, QString("UPDATE %1 SET Posted = 0, LinkDetID = NULL").arg(table));
        // PostgreSQL refuses VACUUM inside a transaction block, so the commit has to come first.
        transaction.commit();
        // On PostgreSQL the vouchers deleted stay in the indexes until a
        // vacuum: each run's numbers would be looked up past the last run's
        // dead entries, which no real day's posting meets.
        if (connection_.backend() == db::Backend::PostgreSQL)
            db::execute(connection_, "VACUUM GLTRH, GLTRD, " + QStringList(documentTables.begin(), documentTables.end())
                                                                  .join(", "));
    }
    int post(QStringList* messages = nullptr)
    {
        // The run gets plain pointers while rules_ keeps ownership. The constructor walks rules_
        // in the same order to list documents_, which is how the bare side comes to follow the
        // run's sequence.
        std::vector<gl::accountposting::PostingRule*> order;
        for (const auto& rule : rules_)
            order.push_back(rule.get());
        gl::accountposting::PostingRun run(connection_, inventory_);
        gl::accountposting::PostingRunEvents events;
        // Without a list the event stays unset, so the timed runs collect no text. The list is
        // only borrowed and has to outlive the run.
        if (messages)
            events.message = [messages](const QString& text) { *messages << text; };
        run.run(order, events);
        return run.postedCount();
    }
    db::Connection& connection() { return connection_; }
    const std::vector<CapturedVoucher>& vouchers() const { return vouchers_; }
    const std::vector<ClaimedDocument>& documents() const { return documents_; }

    // The documents marked posted and linked to a voucher of the day.
    std::size_t documentsLinked()
    {
        // Many documents share a table; the set makes sure each table is counted once.
        std::set<QString> tables;
        for (const ClaimedDocument& claimed : documents_)
            tables.insert(claimed.document.table);
        std::size_t linked = 0;
        // A document counts only with both the mark and a link to a December voucher, so the total
        // shows whether claims and vouchers were written together.
        for (const QString& table : tables)
            linked += db::scalar(connection_, "SELECT COUNT(*) FROM " + table + " WHERE Posted = 1 AND LinkDetID IN"
                                                  " (SELECT DetID FROM GLTRH WHERE DocMonth = 12)")
                          .toLongLong();
        return linked;
    }

private:
    // The order of steps matters: the rows are loaded before the rules look for documents, the
    // documents are listed before the trial run marks them, and the vouchers are captured after
    // it. The database is left in the posted state.
    PostingBooks(db::Backend backend, int documents, int linesThere)
        : database_(backend, QStringLiteral("posting%1_%2").arg(documents).arg(linesThere)),
          connection_(database_.connectionString())
    {
        connection_.open();
        database::createCompanyDatabase(connection_);
        // Each voucher there has two lines, so 200000 lines become 100000 vouchers; an odd figure
        // loses its last line.
        fill(documents, linesThere / 2);
        // Gives the planner statistics on the rows just loaded, so that its plans do not rest on
        // guesses about the tables.
        if (backend == db::Backend::PostgreSQL)
            db::execute(connection_, "ANALYZE");
        inventory_.setConnection(&connection_);
        inventory_.storeOptions();
        rules_ = gl::accountposting::allPostingRules(inventory_);
        // Takes each rule's documents together, rule after rule. The voucher stays null until
        // linkDocuments() finds one.
        for (const auto& rule : rules_)
            for (gl::accountposting::PostingDocument& document : rule->unposted(connection_))
                documents_.push_back({std::move(document), nullptr});
        QStringList messages;
        // This untimed run supplies the vouchers the bare side writes again. Its messages are kept
        // so that a failed check can show why a kind is absent.
        post(&messages);
        checkEveryKindPosted(messages);
        capture();
    }

    void fill(int documents, int vouchersThere)
    {
        db::Transaction transaction(connection_);
        db::execute(connection_, "INSERT INTO GLSetup (CompanyID, DbID) VALUES ('C01', 1)");
        // The book codes set here are the ones checkEveryKindPosted() looks for in GLTRH, except
        // PD, for which fillDocuments() makes no document.
        db::execute(connection_,
                    "INSERT INTO ICSETUP (CompanyID, Segment1, Segment2, Segment3, opt4, opt5, CostingMethod, AccLinkOn,"
                    " PrBookID, RtBookID, TrBookID, CnsBookID, SlBookID, PrdBookID, PyRecBookID, AdjBookID, AsmBookID,"
                    " CurrentLocID, AllowLocID, CDateOnly, AllowNegative, ErrSrNo, NoPost, SalesLinkOn, WHTaxAcc)"
                    " VALUES ('C01', 'A', 'B', 'C', '', '', 2, 0, 'PR', 'RT', 'TR', 'CN', 'SL', 'PD', 'PY', 'AD', 'AS',"
                    " 1, 1, 0, 0, 0, 0, 1, '02-001-0009')");
        db::execute(connection_, "INSERT INTO ICCCNT (CCID, CCName, AccountID, SubAccID) VALUES ('CC1', 'W', '06-001-0001', 0)");
        for (int line = 0; line < kPostingLinesPerDocument; ++line)
            db::execute(connection_, "INSERT INTO ICITEM (ItemID, Descp, seg1id) VALUES (?, 'Item', ?)",
                        {postingItem(line), QString("0%1").arg(line % 3 + 1)});
        // Each location and segment gets accounts of its own: location 2 with segment 3 has
        // 01-002-0003, 01-102-0003 and 05-002-0003. Location 2 is needed because the transfers go
        // there from location 1.
        for (int loc = 1; loc <= 2; ++loc)
            for (int segment = 1; segment <= 3; ++segment)
                db::execute(connection_, "INSERT INTO ICACCS (LocID, SegID, AccRec, AccRet, AccCost) VALUES (?, ?, ?, ?, ?)",
                            {loc, QString("0%1").arg(segment), QString("01-00%1-000%2").arg(loc).arg(segment),
                             QString("01-10%1-000%2").arg(loc).arg(segment), QString("05-00%1-000%2").arg(loc).arg(segment)});
        // The customers' collection type, a customer and the cash payment mode.
        db::execute(connection_,
                    "INSERT INTO PSCOLL (LocID, TypeID, AccountID, SalesACC, COGSACC, DiscAcc, WriteOffAcc, HireSale)"
                    " VALUES (1, 'CR', '03-001-0001', '04-001-0001', '08-001-0001', '06-002-0001', '06-002-0002', 0)");
        // Sales, payment receipts and adjustments all name customer 125 with type CR, whose
        // AccountID above is the one used here.
        db::execute(connection_, "INSERT INTO GLAMFSL (AccountID, SubAccID, SubAccName) VALUES ('03-001-0001', 125, 'Buyer')");
        // The payment lines name PayModeID 1 at location 1, which is this row.
        db::execute(connection_, "INSERT INTO PSRECTYP (LocID, PayModeID, AccountID, ModeType) VALUES (1, 1, '01-001-0009', 0)");
        {
            // The inner block ends both batches before the documents are filled and the
            // transaction commits.
            bench::BatchInsert headers(connection_, "GLTRH", {"DetID", "BookID", "ConfigID", "DocNo", "DocMonth", "DocDate", "DbID"});
            bench::BatchInsert lines(connection_, "GLTRD", {"DetailID", "DetID", "AccountID", "SubAccID", "Amount"});
            const char* books[] = {"PR", "TR", "CN"};
            // Months run from 1 to 11 and days from 1 to 28, so each date exists and December
            // stays free: i = 10 gives 11 November, i = 11 gives 12 January.
            for (int i = 1; i <= vouchersThere; ++i) {
                const QDate date(2026, 1 + i % 11, 1 + i % 28);
                headers.add({i, books[i % 3], 0, i, date.month(), date, 1});
                // Detail ids 2i and 2i + 1 never collide between vouchers: i = 1 takes 2 and 3, i
                // = 2 takes 4 and 5. The two amounts cancel, so the voucher balances.
                lines.add({2 * i, i, "01-001-0001", 0, core::Decimal(10)});
                lines.add({2 * i + 1, i, "06-001-0001", 0, core::Decimal(-10)});
            }
        }
        fillDocuments(documents);
        transaction.commit();
    }

    // Of every 20 documents: 9 sales, 4 payment receipts, 2 receipts and
    // one of each other kind.
    void fillDocuments(int documents)
    {
        bench::BatchInsert receipts(connection_, "ICRECH", {"LocID", "DocNo", "DocDate", "AccountID", "SubAccID", "BillAmt",
                                                            "whtax", "InclTax", "AuditUser", "Posted"});
        bench::BatchInsert receiptLines(connection_, "ICRECD", {"DocNo", "LocID", "ItemID", "Qty", "Amount"});
        bench::BatchInsert returns(connection_, "ICRETH", {"LocID", "DocNo", "DocDate", "AccountID", "SubAccID", "BillAmt",
                                                           "whtax", "InclTax", "AuditUser", "Posted"});
        bench::BatchInsert returnLines(connection_, "ICRETD", {"DocNo", "LocID", "ItemID", "Qty", "Amount", "CostAmt"});
        bench::BatchInsert transfers(connection_, "ICTRANH", {"FromLocID", "DocNo", "DocDate", "ToLocID", "AuditUser", "Posted"});
        bench::BatchInsert transferLines(connection_, "ICTRAND", {"DocNo", "FromLocID", "ItemID", "Conver", "Qty", "Cost", "Amount"});
        bench::BatchInsert consumptions(connection_, "ICCNSH", {"DocNo", "DocDate", "CCID", "LocID", "AuditUser", "Posted"});
        bench::BatchInsert consumptionLines(connection_, "ICCNSD", {"DocNo", "ItemID", "Qty", "Amount"});
        bench::BatchInsert sales(connection_, "PSSALEH", {"LocID", "DocNo", "DocDate", "TypeID", "CustID", "Narration",
                                                          "Amount", "tax", "AuditUser", "Posted"});
        bench::BatchInsert saleLines(connection_, "PSSALED", {"DocNo", "LocID", "ItemID", "Qty", "Amount", "CostAmt",
                                                              "taxacc1", "taxamt1"});
        bench::BatchInsert payments(connection_, "PSPYRECH", {"RecID", "LocID", "ComNo", "DocDate", "CustLocID", "TypeID",
                                                              "CustID", "DocNo", "TotalAmt", "PrAmt", "OpenUser",
                                                              "AuditUser", "Posted"});
        bench::BatchInsert paymentLines(connection_, "PSPYRECD", {"LocID", "RecID", "PayModeID", "Amount"});
        bench::BatchInsert adjustments(connection_, "PSADJ", {"LocID", "DocNo", "DocDate", "TransType", "TrTypeID1",
                                                              "CustID1", "Amount1", "AuditUser", "Posted"});
        bench::BatchInsert assemblies(connection_, "ICASMH", {"LocID", "DocNo", "DocDate", "AuditUser", "Posted"});
        bench::BatchInsert assemblyLines(connection_, "ICASMD", {"DocNo", "LocID", "ItemID", "Qty", "Amount", "TransType"});
        const core::Decimal lines(kPostingLinesPerDocument);
        // The running number serves as the document number in each table, so none repeats. At
        // least 11 documents are needed: the first sale is document 11, and checkEveryKindPosted()
        // throws when a kind is absent.
        for (int doc = 1; doc <= documents; ++doc) {
            // Amounts run from 100000 to 112000 units and costs from 70000 to 78800, so a line's
            // cost stays below its amount. As 97 and 89 share no factor, a pair of amount and cost
            // comes back only after 8633 documents.
            const core::Decimal amount = core::Decimal::fromUnits(100000 + doc % 97 * 125);
            const core::Decimal cost = core::Decimal::fromUnits(70000 + doc % 89 * 100);
            // Remainders 11 to 19 have no case of their own and fall to the default, which makes
            // the nine sales.
            switch (doc % 20) {
            case 0:
            case 10:
                // The lines all carry the same amount, so the header's total is exactly their sum;
                // the returns and sales below keep the same rule.
                receipts.add({1, doc, kPostingDay, "02-001-0001", 1, amount * lines, 0, 0, "bench", 0});
                for (int line = 0; line < kPostingLinesPerDocument; ++line)
                    receiptLines.add({doc, 1, postingItem(line), 1, amount});
                break;
            case 1:
                returns.add({1, doc, kPostingDay, "02-001-0001", 1, amount * lines, 0, 0, "bench", 0});
                for (int line = 0; line < kPostingLinesPerDocument; ++line)
                    returnLines.add({doc, 1, postingItem(line), 1, amount, cost});
                break;
            case 2:
                // From location 1 to location 2, so the two sides of a transfer have different
                // accounts in ICACCS.
                transfers.add({1, doc, kPostingDay, 2, "bench", 0});
                for (int line = 0; line < kPostingLinesPerDocument; ++line)
                    transferLines.add({doc, 1, postingItem(line), 1, 1, amount, amount});
                break;
            case 3:
                consumptions.add({doc, kPostingDay, "CC1", 1, "bench", 0});
                for (int line = 0; line < kPostingLinesPerDocument; ++line)
                    consumptionLines.add({doc, postingItem(line), 1, amount});
                break;
            case 4:
                // An adjustment has no line table; its amount and customer stand in the header
                // alone.
                adjustments.add({1, doc, kPostingDay, 0, "CR", 125, amount, "bench", 0});
                break;
            case 5:
                // Four components make the fifth line's item.
                assemblies.add({1, doc, kPostingDay, "bench", 0});
                for (int line = 0; line + 1 < kPostingLinesPerDocument; ++line)
                    assemblyLines.add({doc, 1, postingItem(line), 1, amount, 9});
                // The components carry TransType 9 and the item made from them 7. Its amount is
                // the sum of the four component amounts, so both sides of the assembly are equal.
                assemblyLines.add({doc, 1, postingItem(kPostingLinesPerDocument - 1), 1, amount * core::Decimal(4), 7});
                break;
            case 6:
            case 7:
            case 8:
            case 9:
                // The total, PrAmt and the single payment line carry the same amount, so header
                // and line agree.
                payments.add({doc, 1, doc, kPostingDay, 1, "CR", 125, 0, amount, amount, "bench", "bench", 0});
                paymentLines.add({1, doc, 1, amount});
                break;
            default: {
                // A sale with 17% tax on each line.
                const core::Decimal tax = core::Decimal::product({amount, core::Decimal::fromUnits(1700)}, 2,
                                                                 core::Decimal::Rounding::HalfAwayFromZero);
                // Tax is rounded on each line and then multiplied, so the header equals the sum of
                // its lines. Document 11 has the amount 10.1375 and a line tax of 1.723375,
                // rounded to 1.72, which makes 8.60; taxing the total of 50.6875 at once would
                // give 8.62.
                sales.add({1, doc, kPostingDay, "CR", 125, "bench sale", amount * lines, tax * lines, "bench", 0});
                for (int line = 0; line < kPostingLinesPerDocument; ++line)
                    saleLines.add({doc, 1, postingItem(line), 1, amount, cost, "02-003-0001", tax});
            }
            }
        }
    }

    // A kind that fails would leave its rule out of the figure.
    void checkEveryKindPosted(const QStringList& messages)
    {
        // Collects the absent books before throwing, so one error names them all together with the
        // messages of the run.
        QStringList missing;
        for (const char* book : {"PR", "RT", "TR", "CN", "SL", "PY", "AD", "AS"})
            if (db::scalar(connection_, "SELECT COUNT(*) FROM GLTRH WHERE DocMonth = 12 AND BookID = ?", {book}).toInt() == 0)
                missing << book;
        if (!missing.isEmpty())
            throw std::runtime_error(("posting wrote no voucher of book " + missing.join(", ") + ": " +
                                      messages.join("\n")).toStdString());
    }

    void capture()
    {
        db::Query headers(connection_, "SELECT DetID, BookID, DocDate, AuditUser, AuditTime, SysDate"
                                       " FROM GLTRH WHERE DocMonth = 12 ORDER BY DetID");
        headers.exec();
        // Maps a voucher's DetID to its index and not to its address, because vouchers_ still
        // grows while the headers are read.
        std::map<std::int64_t, std::size_t> byDetId;
        while (headers.next()) {
            byDetId[headers.integer("DetID")] = vouchers_.size();
            const QDate date = headers.date("DocDate");
            // The DetID is not copied into the capture, since the bare side takes new ids. The
            // lines start empty and are added by the second query.
            vouchers_.push_back({{{headers.text("BookID"), 0, date.month(), date.year()},
                                  date,
                                  headers.text("AuditUser"),
                                  headers.dateTime("AuditTime"),
                                  headers.text("SysDate")},
                                 {}});
        }
        // Ordering by DetailID gives the lines of each voucher in ascending order of their ids,
        // even where the join returns them otherwise.
        db::Query lines(connection_, "SELECT d.DetID, d.AccountID, d.SubAccID, d.Narration, d.Amount FROM GLTRD d"
                                     " JOIN GLTRH h ON h.DetID = d.DetID WHERE h.DocMonth = 12 ORDER BY d.DetailID");
        lines.exec();
        // The cells must stay in the order of the columns bareDocumentPosting() hands to its
        // writer: AccountID, SubAccID, Narration, Amount. Both queries filter on the same month,
        // so at() finds the header of each line.
        while (lines.next())
            vouchers_[byDetId.at(lines.integer("DetID"))].lines.push_back(
                {lines.text("AccountID"), static_cast<int>(lines.integer("SubAccID")), lines.text("Narration"),
                 lines.decimal("Amount")});
        // Must come last: it stores pointers into vouchers_, which is complete only now.
        linkDocuments(byDetId);
    }

    // Each document to the voucher the run linked it to.
    void linkDocuments(const std::map<std::int64_t, std::size_t>& byDetId)
    {
        std::size_t linked = 0;
        for (ClaimedDocument& claimed : documents_) {
            const gl::accountposting::PostingDocument& document = claimed.document;
            // Filled by documentKeyCondition() with the values for the placeholders of the
            // condition, so it has to be new for each document.
            std::vector<db::Value> key;
            const QString condition =
                gl::accountposting::documentKeyCondition(connection_.dialect(), document, {}, key);
            // A document the run left unposted fails the test on Posted. It gets no voucher, and
            // the bare side then reads it and rolls back.
            const std::int64_t detId =
                db::scalar(connection_, "SELECT LinkDetID FROM " + document.table + " WHERE Posted = 1 AND " + condition,
                           key)
                    .toLongLong();
            if (const auto voucher = byDetId.find(detId); voucher != byDetId.end()) {
                claimed.voucher = &vouchers_[voucher->second];
                ++linked;
            }
        }
        // The bare side writes one voucher for each linked document. Different counts would mean
        // it does not repeat the work of the run.
        if (linked != vouchers_.size())
            throw std::runtime_error("the run wrote vouchers that no document links to");
    }

    // Members are built in this order and destroyed in reverse: the connection needs the
    // database's connection string, and inventory_ keeps a pointer to the connection, so each goes
    // before what it depends on.
    bench::BenchDatabase database_;
    db::Connection connection_;
    common::Inventory inventory_;
    std::vector<std::unique_ptr<gl::accountposting::PostingRule>> rules_;
    std::vector<CapturedVoucher> vouchers_;
    std::vector<ClaimedDocument> documents_;
};

// Building the books happens before the loop and reset() while the clock is paused, so only the
// posting run is timed. The reset is needed even the first time, as the constructor leaves the
// documents posted.
void postingRun(benchmark::State& state, db::Backend backend, int documents, int linesThere)
{
    PostingBooks& books = PostingBooks::of(backend, documents, linesThere);
    for (auto _ : state) {
        state.PauseTiming();
        books.reset();
        state.ResumeTiming();
        benchmark::DoNotOptimize(books.post());
    }
}

// The same documents posted as fast as the back end takes them: each
// claimed, marked and read bare (bench::BareDocumentClaims) and its voucher
// written into the shared ledger (bench::BareVoucherWriter), one
// transaction each, in the run's order; a document the run left unposted is
// read and rolled back. The statements are prepared before the clock.
void bareDocumentPosting(benchmark::State& state, db::Backend backend, int documents, int linesThere)
{
    PostingBooks& books = PostingBooks::of(backend, documents, linesThere);
    db::Connection& connection = books.connection();
    // The writer is prepared for the longest captured voucher, so it can take the shorter ones
    // too.
    std::size_t mostLines = 0;
    for (const CapturedVoucher& voucher : books.vouchers())
        mostLines = std::max(mostLines, voucher.lines.size());
    // One document stands for its whole table, because the claims need only the table and the key
    // columns to prepare their statements; the values are bound later for each document.
    std::vector<gl::accountposting::PostingDocument> kinds;  // a document of each kind
    for (const ClaimedDocument& claimed : books.documents())
        if (std::none_of(kinds.begin(), kinds.end(),
                         [&](const auto& kind) { return kind.table == claimed.document.table; }))
            kinds.push_back(claimed.document);
    for (auto _ : state) {
        state.PauseTiming();
        books.reset();
        // Writer and claims are made anew in each iteration, after the reset and still outside the
        // clock.
        bench::BareVoucherWriter writer(connection, {"AccountID", "SubAccID", "Narration", "Amount"}, int(mostLines));
        bench::BareDocumentClaims claims(connection, kinds);
        state.ResumeTiming();
        for (const ClaimedDocument& claimed : books.documents()) {
            bench::bareExecute(connection, "BEGIN");
            const CapturedVoucher* voucher = claimed.voucher;
            // The ids are taken before the claim because the claim's update stores the header id
            // in LinkDetID. Without a voucher the ids stay at their defaults and are not used.
            const database::NewVoucherIds ids =
                voucher ? writer.takeIds(voucher->header, int(voucher->lines.size())) : database::NewVoucherIds{};
            // Without an id the claim reads the document and leaves it unposted. A result of 0
            // means that no row with this key still had Posted = 0.
            if (claims.claim(claimed.document, voucher ? std::optional(ids.header) : std::nullopt) == 0) {
                // Ends the open transaction before leaving, since the connection is shared with
                // later benchmarks, whose reset() begins one of its own.
                bench::bareExecute(connection, "ROLLBACK");
                state.SkipWithError("a document was not waiting for its voucher");
                return;
            }
            // Nothing has to be kept here: the read counts as work, as the run also had to look at
            // this document.
            if (!voucher) {
                bench::bareExecute(connection, "ROLLBACK");
                continue;
            }
            writer.write(voucher->header, ids, voucher->lines);
            bench::bareExecute(connection, "COMMIT");
        }
    }
    // Asks the database itself, after the loop, whether as many documents are marked and linked as
    // there are captured vouchers.
    if (books.documentsLinked() != books.vouchers().size())
        state.SkipWithError("the bare side left documents unmarked");
}

// The constant exists for its initializer, which registers the benchmarks before main() starts.
const bool kPostingRegistered = [] {
    for (const int documents : bench::sizesFromEnvironment("KESTRIX_BENCH_POSTING_DOCUMENTS", {10000}))
        for (const int linesThere : bench::sizesFromEnvironment("KESTRIX_BENCH_POSTING_LINES", {200000}))
            for (const db::Backend backend : bench::backends()) {
                const std::string size = std::to_string(documents) + "/" + std::to_string(linesThere);
                const std::string at = std::string("/") + bench::backendName(backend) + "/" + size;
                const std::string of = std::string(" (") + bench::backendName(backend) + ", " + std::to_string(documents)
                                       + " over " + std::to_string(linesThere) + " lines)";
                // Both functions need the same signature, as the braced list allows only one pair
                // type. The names built here must equal those given to addComparison() below, or
                // the pair would not be matched.
                for (const auto& [name, function] :
                     {std::pair{"PostingRun", &postingRun}, std::pair{"PostingBareDocuments", &bareDocumentPosting}})
                    benchmark::RegisterBenchmark((name + at).c_str(), function, backend, documents, linesThere)
                        ->Unit(benchmark::kMillisecond)
                        ->Iterations(1);
                bench::addComparison({"posting run / bare documents and vouchers" + of, "PostingRun" + at,
                                      "PostingBareDocuments" + at, 2.0});
            }
    return true;
}();

}  // namespace
