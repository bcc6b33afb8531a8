#pragma once

#include "platform/db/cell_reader.h"
#include "report/engine/text_cache.h"
#include "report/formula/evaluator.h"

#include <vector>

namespace report {

// A SELECT's cells into a row's slots, as the report reads them: exact
// numbers that arrive as text become numbers, a column's recurring texts
// are shared. The first row comes as the driver's values, whose types say
// which columns hold dates; later rows may come as the server's text, a
// date's and a number's included.
class ReportRowCells final : public db::CellReader {
public:
    // `numbers`: the columns of exact numbers.
    explicit ReportRowCells(std::vector<bool> numbers);

    // The next row's cells go into `row`, resized to the columns.
    void startRow(Row& row);
    // After the first row, cells may come as the server's text.
    void endRow() { serverText_ = true; }

    void at(int index) override { index_ = std::size_t(index); }
    void integer(std::int64_t value) override;
    void real(double value) override;
    void text(const char* utf8, qsizetype size) override;
    void variant(const QVariant& value) override;
    bool takesServerText() const override { return serverText_; }

private:
    Row* row_ = nullptr;
    std::vector<bool> numbers_;
    std::vector<bool> dates_;
    std::vector<TextCache> texts_;
    bool serverText_ = false;
    std::size_t index_ = 0;
};

}  // namespace report
