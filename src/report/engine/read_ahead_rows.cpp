/*
 * Reads a SELECT on a background thread and passes its rows to the layout's thread in batches.
 * read() fills a batch with finished rows or, through Recorder, with raw cells, and handOver()
 * queues it in ready_. next() takes batches off that queue, replays raw cells into ReportRowCells
 * and gives used batches back through used_. The mutex guards the two queues, finished_ and
 * failure_, and changed_ wakes either side; reading_, row_ and cells_ belong to the thread that
 * calls next().
 */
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
// Batches grow fourfold up to this size: 64, 256, 1024, then 2048 from there on.
constexpr std::size_t kLargestBatch = 2048;
// The reader sleeps once this many batches wait, which bounds the memory when the layout is the
// slower side.
constexpr std::size_t kBatchesAhead = 4;

}  // namespace

// Keeps the containers' storage for the next filling. `made` is left alone on purpose: its rows
// are read into again, and read() sets its length.
void ReadAheadRows::Batch::clear()
{
    cells.clear();
    bytes.clear();
    variants.clear();
    rows = 0;
}

// Keeps a row's cells in the batch as they come. Whether the cells may come
// as the server's text is the layout's ReportRowCells' rule: after the first row.
class ReadAheadRows::Recorder final : public db::CellReader {
public:
    Recorder(Batch& batch, std::size_t columns) : batch_(&batch), columns_(columns) {}
    // Makes room for the batch's next row.
    void startRow() { batch_->cells.resize((batch_->rows + 1) * columns_); }
    void rowRead() { serverText_ = true; }

    // With five columns, column 3 of row 2 is cell 13. The pointer holds only until startRow()
    // resizes the cells.
    void at(int index) override { cell_ = &batch_->cells[batch_->rows * columns_ + std::size_t(index)]; }
    void integer(std::int64_t value) override
    {
        cell_->kind = Cell::Kind::Integer;
        cell_->integer = value;
    }
    void real(double value) override
    {
        cell_->kind = Cell::Kind::Real;
        cell_->real = value;
    }
    void text(const char* utf8, qsizetype size) override
    {
        cell_->kind = Cell::Kind::Text;
        // An offset and not a pointer, as `bytes` may move when it grows.
        cell_->at = batch_->bytes.size();
        cell_->size = size;
        batch_->bytes.append(utf8, std::size_t(size));
    }
    void variant(const QVariant& value) override
    {
        cell_->kind = Cell::Kind::Variant;
        cell_->at = batch_->variants.size();
        batch_->variants.push_back(value);
    }
    bool takesServerText() const override { return serverText_; }

private:
    Batch* batch_;
    std::size_t columns_;
    Cell* cell_ = nullptr;
    bool serverText_ = false;
};

// The lambda copies the string arguments and the values, so the caller's may go away while the
// thread runs. reader_ is the last member declared, so the thread starts when all it uses is
// built.
ReadAheadRows::ReadAheadRows(const QString& connectionString, const QString& sql,
                             const std::vector<db::Value>& values, int columns)
    : columns_(std::size_t(columns)), reader_([=, this] { read(connectionString, sql, values, columns); })
{
}

ReadAheadRows::~ReadAheadRows()
{
    {
        // Set under the mutex although it is atomic: otherwise the reader could test it in
        // handOver(), miss the notification and then sleep, and join() would never return.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    reader_.join();
}

void ReadAheadRows::read(const QString& connectionString, const QString& sql, const std::vector<db::Value>& values,
                         int columns)
{
    // An exception leaving the thread's function would end the program, so it is kept for next()
    // to throw.
    try {
        db::Connection connection(connectionString);
        connection.open();
        SqlRowSource source(connection, sql, values, columns);
        std::vector<bool> numbers = source.numberColumns();
        // PostgreSQL's reader mostly waits for the server, so it makes the
        // values as well, which leaves the layout's thread (the PDF's caller)
        // free; SQLite's runs the statement itself and leaves them to the layout.
        const bool makesValues = connection.backend() == db::Backend::PostgreSQL;
        Batch batch;
        Recorder recorder(batch, columns_);
        for (std::size_t size = kFirstBatch;; size = std::min(size * 4, kLargestBatch)) {
            {
                std::lock_guard lock(mutex_);
                if (!used_.empty()) {
                    batch = std::move(used_.back());
                    used_.pop_back();
                }
            }
            batch.clear();
            // Moved out with the first batch, the one from which next() builds cells_.
            batch.numbers = std::move(numbers);
            for (; batch.rows < size && !stopping_; ++batch.rows) {
                if (makesValues) {
                    if (batch.made.size() <= batch.rows)
                        batch.made.resize(batch.rows + 1);
                    if (!source.next(batch.made[batch.rows]))
                        break;
                    continue;
                }
                recorder.startRow();
                if (!source.readCells(recorder))
                    break;
                recorder.rowRead();
            }
            // Drops the room startRow() made for a row that readCells() then did not find.
            batch.cells.resize(batch.rows * columns_);
            // next() tells finished rows from raw cells by whether `made` is empty, so its length
            // must be exactly the rows read, or zero.
            batch.made.resize(makesValues ? batch.rows : 0);
            // A short batch means the end. A result of exactly 64 rows fills the first batch, and
            // a second, empty one brings the end.
            const bool last = batch.rows < size;
            if (!handOver(std::move(batch), last) || last)
                return;
        }
    } catch (...) {
        // Batches already queued are still delivered; next() looks at the failure only when ready_
        // is empty.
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
    // An empty batch must not be queued, as next() reads a row from the batch it takes without
    // checking that there is one.
    if (batch.rows > 0)
        ready_.push_back(std::move(batch));
    finished_ = last;
    lock.unlock();
    changed_.notify_all();
    return true;
}

bool ReadAheadRows::next(Row& row)
{
    // Both are zero at first, so the first call comes here too.
    if (row_ == reading_.rows) {
        std::unique_lock lock(mutex_);
        if (reading_.rows > 0)
            used_.push_back(std::move(reading_));
        // Moving a batch leaves its `rows` count as it was; without the reset, a call after the
        // end would read rows that are gone.
        reading_ = {};
        row_ = 0;
        // When a batch is ready, the mutex stays locked from here until after pop_front(), so the
        // woken reader finds the queue already shorter.
        changed_.notify_all();
        changed_.wait(lock, [this] { return !ready_.empty() || finished_; });
        if (ready_.empty()) {
            if (failure_)
                std::rethrow_exception(std::exchange(failure_, nullptr));
            return false;
        }
        reading_ = std::move(ready_.front());
        ready_.pop_front();
        if (!cells_)
            cells_.emplace(std::move(reading_.numbers));
    }
    if (!reading_.made.empty()) {
        // The caller's row goes back with the batch, its storage to be read into again.
        std::swap(row, reading_.made[row_++]);
        return true;
    }
    cells_->startRow(row);
    const Cell* cell = reading_.cells.data() + row_++ * columns_;
    for (std::size_t i = 0; i < columns_; ++i, ++cell) {
        cells_->at(int(i));
        switch (cell->kind) {
        case Cell::Kind::Integer:
            cells_->integer(cell->integer);
            break;
        case Cell::Kind::Real:
            cells_->real(cell->real);
            break;
        case Cell::Kind::Text:
            cells_->text(reading_.bytes.data() + cell->at, cell->size);
            break;
        case Cell::Kind::Variant:
            cells_->variant(reading_.variants[cell->at]);
            break;
        }
    }
    cells_->endRow();
    return true;
}

}  // namespace report
