#pragma once

#include "platform/db/value.h"
#include "report/engine/row_source.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace report {

// Rows of a SELECT read on a thread and a connection of their own, batches
// ahead of the layout, so that the database's work and the engine's overlap.
// A fault of the read is thrown by next(), in the layout's thread. Dropping
// the source before its last row stops the read.
class ReadAheadRows : public RowSource {
public:
    ReadAheadRows(const QString& connectionString, const QString& sql, const std::vector<db::Value>& values,
                  int columns);
    ~ReadAheadRows() override;
    ReadAheadRows(const ReadAheadRows&) = delete;
    ReadAheadRows& operator=(const ReadAheadRows&) = delete;

    bool next(Row& row) override;

private:
    using Batch = std::vector<Row>;
    void read(const QString& connectionString, const QString& sql, const std::vector<db::Value>& values, int columns);
    // Hands a full batch over; false once the reader is to stop.
    bool handOver(Batch batch, bool last);

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Batch> ready_;
    // Batches the layout is done with: their rows' storage is read into again.
    std::vector<Batch> used_;
    bool finished_ = false;
    // Also read between rows, so that a dropped report waits for one
    // round trip at most.
    std::atomic<bool> stopping_ = false;
    std::exception_ptr failure_;

    Batch reading_;
    std::size_t at_ = 0;
    std::thread reader_;
};

}  // namespace report
