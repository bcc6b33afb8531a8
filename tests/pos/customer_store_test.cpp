/*
 * Checks how the customer store numbers, writes, loads, changes and deletes customers, by calling
 * it and then reading the tables directly. A hire customer is spread over three rows that share
 * one id: GLAMFSL under the control account, GLAMFSL under the debtor account, and PSCUS with the
 * personal details. The CustomerType from hire or plain names the accounts, and customer builds
 * the record to store. The rules held here are that an id is free in both accounts, that the rows
 * are written together or not at all, and that a customer named by other documents stays.
 */
#include "pos/setup/customer_store.h"
#include "pos_database_test.h"

#include "core/error.h"
#include "platform/db/connection.h"

#include <set>
#include <thread>

namespace {

const QString kControl = "20-100-0001";
const QString kDebtor = "20-200-0001";

class CustomerStoreTest : public PosDatabaseTest {
protected:
    // The id is left at its default because add picks one itself; a test that calls update has to
    // set it. The same NIC goes into the account and into the buyer's details, since these are
    // stored in different rows.
    static pos::Customer customer(int locId, const QString& typeId, const QString& name)
    {
        pos::Customer c;
        c.locId = locId;
        c.typeId = typeId;
        c.account.name = name;
        c.account.nic = "35202-1";
        c.account.credit = *core::Decimal::parse("1500.5");
        c.account.ledgerType = 1;
        c.personal.buyer.fatherName = "Father of " + name;
        c.personal.buyer.nic = "35202-1";
        c.personal.buyer.residentialAddress = "12 Mall Road";
        c.personal.buyer.monthlyIncome = 25000;
        c.personal.guarantor1.name = "First guarantor";
        c.personal.guarantor2.name = "Second guarantor";
        c.personal.areaId = 4;
        return c;
    }
    // A hire type has both accounts and the flag true; plain leaves the debtor account empty and
    // passes false.
    static pos::CustomerType hire() { return {{kControl, kDebtor}, true}; }
    static pos::CustomerType plain(const QString& control = kControl) { return {{control, {}}, false}; }
};

TEST_P(CustomerStoreTest, IdsRunInOneSequencePerControlAccount)
{
    pos::CustomerStore store(connection());
    // nextId proposes without reserving: it returns 1, and the add after it still gets 1.
    EXPECT_EQ(store.nextId(plain()), 1);
    EXPECT_EQ(store.add(plain(), customer(1, "CASH", "First")), 1);
    // Neither another location nor another type starts a new sequence. The ids run 1, 2, 3 under
    // one control account, and 20-100-0002 begins at 1 again.
    EXPECT_EQ(store.add(plain(), customer(2, "CASH", "Second")), 2);
    EXPECT_EQ(store.add(plain(), customer(2, "WSCR", "Third")), 3);
    EXPECT_EQ(store.add(plain("20-100-0002"), customer(1, "CRED", "Other account")), 1);
}

TEST_P(CustomerStoreTest, AnAddTakesTheNextIdWhateverTheBoxShows)
{
    // The next id is one past the highest in use, 41 + 1 = 42. The unused numbers below 41 are not
    // filled, and the typed 57 is ignored.
    insertParty(kControl, 41);
    pos::CustomerStore store(connection());
    pos::Customer typed = customer(1, "HIRE", "Typed 57");
    typed.id = 57;
    EXPECT_EQ(store.add(hire(), typed), 42);
    EXPECT_EQ(count("SELECT COUNT(*) FROM GLAMFSL WHERE SubAccID = 42"), 2);
    // PSCUS holds a single row here, so this reads its CustID and not a number of rows.
    EXPECT_EQ(count("SELECT CustID FROM PSCUS"), 42);
    EXPECT_EQ(store.nextId(hire()), 43);
}

TEST_P(CustomerStoreTest, ASharedHireDebtorAccountNeverHandsOverAnotherCustomersRow)
{
    // Another type's customer 1 and 2 under the same debtor account.
    insertParty(kDebtor, 1, "Other type's customer");
    insertParty(kDebtor, 2, "Other type's customer");
    pos::CustomerStore store(connection());
    // The control account is still empty, but 1 and 2 are taken under the debtor account, so the
    // answer is 3. Numbering by the control account alone would give 1 and run into the other
    // customer's row.
    EXPECT_EQ(store.nextId(hire()), 3);
    EXPECT_EQ(store.add(hire(), customer(1, "HIRE", "Mine")), 3);
    EXPECT_EQ(value("SELECT SubAccName FROM GLAMFSL WHERE AccountID = ? AND SubAccID = 1", {kDebtor}).toString(),
              "Other type's customer");

    // Added elsewhere under the debtor account after the proposal: the save moves on.
    const pos::CustomerType other{{"20-100-0002", kDebtor}, true};
    insertParty(kDebtor, 4, "Added meanwhile");
    // Ids 1 to 4 are now taken under the shared debtor account, hence 5, although control account
    // 20-100-0002 has no customer yet.
    EXPECT_EQ(store.add(other, customer(2, "HIRE", "Next")), 5);
    EXPECT_EQ(value("SELECT SubAccName FROM GLAMFSL WHERE AccountID = ? AND SubAccID = 4", {kDebtor}).toString(),
              "Added meanwhile");
}

TEST_P(CustomerStoreTest, AHireCustomersThreeRowsAreWrittenTogether)
{
    // The 3 given to the setup comes back as the DbID of the three rows at the end of the test.
    insertSetup(3);
    pos::CustomerStore store(connection());
    const std::int64_t id = store.add(hire(), customer(1, "HIRE", "Buyer"));

    const auto account = store.loadAccount(kControl, id);
    ASSERT_TRUE(account);
    EXPECT_EQ(account->name, "Buyer");
    EXPECT_EQ(account->credit, *core::Decimal::parse("1500.5"));
    EXPECT_EQ(account->ledgerType, 1);
    EXPECT_EQ(account->classId, "Z");
    const auto debtor = store.loadAccount(kDebtor, id);
    ASSERT_TRUE(debtor);
    EXPECT_EQ(debtor->name, "Buyer");
    // The debtor row gets the name but neither the NIC nor the ledger type, which reads as -1 here
    // although the customer was given 1.
    EXPECT_EQ(debtor->nic, "");
    EXPECT_EQ(debtor->ledgerType, -1);
    // The row was stored under HIRE, so the type has to match whatever its letter case.
    const auto personal = store.loadPersonal(1, "hire", id);
    ASSERT_TRUE(personal);
    EXPECT_EQ(personal->buyer.fatherName, "Father of Buyer");
    EXPECT_EQ(personal->buyer.nic, "35202-1");
    EXPECT_EQ(personal->buyer.monthlyIncome, 25000);
    EXPECT_EQ(personal->guarantor1.name, "First guarantor");
    EXPECT_EQ(personal->guarantor2.name, "Second guarantor");
    EXPECT_EQ(personal->areaId, 4);
    EXPECT_EQ(count("SELECT COUNT(*) FROM GLAMFSL WHERE DbID = 3"), 2);
    EXPECT_EQ(count("SELECT DbID FROM PSCUS"), 3);
}

TEST_P(CustomerStoreTest, AFailingPersonalRecordLeavesNoRow)
{
    // Without PSCUS the personal record can't be written, and then no account row may stay behind
    // either. A lone account row would use up an id for a customer whose save was reported as
    // failed.
    run("ALTER TABLE PSCUS RENAME TO PSCUSGONE");
    pos::CustomerStore store(connection());
    EXPECT_THROW(store.add(hire(), customer(1, "HIRE", "Buyer")), core::Error);
    EXPECT_EQ(count("SELECT COUNT(*) FROM GLAMFSL"), 0);
}

TEST_P(CustomerStoreTest, AnEditRewritesTheLoadedCustomerAndKeepsHisLedgerType)
{
    pos::CustomerStore store(connection());
    insertParty(kControl, 6, "Set up by the ledger");
    run("UPDATE GLAMFSL SET LedgerType = 2");
    pos::Customer edited = customer(1, "HIRE", "Renamed");
    edited.id = 6;
    // The helper fills in ledger type 1, so the loaded 2 is carried over before the update;
    // otherwise the edit would send 1.
    edited.account.ledgerType = store.loadAccount(kControl, 6)->ledgerType;
    store.update(hire(), edited);

    EXPECT_EQ(store.loadAccount(kControl, 6)->name, "Renamed");
    EXPECT_EQ(store.loadAccount(kControl, 6)->ledgerType, 2);
    // His missing hire rows are added under his id.
    EXPECT_EQ(store.loadAccount(kDebtor, 6)->name, "Renamed");
    EXPECT_EQ(store.loadPersonal(1, "HIRE", 6)->buyer.fatherName, "Father of Renamed");
    // A second update finds the debtor row that the first one added and rewrites it, so GLAMFSL
    // still has 2 rows and not 3.
    store.update(hire(), edited);
    EXPECT_EQ(count("SELECT COUNT(*) FROM GLAMFSL"), 2);

    // An update does not create a customer: id 7 has no account row, so the call throws and leaves
    // none behind.
    edited.id = 7;
    EXPECT_THROW(store.update(hire(), edited), core::Error);
    EXPECT_FALSE(store.loadAccount(kControl, 7));
}

TEST_P(CustomerStoreTest, TwoWorkstationsAddingAtOnceGetTwoHundredIds)
{
    std::string failures[2];
    // Each thread writes to its own slot of failures and ids, and the slots are read after both
    // joins, so no lock is needed.
    std::vector<std::int64_t> ids[2];
    std::vector<std::thread> workstations;
    for (int i = 0; i < 2; ++i)
        workstations.emplace_back([&, i] {
            // An exception that left the thread's function would end the whole test program, so it
            // is kept as text and checked after the joins.
            try {
                // Each thread has a connection of its own, as two workstations would. Both add to
                // the same two accounts and so compete for the same ids.
                db::Connection own(connectionString());
                own.open();
                pos::CustomerStore store(own);
                for (int n = 0; n < 100; ++n)
                    ids[i].push_back(store.add(hire(), customer(i + 1, "HIRE", QString("W%1 C%2").arg(i).arg(n))));
            } catch (const std::exception& error) {
                failures[i] = error.what();
            }
        });
    for (std::thread& workstation : workstations)
        workstation.join();
    EXPECT_EQ(failures[0], "");
    EXPECT_EQ(failures[1], "");
    // Two times 100 adds must give 200 ids. A set drops repeats, so a single id handed out twice
    // would leave 199.
    std::set<std::int64_t> distinct(ids[0].begin(), ids[0].end());
    distinct.insert(ids[1].begin(), ids[1].end());
    EXPECT_EQ(distinct.size(), 200u);
    // Every row still holds the name its own save gave it.
    for (int i = 0; i < 2; ++i)
        for (int n = 0; n < int(ids[i].size()); ++n)
            ASSERT_EQ(value("SELECT SubAccName FROM GLAMFSL WHERE AccountID = ? AND SubAccID = ?",
                            {kDebtor, static_cast<long long>(ids[i][n])})
                          .toString(),
                      QString("W%1 C%2").arg(i).arg(n));
    EXPECT_EQ(count("SELECT COUNT(*) FROM PSCUS"), 200);
}

TEST_P(CustomerStoreTest, ACustomerNamedByVoucherLinesOrSalesIsNotDeleted)
{
    pos::CustomerStore store(connection());
    const std::int64_t named = store.add(hire(), customer(1, "HIRE", "Named"));
    const std::int64_t sold = store.add(hire(), customer(1, "HIRE", "Sold to"));
    const std::int64_t free = store.add(hire(), customer(1, "HIRE", "Free"));
    // The voucher line names the customer under the debtor account and not the control account,
    // and that is enough to block the delete.
    run("INSERT INTO GLTRD (DetailID, DetID, AccountID, SubAccID, Amount) VALUES (1, 1, ?, ?, 10)",
        {kDebtor, static_cast<long long>(named)});
    run("INSERT INTO PSSALEH (LocID, DocNo, TypeID, CustID) VALUES (1, 1, 'HIRE', ?)", {static_cast<long long>(sold)});

    EXPECT_THROW(store.remove(hire(), 1, "HIRE", named), core::Error);
    EXPECT_EQ(count("SELECT COUNT(*) FROM GLAMFSL WHERE SubAccID = ?", {static_cast<long long>(named)}), 2);
    // EXPECT_THROW would not show the text, so the error is caught and its description compared.
    // ADD_FAILURE is reached if remove returns without throwing.
    try {
        store.remove(hire(), 1, "HIRE", sold);
        ADD_FAILURE() << "a customer with sales was deleted";
    } catch (const core::Error& error) {
        EXPECT_EQ(error.description(), QString("The customer %1 can not be deleted: it is used by sales.").arg(sold));
    }
    store.remove(hire(), 1, "HIRE", free);
    EXPECT_EQ(count("SELECT COUNT(*) FROM GLAMFSL WHERE SubAccID = ?", {static_cast<long long>(free)}), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM PSCUS WHERE CustID = ?", {static_cast<long long>(free)}), 0);
}

TEST_P(CustomerStoreTest, ACustomerNamedByReceiptsOrAdjustmentsIsNotDeleted)
{
    pos::CustomerStore store(connection());
    const std::int64_t received = store.add(hire(), customer(1, "HIRE", "Paid"));
    const std::int64_t writtenOff = store.add(hire(), customer(1, "HIRE", "Written off"));
    const std::int64_t handedOver = store.add(hire(), customer(1, "HIRE", "Handed over"));
    // The receipt was entered at location 3 while the customer belongs to location 1, so the match
    // has to be made on CustLocID and not on LocID.
    run("INSERT INTO PSPYRECH (RecID, LocID, CustLocID, TypeID, CustID, TotalAmt) VALUES (1, 3, 1, 'HIRE', ?, 10)",
        {static_cast<long long>(received)});
    run("INSERT INTO PSADJ (LocID, DocNo, TransType, TrTypeID1, CustID1, Amount1) VALUES (1, 1, 0, 'HIRE', ?, 5)",
        {static_cast<long long>(writtenOff)});
    // The first side names customer 1 of type OTHER, and the document lies at location 2. The
    // customer to be kept stands on the second side, in LocID2, TrTypeID2 and CustID2, so a check
    // of the first side alone would miss him.
    run("INSERT INTO PSADJ (LocID, DocNo, TransType, TrTypeID1, CustID1, Amount1, LocID2, TrTypeID2, CustID2)"
        " VALUES (2, 1, 2, 'OTHER', 1, 5, 1, 'HIRE', ?)",
        {static_cast<long long>(handedOver)});

    const std::pair<std::int64_t, const char*> cases[] = {
        {received, "payment receipts"}, {writtenOff, "sale adjustments"}, {handedOver, "sale adjustments"}};
    for (const auto& [id, what] : cases) {
        try {
            store.remove(hire(), 1, "HIRE", id);
            ADD_FAILURE() << "customer " << id << " was deleted";
        } catch (const core::Error& error) {
            EXPECT_EQ(error.description(),
                      QString("The customer %1 can not be deleted: it is used by %2.").arg(id).arg(what));
        }
    }
}

TEST_P(CustomerStoreTest, TheViewsFindHireCustomersAndEveryDebtor)
{
    insertCollectionType(collectionType(1, "HIRE", kControl, kDebtor));
    insertCollectionType(collectionType(1, "CASH", "20-100-0002"));
    pos::CustomerStore store(connection());
    pos::Customer buyer = customer(1, "HIRE", "Buyer");
    buyer.account.oldSL = "OLD-7";
    const std::int64_t hired = store.add(hire(), buyer);
    // Both adds return 1, because the two types share no account. The queries below therefore need
    // the type as well as the id.
    const std::int64_t cash = store.add(plain("20-100-0002"), customer(1, "CASH", "Cash customer"));

    db::Query pscusv(connection(), "SELECT * FROM PSCUSV");
    pscusv.exec();
    ASSERT_TRUE(pscusv.next());
    // The first three columns are read by position further down, so their order in the view is
    // part of the check; the letter case of their names is not.
    EXPECT_EQ(pscusv.columnName(0).toLower(), "locid");
    EXPECT_EQ(pscusv.columnName(1).toLower(), "typeid");
    EXPECT_EQ(pscusv.columnName(2).toLower(), "custid");
    EXPECT_EQ(pscusv.value(0).toInt(), 1);
    EXPECT_EQ(pscusv.value(1).toString(), "HIRE");
    EXPECT_EQ(pscusv.value(2).toLongLong(), hired);
    EXPECT_EQ(pscusv.text("SubAccName"), "Buyer");
    EXPECT_EQ(pscusv.text("OldSL"), "OLD-7");
    EXPECT_EQ(pscusv.integer("AreaID"), 4);
    EXPECT_EQ(pscusv.text("ResAddress"), "12 Mall Road");
    // The cash customer does not appear in this view.
    EXPECT_FALSE(pscusv.next());

    EXPECT_EQ(value("SELECT SubAccName FROM DEBTORS WHERE LocID = 1 AND TypeID = 'cash' AND SubAccID = ?",
                    {static_cast<long long>(cash)})
                  .toString(),
              "Cash customer");
    EXPECT_EQ(value("SELECT OldSL FROM DEBTORS WHERE LocID = 1 AND TypeID = 'HIRE' AND SubAccID = ?",
                    {static_cast<long long>(hired)})
                  .toString(),
              "OLD-7");
    // The hire customer has two GLAMFSL rows but counts as one debtor; the cash customer makes it
    // 2.
    EXPECT_EQ(count("SELECT COUNT(*) FROM DEBTORS"), 2);
}

KESTRIX_BOTH_BACKENDS(CustomerStoreTest);

}  // namespace
