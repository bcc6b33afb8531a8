#pragma once

#include "platform/db/cell_reader.h"

#include <QVariant>

#include <cstdint>
#include <string>
#include <vector>

namespace db {
class Query;
}

namespace finder {

// The cells of a lookup's rows in the form the back end gave them: numbers
// as they are, texts as UTF-8 in one buffer, a NULL without a type as a kind
// of its own (a customer's empty fields), anything else as a QVariant.
// A value is made only when a cell is asked for: the grid shows a screenful
// of the thousand rows a block reads.
class ResultCells : private db::CellReader {
public:
    void clear(int columns);
    int rows() const { return int(cells_.size()) / columns_; }
    // Appends the query's current row.
    void append(const db::Query& query);
    // Drops the cells after the first `rows` rows (those of a block whose
    // read failed, a row begun included).
    void truncate(int rows);
    QVariant value(int row, int column) const;

private:
    enum class Kind : std::uint8_t { Null, Integer, Real, Text, Variant };
    struct Cell {
        Kind kind;
        std::uint32_t size;  // of a text
        union {
            std::int64_t integer;
            double real;
            std::int64_t offset;  // of a text in texts_, or of a variant in variants_
        };
    };

    void integer(std::int64_t value) override;
    void real(double value) override;
    void text(const char* utf8, qsizetype size) override;
    void variant(const QVariant& value) override;
    void at(int) override {}

    int columns_ = 1;
    std::vector<Cell> cells_;
    std::string texts_;  // keeps its buffer from block to block
    std::vector<QVariant> variants_;
};

}  // namespace finder
