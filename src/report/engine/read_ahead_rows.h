#pragma once

#include "platform/db/value.h"
#include "report/engine/report_row_cells.h"
#include "report/engine/row_source.h"

#include <QVariant>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace report {

// Rows of a SELECT read on a thread and a connection of their own, batches
// ahead of the layout, so that the database's work and the engine's overlap.
// On SQLite, whose reader runs the statement itself, the reader keeps each
// cell as the back end holds it (a text's bytes, a number) and the layout's
// thread makes the values, so that the two threads' shares are about even;
// PostgreSQL's reader makes the values too. A fault of the read is thrown by next(), in the
// layout's thread. Dropping the source before its last row stops the read.
class ReadAheadRows : public RowSource {
public:
    ReadAheadRows(const QString& connectionString, const QString& sql, const std::vector<db::Value>& values,
                  int columns);
    ~ReadAheadRows() override;
    ReadAheadRows(const ReadAheadRows&) = delete;
    ReadAheadRows& operator=(const ReadAheadRows&) = delete;

    bool next(Row& row) override;

private:
    struct Cell {
        enum class Kind : std::uint8_t { Integer, Real, Text, Variant };
        Kind kind;
        union {
            std::int64_t integer;
            double real;
            std::size_t at;  // into the batch's bytes or variants
        };
        qsizetype size = 0;  // of a text
    };
    struct Batch {
        std::vector<Cell> cells;  // row after row
        std::string bytes;
        std::vector<QVariant> variants;
        std::size_t rows = 0;
        std::vector<Row> made;  // the rows, when the reader makes the values
        std::vector<bool> numbers;  // in the first batch
        void clear();
    };
    class Recorder;

    void read(const QString& connectionString, const QString& sql, const std::vector<db::Value>& values, int columns);
    // Hands a full batch over; false once the reader is to stop.
    bool handOver(Batch batch, bool last);

    const std::size_t columns_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Batch> ready_;
    // Batches the layout is done with: their storage is read into again.
    std::vector<Batch> used_;
    bool finished_ = false;
    // Also read between rows, so that a dropped report waits for one
    // round trip at most.
    std::atomic<bool> stopping_ = false;
    std::exception_ptr failure_;

    Batch reading_;
    std::size_t row_ = 0;
    std::optional<ReportRowCells> cells_;
    std::thread reader_;
};

}  // namespace report
