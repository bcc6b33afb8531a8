/*
 * Works in two stages: the documents are first turned into vouchers by the posting run, then the
 * unposted vouchers are posted. The order matters, because the second stage collects what the
 * first has left. Trouble in the first stage is thrown as an error and keeps the second from
 * starting.
 */
#include "demo/demo_posting.h"

#include "common/inventory.h"
#include "core/error.h"
#include "gl/accountposting/posting_rules.h"
#include "gl/accountposting/posting_run.h"
#include "gl/posting/voucher_posting_store.h"
#include "platform/db/query.h"

#include <QStringList>

namespace demo {

namespace {

void postDocuments(db::Connection& company)
{
    common::Inventory inventory;
    inventory.setConnection(&company);
    inventory.storeOptions();
    const auto rules = gl::accountposting::allPostingRules(inventory);
    std::vector<gl::accountposting::PostingRule*> order;
    // These are bare pointers into rules, which therefore has to live until the run is over.
    for (const auto& rule : rules)
        order.push_back(rule.get());
    gl::accountposting::PostingRun run(company, inventory);
    QStringList messages;
    gl::accountposting::PostingRunEvents events;
    events.message = [&messages](const QString& text) { messages << text; };
    run.run(order, events);
    // One message is enough to count the run as failed; all of them go into the error, one per
    // line.
    if (!messages.isEmpty())
        throw core::Error(messages.join(QLatin1Char('\n')));
}

void postVouchers(db::Connection& company)
{
    gl::VoucherPostingStore store(company);
    const auto dates = store.unpostedDates();
    if (!dates)
        return;
    QStringList books;
    // Books, users and vouchers are all asked for over the same pair of dates, so the selection
    // covers every book and user the store lists for them.
    for (const gl::PostingBook& book : store.books(dates->first, dates->second))
        books << book.id;
    const QStringList users = store.users(dates->first, dates->second);
    const gl::PostingResult result = store.post(store.vouchers(dates->first, dates->second, books, users));
    if (!result.outOfBalance.empty())
        throw core::Error(QStringLiteral("%1 vouchers do not balance.").arg(result.outOfBalance.size()));
}

}  // namespace

void addPostingDemo(db::Connection& company)
{
    // A single posted voucher skips both stages.
    if (!db::scalar(company, "SELECT 1 FROM GLTRH WHERE Posted = 1").isNull())
        return;
    postDocuments(company);
    postVouchers(company);
}

}  // namespace demo
