#pragma once

#include <QString>
#include <QVariant>

#include <cstdint>

namespace db {

// Takes one cell of a row in the form the back end holds it, without a
// QVariant: what a long read takes cell by cell.
class CellReader {
public:
    virtual void integer(std::int64_t value) = 0;
    virtual void real(double value) = 0;
    // UTF-8, valid only during the call.
    virtual void text(const char* utf8, qsizetype size) = 0;
    // NULL and every other kind, as Statement::value gives it.
    virtual void variant(const QVariant& value) = 0;
    // Called before the cell of column `index`.
    virtual void at(int index) = 0;

protected:
    ~CellReader() = default;
};

}  // namespace db
