#include "report/engine/read_ahead_rows.h"

#include "platform/db/connection.h"
#include "report/engine/sql_row_source.h"

#include <algorithm>
#include <utility>

namespace report {

namespace {

// The first page waits for the first batch only; later batches are larger,
// as fewer hand-overs cost less.
constexpr std::size_t kFirstBatch = 64;
constexpr std::size_t kLargestBatch = 2048;
constexpr std::size_t kBatchesAhead = 4;

}  // namespace

ReadAheadRows::ReadAheadRows(const QString& connectionString, const QString& sql,
                             const std::vector<db::Value>& values, int columns)
    : reader_([=, this] { read(connectionString, sql, values, columns); })
{
}

ReadAheadRows::~ReadAheadRows()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    reader_.join();
}

void ReadAheadRows::read(const QString& connectionString, const QString& sql, const std::vector<db::Value>& values,
                         int columns)
{
    try {
        db::Connection connection(connectionString);
        connection.open();
        SqlRowSource source(connection, sql, values, columns);
        for (std::size_t size = kFirstBatch;; size = std::min(size * 4, kLargestBatch)) {
            Batch batch;
            {
                std::lock_guard lock(mutex_);
                if (!used_.empty()) {
                    batch = std::move(used_.back());
                    used_.pop_back();
                }
            }
            batch.resize(size);
            std::size_t rows = 0;
            while (rows < size && !stopping_ && source.next(batch[rows]))
                ++rows;
            batch.resize(rows);
            const bool last = rows < size;
            if (!handOver(std::move(batch), last) || last)
                return;
        }
    } catch (...) {
        std::lock_guard lock(mutex_);
        failure_ = std::current_exception();
        finished_ = true;
    }
    changed_.notify_all();
}

bool ReadAheadRows::handOver(Batch batch, bool last)
{
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return stopping_ || ready_.size() < kBatchesAhead; });
    if (stopping_)
        return false;
    if (!batch.empty())
        ready_.push_back(std::move(batch));
    finished_ = last;
    lock.unlock();
    changed_.notify_all();
    return true;
}

bool ReadAheadRows::next(Row& row)
{
    if (at_ == reading_.size()) {
        std::unique_lock lock(mutex_);
        if (!reading_.empty())
            used_.push_back(std::move(reading_));
        reading_.clear();
        at_ = 0;
        changed_.notify_all();
        changed_.wait(lock, [this] { return !ready_.empty() || finished_; });
        if (ready_.empty()) {
            if (failure_)
                std::rethrow_exception(std::exchange(failure_, nullptr));
            return false;
        }
        reading_ = std::move(ready_.front());
        ready_.pop_front();
    }
    // The caller's row goes back with the batch, its storage to be read into again.
    std::swap(row, reading_[at_++]);
    return true;
}

}  // namespace report
