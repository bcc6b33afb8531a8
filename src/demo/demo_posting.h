#pragma once

namespace db {
class Connection;
}

namespace demo {

// Posts the day's documents to accounts by the posting run and then marks
// every voucher posted, so that the ledgers, the ageing and the trial
// balance show the business. Throws core::Error with the run's messages
// when a document is left unposted. Adds nothing once a voucher is posted.
void addPostingDemo(db::Connection& company);

}  // namespace demo
