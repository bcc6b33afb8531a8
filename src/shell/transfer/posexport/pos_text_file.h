#pragma once

#include "database/catalogue.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace db {
class Query;
}

namespace shell::transfer {

// A column of a branch text file: its header name and what it holds.
struct PosColumn {
    QString name;
    database::ColumnClass kind;
};

// The text of one value in a branch file: null empty; numbers with "." and
// no grouping; dates "dd/MM/yyyy", with " HH:mm:ss" when timed; every comma
// and carriage return a blank; leading and trailing blanks trimmed.
QString posValue(const db::Query& row, const PosColumn& column);

// Text to the bytes of the branch files: Windows-1252, or the code page a
// setting names (codePage "" or "1252" for Windows-1252). Throws
// core::Error for a code page this system cannot write.
class PosEncoding {
public:
    explicit PosEncoding(const QString& codePage = {});
    QByteArray encode(const QString& text) const;
    QString decode(const QByteArray& bytes) const;

private:
    QString codePage_;
};

// Writes the rows of `rows` (already run) to `path`: a header of the names
// in brackets, then a line per row, each line ending in CR LF. `cell`
// gives a column's text when it is not the plain posValue. Returns the rows.
using PosCell = std::function<std::optional<QString>(const db::Query& row, int column)>;
qint64 writePosFile(const QString& path, db::Query& rows, const std::vector<PosColumn>& columns,
                    const PosEncoding& encoding, const PosCell& cell = {});

}  // namespace shell::transfer
