#pragma once

#include "database/catalogue.h"
#include "platform/db/cell_reader.h"
#include "platform/db/value.h"

#include <QString>

#include <vector>

namespace db {
class Query;
}

namespace shell::transfer {

// A column carried from one database into another: its name in each.
struct CarriedColumn {
    QString source;
    database::CatalogueColumn target;
};

// The target's columns that the source also has (names without regard to
// case), in the target's order.
std::vector<CarriedColumn> carriedColumns(const std::vector<database::CatalogueColumn>& source,
                                          const std::vector<database::CatalogueColumn>& target);

// A row's cells as the target columns take them; text cut to the target's
// declared width. The cells come as the back end holds them: the rows are
// many, and a QVariant for each cell costs more than its conversion.
class CarriedRow final : public db::CellReader {
public:
    // The columns in the order the rows' select names them.
    explicit CarriedRow(const std::vector<CarriedColumn>& columns) : columns_(columns) {}

    // The current row's first `count` cells appended to `values`. Throws
    // core::Error for a value that is not of its column's kind.
    void read(const db::Query& row, std::size_t count, std::vector<db::Value>& values);

private:
    void at(int index) override { column_ = &columns_[std::size_t(index)]; }
    void integer(std::int64_t value) override;
    void real(double value) override;
    void text(const char* utf8, qsizetype size) override;
    void variant(const QVariant& value) override;

    const std::vector<CarriedColumn>& columns_;
    const CarriedColumn* column_ = nullptr;
    std::vector<db::Value>* values_ = nullptr;
};

// "A, B, C" of the names given.
QString columnList(const std::vector<CarriedColumn>& columns, bool targetNames);

}  // namespace shell::transfer
