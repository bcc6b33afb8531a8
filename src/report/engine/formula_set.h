#pragma once

#include "report/engine/field_catalog.h"
#include "report/engine/formula_expansion.h"
#include "report/formula/node.h"
#include "report/model/report_definition.h"

#include <QHash>

#include <unordered_map>
#include <vector>

namespace report {

// Every formula of one report, parsed and bound: formula fields, the
// selection, group and sort keys, totals, section conditions, field objects
// and procedure arguments. Parsing checks that each name a formula uses
// exists (parameter, formula field, total) and that formula fields form no
// loop and expand within bounds (FormulaExpansion); a fault throws
// FormulaError naming the report, the formula and the position.
class FormulaSet {
public:
    explicit FormulaSet(const ReportDefinition& definition);

    const Node* formula(const QString& name) const;
    const Node* selection() const { return selection_.get(); }
    const Node* groupKey(int index) const { return groupKeys_[std::size_t(index)].get(); }
    const Node* sortKey(int index) const { return sortKeys_[std::size_t(index)].get(); }
    const Node* totalOf(int index) const { return totalOf_[std::size_t(index)].get(); }
    const Node* sectionCondition(const Section& section) const;
    const Node* objectFormula(const ReportObject& object) const;
    // The link formulas of a subreport object, in link order.
    const std::vector<NodePtr>& subreportLinks(const ReportObject& object) const;
    const std::vector<NodePtr>& procedureArguments() const { return arguments_; }

    const FieldCatalog& fields() const { return fields_; }
    // Where the report holds a parsed formula ("GLLedg.rpt, formula
    // {@Debit}"); empty for a tree that is not one of this set's.
    QString placeOf(const Node& root) const;
    // Whether the tree, or a formula field it names, uses TotalPageCount.
    bool needsPageCount(const Node& node) const;
    // How many formula field bodies have a Node::keptSlot.
    int keptSlots() const { return keptSlots_; }

private:
    NodePtr parse(const QString& text, const QString& where);
    // As parse, without the expansion check, which needs every formula field read.
    NodePtr read(const QString& text, const QString& where);
    QString formulaWhere(const QString& name) const;
    void check(const Node& root, const QString& where) const;
    void parseSection(const Section& section, const QString& where);
    // Points every formula field reference at its body, found once here
    // rather than by name at every evaluation.
    void bindFormulaFields();
    // Gives a kept slot to each formula field body whose value depends on
    // its row alone (no totals, no page or record state).
    void findRowOnlyFormulas();

    const ReportDefinition& definition_;
    FieldCatalog fields_;
    FormulaExpansion expansion_;
    std::unordered_map<QString, NodePtr> formulas_;
    // Names as formulas spell them, found without lower-casing at every use.
    mutable QHash<QString, const Node*> spelled_;
    NodePtr selection_;
    std::vector<NodePtr> groupKeys_;
    std::vector<NodePtr> sortKeys_;
    std::vector<NodePtr> totalOf_;
    std::unordered_map<const void*, NodePtr> placed_;
    std::unordered_map<const ReportObject*, std::vector<NodePtr>> links_;
    std::vector<NodePtr> arguments_;
    std::unordered_map<const Node*, QString> places_;
    int keptSlots_ = 0;
};

}  // namespace report
