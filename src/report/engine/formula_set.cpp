/*
 * Parses the formula texts of a report definition once, in the constructor, and afterwards answers
 * lookups. A text goes through read, which checks its names, gives its fields slots and records
 * its place; parse adds the expansion check. Formula fields are read first, then the trees that
 * may name them, then references are pointed at bodies, and last comes the search for row-only
 * bodies, which follows those pointers. Section and object formulas are keyed by address, so the
 * definition must outlive the set and its sections and objects must not move.
 */
#include "report/engine/formula_set.h"

#include "report/formula/formula_error.h"
#include "report/formula/parser.h"

#include <functional>
#include <unordered_set>

namespace report {

namespace {

bool hasTotal(const ReportDefinition& d, const QString& name)
{
    for (const TotalDefinition& t : d.totals) {
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

}  // namespace

// Both callbacks hold this, so the set has to stay at the address where it was built. They are
// first called once the formula fields have been read.
FormulaSet::FormulaSet(const ReportDefinition& definition)
    : definition_(definition),
      expansion_([this](const QString& name) { return formula(name); },
                 [this](const QString& name) { return formulaWhere(name); })
{
    const QString& file = definition.fileName;
    // Formula fields may name ones defined further down, so this pass only reads them; the
    // expansion is measured in the next loop, when every body can be found. A field without a tree
    // gets no entry, and formula() gives nullptr for it.
    for (const FormulaDefinition& f : definition.formulas) {
        NodePtr node = read(f.text, formulaWhere(f.name));
        if (node)
            formulas_.insert_or_assign(f.name.toLower(), std::move(node));
    }
    // Checks the fields on their own as well, so a loop among fields that nothing else names is
    // still refused.
    for (const FormulaDefinition& f : definition.formulas)
        expansion_.checkFormulaField(f.name);
    selection_ = parse(definition.selectionFormula, QStringLiteral("%1, record selection formula").arg(file));
    for (std::size_t i = 0; i < definition.groups.size(); ++i) {
        const QString where = QStringLiteral("%1, group %2").arg(file).arg(i + 1);
        groupKeys_.push_back(parse(definition.groups[i].by, where));
        if (!groupKeys_.back())
            throw FormulaError(where, 0, QStringLiteral("the group has no formula to group by"));
        parseSection(definition.groups[i].header, where + QStringLiteral(" header"));
        parseSection(definition.groups[i].footer, where + QStringLiteral(" footer"));
    }
    // A sort or total without a tree keeps its null entry, so that indexes here match those of the
    // definition.
    for (std::size_t i = 0; i < definition.sorts.size(); ++i)
        sortKeys_.push_back(parse(definition.sorts[i].by, QStringLiteral("%1, sort %2").arg(file).arg(i + 1)));
    for (const TotalDefinition& t : definition.totals)
        totalOf_.push_back(parse(t.of, QStringLiteral("%1, total {#%2}").arg(file, t.name)));
    parseSection(definition.reportHeader, file + QStringLiteral(", report header"));
    parseSection(definition.pageHeader, file + QStringLiteral(", page header"));
    parseSection(definition.detail, file + QStringLiteral(", details"));
    parseSection(definition.pageFooter, file + QStringLiteral(", page footer"));
    parseSection(definition.reportFooter, file + QStringLiteral(", report footer"));
    for (int i = 0; i < definition.source.arguments.size(); ++i)
        arguments_.push_back(parse(definition.source.arguments[i],
                                   QStringLiteral("%1, procedure argument %2").arg(file).arg(i + 1)));
    // Has to follow the last parse, because a tree added later would keep its references unbound;
    // findRowOnlyFormulas reads the targets set here.
    bindFormulaFields();
    findRowOnlyFormulas();
}

void FormulaSet::findRowOnlyFormulas()
{
    // Bodies form no loop (the expansion check), so a body is judged after
    // every body it names.
    std::unordered_map<const Node*, bool> rowOnly;
    const std::function<bool(const Node&)> judge = [&](const Node& body) {
        if (const auto known = rowOnly.find(&body); known != rowOnly.end())
            return known->second;
        // A total or special node anywhere in the body rules it out, and so does naming a body
        // that was ruled out. If {@A} reads only database fields it qualifies; {@B}, which names
        // {@A} and a total, does not. A reference with no target, an empty formula field, does no
        // harm.
        bool only = true;
        forEachNode(body, [&](const Node& n) {
            if (n.kind == Node::Kind::Total || n.kind == Node::Kind::Special
                || (n.kind == Node::Kind::Formula && n.target && !judge(*n.target)))
                only = false;
        });
        rowOnly[&body] = only;
        return only;
    };
    // Slots run from 0 without gaps, so keptSlots_ ends as their count. Which body gets which
    // number follows the map's order and carries no meaning.
    for (auto& [name, body] : formulas_)
        if (judge(*body))
            body->keptSlot = keptSlots_++;
}

void FormulaSet::bindFormulaFields()
{
    const auto bind = [this](NodePtr& root) {
        if (!root)
            return;
        forEachNode(*root, [this](Node& n) {
            if (n.kind == Node::Kind::Formula)
                n.target = formula(n.name);
        });
    };
    for (auto& [name, node] : formulas_)
        bind(node);
    bind(selection_);
    for (std::vector<NodePtr>* roots : {&groupKeys_, &sortKeys_, &totalOf_, &arguments_})
        for (NodePtr& node : *roots)
            bind(node);
    for (auto& [at, node] : placed_)
        bind(node);
    for (auto& [object, links] : links_)
        for (NodePtr& node : links)
            bind(node);
}

NodePtr FormulaSet::parse(const QString& text, const QString& where)
{
    NodePtr node = read(text, where);
    // Sizes the tree through formula(), so this may run only after the constructor has read all
    // formula fields.
    if (node)
        expansion_.check(*node, where);
    return node;
}

NodePtr FormulaSet::read(const QString& text, const QString& where)
{
    NodePtr node = parseFormula(text, where);
    if (node) {
        // Names are checked against the definition rather than through formula(), which could not
        // yet find fields still to be read.
        check(*node, where);
        fields_.bind(*node);
        // The key is the node's own address, which stays the same when the caller moves the
        // pointer into one of the containers.
        places_.emplace(node.get(), where);
    }
    return node;
}

QString FormulaSet::placeOf(const Node& root) const
{
    const auto it = places_.find(&root);
    return it == places_.end() ? QString() : it->second;
}

QString FormulaSet::formulaWhere(const QString& name) const
{
    return QStringLiteral("%1, formula {@%2}").arg(definition_.fileName, name);
}

void FormulaSet::check(const Node& root, const QString& where) const
{
    forEachNode(root, [&](const Node& n) {
        if (n.kind == Node::Kind::Parameter && !definition_.parameter(n.name))
            throw FormulaError(where, n.position,
                               QStringLiteral("the report has no parameter {?%1}").arg(n.name));
        if (n.kind == Node::Kind::Formula && !definition_.formula(n.name))
            throw FormulaError(where, n.position,
                               QStringLiteral("the report has no formula field {@%1}").arg(n.name));
        if (n.kind == Node::Kind::Total && !hasTotal(definition_, n.name))
            throw FormulaError(where, n.position, QStringLiteral("the report has no total {#%1}").arg(n.name));
    });
}

// Sections and field objects share placed_, while subreport links go to links_. `where` grows on
// the way down, as in "GLLedg.rpt, group 1 header, visibleWhen".
void FormulaSet::parseSection(const Section& section, const QString& where)
{
    if (NodePtr condition = parse(section.visibleWhen, where + QStringLiteral(", visibleWhen")))
        placed_.emplace(&section, std::move(condition));
    for (std::size_t i = 0; i < section.objects.size(); ++i) {
        const ReportObject& o = section.objects[i];
        if (o.kind == ReportObject::Kind::Subreport) {
            std::vector<NodePtr>& links = links_[&o];
            for (std::size_t k = 0; k < o.links.size(); ++k) {
                links.push_back(parse(o.links[k].first,
                                      QStringLiteral("%1, subreport %2, link %3").arg(where, o.subreportFile).arg(k + 1)));
                // An empty link is refused here, so the vectors in links_ hold no null entries and
                // match the object's links by index.
                if (!links.back())
                    throw FormulaError(where, 0, QStringLiteral("a link of subreport %1 has no field").arg(o.subreportFile));
            }
            continue;
        }
        if (o.kind != ReportObject::Kind::Field)
            continue;
        // The number counts all objects of the section, not just fields: a field in third place is
        // "field 3" even if two other kinds come before it.
        NodePtr node = parse(o.text, QStringLiteral("%1, field %2").arg(where).arg(i + 1));
        if (node)
            placed_.emplace(&o, std::move(node));
    }
}

const Node* FormulaSet::formula(const QString& name) const
{
    const auto spelled = spelled_.constFind(name);
    if (spelled != spelled_.cend())
        return *spelled;
    const auto it = formulas_.find(name.toLower());
    const Node* found = it == formulas_.end() ? nullptr : it->second.get();
    // Misses are remembered too, so a lookup made before formulas_ is complete would go on giving
    // nullptr for that spelling.
    spelled_.insert(name, found);
    return found;
}

const Node* FormulaSet::sectionCondition(const Section& section) const
{
    const auto it = placed_.find(&section);
    return it == placed_.end() ? nullptr : it->second.get();
}

const Node* FormulaSet::objectFormula(const ReportObject& object) const
{
    const auto it = placed_.find(&object);
    return it == placed_.end() ? nullptr : it->second.get();
}

const std::vector<NodePtr>& FormulaSet::subreportLinks(const ReportObject& object) const
{
    // The result is a reference, so an object without an entry needs an empty vector that outlives
    // the call.
    static const std::vector<NodePtr> none;
    const auto it = links_.find(&object);
    return it == links_.end() ? none : it->second;
}

// Each formula field is looked into once, however often it is named.
bool FormulaSet::needsPageCount(const Node& node) const
{
    // A work list in place of recursion; it starts with the given node and ends at the first match
    // or when nothing is left.
    std::vector<const Node*> pending{&node};
    std::unordered_set<const Node*> bodiesSeen;
    while (!pending.empty()) {
        const Node& n = *pending.back();
        pending.pop_back();
        if (n.kind == Node::Kind::Special && n.name == QLatin1String("TotalPageCount"))
            return true;
        if (n.kind == Node::Kind::Formula) {
            const Node* body = formula(n.name);
            // Bodies are looked up by name, so this does not depend on the bound targets. Only a
            // first insertion puts a body on the list, which keeps fields named many times from
            // multiplying the work.
            if (body && bodiesSeen.insert(body).second)
                pending.push_back(body);
        }
        for (const NodePtr& c : n.children)
            pending.push_back(c.get());
    }
    return false;
}

}  // namespace report
