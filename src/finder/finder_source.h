#pragma once

#include "finder/condition.h"

#include <QString>

#include <vector>

namespace db {
class Dialect;
}

namespace finder {

// What a lookup lists: a table or view by name, of which at most the first
// 1000 rows are read at a time, or a whole select statement, read whole.
class FinderSource {
public:
    static constexpr int kTableRowLimit = 1000;

    FinderSource(const QString& dataMember, const db::Dialect& dialect);

    // A statement begins with SELECT or WITH (or an opening parenthesis); a
    // view whose name merely contains "select" is a name.
    static bool isStatement(const QString& dataMember);
    bool isStatement() const { return statement_; }

    // The rows that satisfy every non-empty condition. A statement is
    // wrapped as a subquery first, so its own WHERE, GROUP BY and ORDER BY
    // stand. Throws core::Error for a name that cannot be a table's.
    Condition listing(const std::vector<Condition>& conditions) const;

private:
    QString from() const;

    QString dataMember_;
    const db::Dialect& dialect_;
    bool statement_;
};

}  // namespace finder
