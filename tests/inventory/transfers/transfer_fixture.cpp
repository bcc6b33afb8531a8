/*
 * Prepares the database, options, cost engine and store that the transfer tests share, and gives
 * them short ways to build and save a document. SetUp writes the tables first, then reads the
 * options from them, then builds the costing and at last the store that uses both. TearDown takes
 * these apart in reverse. FailingCosting passes requests on to the real engine until a test sets
 * failAt, and so can break a save halfway.
 */
#include "transfer_fixture.h"

#include "core/error.h"
#include "platform/db/query.h"

namespace transfers_test {

core::Decimal FailingCosting::cost(const QDate& date, const QString& itemId, std::int64_t locId, std::int64_t docNo)
{
    // Requests are counted only while failAt is set. With failAt at 2 the first cost is answered,
    // and the second and later ones throw.
    if (failAt != 0 && ++asked >= failAt)
        throw core::Error("cost failed");
    return EngineCosting::cost(date, itemId, locId, docNo);
}

std::vector<costing::ItemCost::IssueFigures> FailingCosting::figures(const QDate& date, const QStringList& itemIds,
                                                                     std::int64_t locId, std::int64_t docNo)
{
    // The counter sits in cost(), so figures given here would let lines be costed without being
    // counted.
    if (failAt != 0)
        return {};
    return EngineCosting::figures(date, itemIds, locId, docNo);
}

void TransferTest::SetUp()
{
    SettingsDatabaseTest::SetUp();
    // A skip or fatal failure in the base SetUp ends only that function. Without this check the
    // inserts would go on without a usable database.
    if (IsSkipped() || HasFatalFailure())
        return;
    // The company and options as the company creation tool writes them.
    run("INSERT INTO GLSetup (CompanyID, CompanyName, Address1, Address2, Phone, Fax, Sign1, Sign2, Sign3, Sign4,"
        " Sign5, Sign6, ClosingAcc, FiscalStartDate, FiscalEndDate, Seg1Name, Seg2Name, SaveOnCommit, DbID)"
        " VALUES ('C01', 'Kestrel', '', '', '', '', '', '', '', '', '', '', '', ?, ?, 'Main', 'Control', 1, 4)",
        {QDate(2026, 1, 1), QDate(2026, 12, 31)});
    run("INSERT INTO ICSETUP (CompanyID, Segment1, Segment2, Segment3, opt4, opt5, CostingMethod, AccLinkOn,"
        " PrBookID, RtBookID, CnsBookID, TrBookID, SlBookID, PrdBookID, PyRecBookID, AdjBookID, AsmBookID,"
        " CurrentLocID, AllowLocID, CDateOnly, AllowNegative, ErrSrNo, NoPost, SalesLinkOn, WhTaxPer)"
        " VALUES ('C01', 'Group', 'Family', 'Kind', 'Colour', 'Size', 2, 1, 'PR', 'RT', 'CN', 'TR', 'SL',"
        " 'PD', 'PY', 'AD', 'AS', 1, 1, 0, 0, 0, 0, 1, 0)");
    run("INSERT INTO ICLOC (LocID, LocName) VALUES (1, 'Main Store'), (2, 'Branch'), (3, 'Depot')");
    // STORE gets a different LocType at each location: 1 where it may send from, 2 where it may
    // send to, and 0 at the Depot.
    run("INSERT INTO UserLocs (UserID, LocID, LocType) VALUES ('STORE', 1, 1), ('STORE', 2, 2), ('STORE', 3, 0)");
    run("INSERT INTO ICITEM (ItemID, Descp, StockUnit) VALUES (?, 'Soap', 'Pcs'), (?, 'Oil', 'Ltr')", {kSoap, kOil});
    run("INSERT INTO ICUNIT (ItemID, Unit, Conver) VALUES (?, 'Box', 12)", {kSoap});
    run("INSERT INTO ICITEML (ItemID, item) VALUES (?, '8964000111')", {kSoap});
    run("INSERT INTO ICRECH (LocID, DocNo, DocDate, AccountID, Posted) VALUES (1, 1, ?, '', 1)", {QDate(2026, 3, 1)});
    // Amount is quantity times rate, 120 x 5.5 = 660 and 3 x 2 = 6. A test that changes one should
    // keep the others in step.
    run("INSERT INTO ICRECD (LocID, DocNo, DocDate, ItemID, Unit, Conver, Qty, Rate, Amount, SrNo) VALUES"
        " (1, 1, ?, ?, 'Pcs', 1, 120, 5.5, 660, ''), (1, 1, ?, ?, 'Ltr', 1, 3, 2, 6, 'S-1')",
        {QDate(2026, 3, 1), kSoap, QDate(2026, 3, 1), kOil});
    inventory_.setConnection(&connection());
    // Reads ICSETUP, so it has to come after the inserts and before costingMethod is asked for
    // below.
    inventory_.storeOptions();
    costing_ = std::make_unique<FailingCosting>();
    costing_->engine().setConnection(connection());
    costing_->engine().setCostingMethod(inventory_.costingMethod());
    store_ = std::make_unique<inventory::transfers::TransferStore>(connection(), inventory_, *costing_);
}

void TransferTest::TearDown()
{
    // The engine's own connection closes before the database goes.
    store_.reset();
    costing_.reset();
    // A message box that no test step announced fails the test here, even if its other checks
    // passed.
    EXPECT_TRUE(prompts().unexpected().isEmpty()) << prompts().unexpected().join(u'\n').toStdString();
    SettingsDatabaseTest::TearDown();
}

void TransferTest::setOptions(int allowLocId, int currentLocId, int currentDateOnly, int allowNegative, int errSrNo)
{
    run("UPDATE ICSETUP SET AllowLocID = ?, CurrentLocID = ?, CDateOnly = ?, AllowNegative = ?, ErrSrNo = ?",
        {allowLocId, currentLocId, currentDateOnly, allowNegative, errSrNo});
    // The options were read in SetUp; they are read again so that the update takes effect.
    inventory_.storeOptions();
}

TransferDocument TransferTest::transfer(std::vector<TransferLine> lines)
{
    TransferDocument document;
    document.header.fromLocId = 1;
    document.header.toLocId = 2;
    // Nine days after the receipts, so the stock is there on the day of the transfer.
    document.header.docDate = QDate(2026, 3, 10);
    document.header.narration = "To the branch";
    document.lines = std::move(lines);
    return document;
}

TransferLine TransferTest::line(const QString& item, const char* qty, const char* conversion, const QString& unit,
                                const QString& serial)
{
    TransferLine l;
    l.itemId = item;
    l.unit = unit;
    l.qty = dec(qty);
    l.conversion = dec(conversion);
    l.serialNo = serial;
    return l;
}

std::int64_t TransferTest::saved(const TransferDocument& document, const QString& user)
{
    const inventory::transfers::TransferSave result = store().save(document, user);
    EXPECT_FALSE(result.refusal) << (result.refusal ? result.refusal->message.toStdString() : "");
    EXPECT_TRUE(result.number);
    // The expectations above do not stop the test, so a refused save goes on with 0 in place of a
    // number.
    return result.number.value_or(0);
}

}  // namespace transfers_test
