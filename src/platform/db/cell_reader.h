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
    // Whether PostgreSQL's cells may come in the server's own text, as
    // SQLite's come: whole numbers through integer(), texts, NUMERIC and
    // ISO dates through text(). Only a reader that knows each column's
    // kind by itself can take a NUMERIC or a date as text.
    virtual bool takesServerText() const { return false; }

protected:
    ~CellReader() = default;
};

// The first `count` cells of a row handed to `reader` by `readCell(index)`,
// each announced by reader.at(index).
template <class ReadCell>
void readCells(int count, CellReader& reader, ReadCell readCell)
{
    for (int i = 0; i < count; ++i) {
        reader.at(i);
        readCell(i);
    }
}

}  // namespace db
