#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace report {

struct Node;

// The fields a report reads, each given a slot: its place in every row.
// Names compare without regard to case ({ICLEDG.LocID} and {ICLedg.LocID}).
class FieldCatalog {
public:
    int add(const QString& field);
    int slotOf(const QString& field) const;  // -1 when absent
    const QStringList& fields() const { return fields_; }
    int size() const { return int(fields_.size()); }

    // Gives every field node of the tree its slot, adding fields as met.
    void bind(Node& root);

    static QString tableOf(const QString& field) { return field.section(QLatin1Char('.'), 0, -2); }
    static QString columnOf(const QString& field) { return field.section(QLatin1Char('.'), -1); }
    // Table, alias and column names.
    static bool sameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

private:
    QStringList fields_;
    QHash<QString, int> slots_;
};

}  // namespace report
