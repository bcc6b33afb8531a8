#pragma once

#include <QHashFunctions>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>

namespace report {

struct Node;

// What a formula comes to with the formula fields it names put in place of
// their names. Evaluation walks that whole expansion for every row, so a
// loop of formula fields never ends, and a chain of fields that each name
// the next twice doubles the work at every link. Both are refused here,
// once per report, before a row is read.
class FormulaExpansion {
public:
    // Terms one evaluation of a formula may come to.
    static constexpr std::int64_t kMaxTerms = 100000;

    // `body` gives the parsed formula field of a name (nullptr for an empty
    // one); `whereOf` names a formula field in messages.
    FormulaExpansion(std::function<const Node*(const QString&)> body, std::function<QString(const QString&)> whereOf);

    // Throws FormulaError naming `where` and the position: for a formula
    // field that leads back to itself, for an expansion deeper than
    // kMaxFormulaDepth and for one of more than kMaxTerms terms.
    void check(const Node& root, const QString& where);
    void checkFormulaField(const QString& name);

private:
    struct Size {
        int height = 0;
        std::int64_t terms = 0;
    };

    Size walk(const Node& node, int depth, const QString& where);
    Size formulaField(const Node& reference, int depth, const QString& where);

    std::function<const Node*(const QString&)> body_;
    std::function<QString(const QString&)> whereOf_;
    // By lower-case name; empty while the field's own walk runs.
    std::unordered_map<QString, std::optional<Size>> sizes_;
};

}  // namespace report
