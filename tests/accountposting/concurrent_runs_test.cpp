/*
 * Lets two threads post the same 500 consumption documents at the same moment, each over its own
 * connection, and then counts the results. Together the counts show that no document was posted
 * twice or left out and that no voucher number was shared.
 */
#include "posting_database_test.h"

#include "gl/accountposting/rules/consumption_posting_rule.h"
#include "platform/db/connection.h"
#include "platform/db/transaction.h"

#include <latch>
#include <mutex>
#include <thread>

namespace {

class ConcurrentRunsTest : public StockPostingTest {};

TEST_P(ConcurrentRunsTest, TwoRunsAtOncePostEachDocumentOnceUnderItsOwnNumber)
{
    constexpr int kDocuments = 500;
    {
        // Committed before the threads start, so that their separate connections can see the
        // documents.
        db::Transaction filling(connection());
        for (int docNo = 1; docNo <= kDocuments; ++docNo)
            insertConsumption(docNo, "CC1", {{"01-01-01-0001", "10"}});
        filling.commit();
    }

    std::latch start(2);
    std::mutex guard;
    QStringList messages;
    int posted = 0;
    const auto postingRun = [&] {
        // Each thread builds its own connection, inventory, rule and run; only the messages and
        // the total are shared, and both are changed under the mutex.
        db::Connection company(connectionString());
        common::Inventory inventory;
        inventory.setConnection(&company);
        inventory.storeOptions();
        gl::accountposting::ConsumptionPostingRule rule(inventory);
        gl::accountposting::PostingRun posting(company, inventory);
        gl::accountposting::PostingRunEvents events;
        events.message = [&](const QString& text) {
            const std::lock_guard lock(guard);
            messages << text;
        };
        // Holds each thread until both have finished their set-up, so that the runs overlap.
        start.arrive_and_wait();
        posting.run({&rule}, events);
        const std::lock_guard lock(guard);
        posted += posting.postedCount();
    };
    std::thread first(postingRun);
    std::thread second(postingRun);
    first.join();
    second.join();

    EXPECT_EQ(messages, QStringList());
    EXPECT_EQ(posted, kDocuments);
    EXPECT_EQ(value("SELECT COUNT(*) FROM ICCNSH WHERE Posted = 1").toInt(), kDocuments);
    EXPECT_EQ(value("SELECT COUNT(*) FROM GLTRH").toInt(), kDocuments);
    EXPECT_EQ(value("SELECT COUNT(DISTINCT DocNo) FROM GLTRH").toInt(), kDocuments);
    // 500 distinct numbers with 500 as the greatest leave no gap when counted from 1.
    EXPECT_EQ(value("SELECT MAX(DocNo) FROM GLTRH").toInt(), kDocuments);
    // One consumption line gives two voucher lines, so 1000 in all.
    EXPECT_EQ(value("SELECT COUNT(*) FROM GLTRD").toInt(), 2 * kDocuments);
    // Joined through the link, each document must lead to a voucher of its own.
    EXPECT_EQ(value("SELECT COUNT(DISTINCT h.LinkDetID) FROM ICCNSH h JOIN GLTRH g ON g.DetID = h.LinkDetID").toInt(),
              kDocuments);
}

KESTRIX_BOTH_BACKENDS(ConcurrentRunsTest);

}  // namespace
