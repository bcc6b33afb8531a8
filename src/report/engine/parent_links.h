#pragma once

#include <QStringList>

namespace db {
class Connection;
}

namespace report {

struct DataSource;
struct SelectionPlan;
class SqlTranslator;

// SQLite plans without statistics, taking every table for a million rows. A
// range on a header's link columns, carried through the link onto the
// lines' index, makes it walk the lines and seek each one's header; a sort
// by those columns makes it scan the headers by an index. Where an inner
// joined table's selection holds none of its fields to one value and the
// table it links to has a selection of its own, that parent drives: its link
// columns (those not held to one value) are kept off the indexes, so that
// its rows come by its own selection and each one's lines by the link.
// Fields as "Alias.Column"; none on PostgreSQL, whose planner has statistics.
QStringList parentLinksOffIndexes(const DataSource& source, const SelectionPlan& plan, const SqlTranslator& translator,
                                  db::Connection& connection);

}  // namespace report
