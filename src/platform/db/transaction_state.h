#pragma once

namespace db {

// How deep a connection is in its transaction and savepoints, and whether a
// statement failed at a level that nobody has rolled back since. PostgreSQL
// answers COMMIT of a failed transaction with a silent rollback; keeping
// count here lets commit and release refuse on both back ends instead.
class TransactionState {
public:
    int depth() const { return depth_; }
    // A statement failed at the innermost level, or in one it released.
    bool innermostFailed() const { return failedAt_ != 0 && failedAt_ >= depth_; }

    // Changes whenever a level begins or ends: what was made in a level is
    // known to be still there while it stays the same.
    unsigned epoch() const { return epoch_; }

    void enter()
    {
        ++depth_;
        ++epoch_;
    }
    void noteFailure()
    {
        if (depth_ > 0 && (failedAt_ == 0 || depth_ < failedAt_))
            failedAt_ = depth_;
    }
    // Leaving a level by commit or RELEASE hands its failure to the level outside.
    void release()
    {
        --depth_;
        ++epoch_;
        if (failedAt_ > depth_)
            failedAt_ = depth_;
    }
    // Rolling a level back undoes every failure in it.
    void rollBack()
    {
        --depth_;
        ++epoch_;
        if (failedAt_ > depth_)
            failedAt_ = 0;
    }

private:
    int depth_ = 0;
    int failedAt_ = 0;  // outermost level with a failure, 0 for none
    unsigned epoch_ = 0;
};

}  // namespace db
