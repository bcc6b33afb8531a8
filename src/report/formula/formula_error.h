#pragma once

#include "core/error.h"

namespace report {

// A formula that cannot be read, or one that names what the report does not
// have. The description names the report, the formula and the position
// (1-based character), so a caller's appended condition is easy to find.
class FormulaError : public core::Error {
public:
    FormulaError(const QString& where, int position, const QString& reason);

    const QString& where() const { return where_; }
    int position() const { return position_; }
    const QString& reason() const { return reason_; }

private:
    QString where_;
    int position_;
    QString reason_;
};

}  // namespace report
