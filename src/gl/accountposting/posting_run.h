#pragma once

#include "core/decimal.h"
#include "gl/accountposting/statement_cache.h"

#include <QString>

#include <atomic>
#include <functional>
#include <optional>
#include <vector>

namespace common {
class Inventory;
}
namespace db {
class Connection;
}

namespace gl::accountposting {

class PostingRule;

// The title of every message a run shows.
inline const QString kPostingTitle = QStringLiteral("Posting to Accounts");

// A document left unposted without ending its kind: its voucher does not
// balance, or its rule could not give it one.
struct UnpostedDocument {
    QString kind;
    QString docNo;
    int locId = 0;
    QString reason;
    // What the lines add up to, for a voucher that does not balance.
    std::optional<core::Decimal> difference;
};

// What a run tells while it goes; each may be left empty.
struct PostingRunEvents {
    // Asked when a kind's turn comes: whether to post it (all when empty).
    std::function<bool(const PostingRule& rule)> kindWanted;
    // A kind begins: its status text ("Posting Sales...") and how many
    // documents wait.
    std::function<void(const QString& status, int count)> kindStarted;
    // After each document, its 1-based position (the screen lets events
    // through here).
    std::function<void(int position)> documentDone;
    // A kind ended normally (its status is hidden again).
    std::function<void()> kindEnded;
    // A message to show (critical, titled kPostingTitle): a kind's failure,
    // an empty book, the list of documents left unposted.
    std::function<void(const QString& text)> message;
};

// Posts the unposted documents of the rules' kinds, one kind after the
// other, each document in one transaction of its own: its Posted is checked
// again (a document another run has just posted is skipped), its voucher is
// written (writePostedVoucher) and linked, and it is marked posted. A
// voucher that does not balance is not written; its document is listed at
// the end and the kind goes on. A failure rolls its document back, shows
// the message and ends the kind; the run goes on with the next. A kind
// without a book in the inventory options is not posted.
class PostingRun {
public:
    PostingRun(db::Connection& company, const common::Inventory& options);

    // Honoured after the current document: the run ends there. Callable
    // from an event handler during the run or from another thread.
    void requestStop() { stopRequested_ = true; }
    bool stopRequested() const { return stopRequested_; }

    void run(const std::vector<PostingRule*>& rules, const PostingRunEvents& events = {});

    int postedCount() const { return posted_; }
    const std::vector<UnpostedDocument>& leftUnposted() const { return leftUnposted_; }

    // The message that lists the documents left unposted.
    static QString leftUnpostedMessage(const std::vector<UnpostedDocument>& documents);

private:
    void runKind(PostingRule& rule, const PostingRunEvents& events);

    db::Connection& company_;
    const common::Inventory& options_;
    StatementCache statements_;
    std::atomic<bool> stopRequested_ = false;
    int posted_ = 0;
    std::vector<UnpostedDocument> leftUnposted_;
};

}  // namespace gl::accountposting
