#pragma once

#include "core/decimal.h"
#include "platform/db/cell_reader.h"

#include <QString>

#include <optional>
#include <vector>

namespace db {

class Query;

// A row's cells made texts or decimals as the back end hands them over,
// without a QVariant for each cell, converted as db::Query converts them.
// Each column's kind is known beforehand; a column of no kind is passed over.
class RowCells final : public CellReader {
public:
    enum class Kind : unsigned char { Skipped, Text, Number };

    // The kinds of the result's first columns, in order.
    explicit RowCells(std::vector<Kind> kinds);

    // Takes the query's current row.
    void read(const Query& query);
    // A text column's cell: NULL gives "", a number its text.
    const QString& text(int column) const { return texts_[std::size_t(column)]; }
    // The same, moved out: the cell is empty until the next row is read.
    QString takeText(int column) { return std::move(texts_[std::size_t(column)]); }
    // A number column's cell: NULL gives 0, text that is no number nullopt.
    const std::optional<core::Decimal>& number(int column) const { return numbers_[std::size_t(column)]; }

private:
    // Every column's kind is known, so PostgreSQL may hand its own texts.
    bool takesServerText() const override { return true; }
    void at(int index) override { column_ = std::size_t(index); }
    void integer(std::int64_t value) override;
    void real(double value) override;
    void text(const char* utf8, qsizetype size) override;
    void variant(const QVariant& value) override;

    std::vector<Kind> kinds_;
    std::vector<QString> texts_;
    std::vector<std::optional<core::Decimal>> numbers_;
    std::size_t column_ = 0;
};

}  // namespace db
