#pragma once

#include "report/formula/value.h"

#include <QUtf8StringView>

#include <cstdint>
#include <vector>

namespace report {

// The texts one column of a long read has held, found again by their
// bytes: a ledger's accounts, books and dates recur row after row, and a
// text met again is shared rather than made anew. A column whose texts
// seldom recur (narrations) stops being looked up.
class TextCache {
public:
    // Sets `slot` to the text; false when the cache no longer serves and the
    // caller makes it itself.
    bool take(QUtf8StringView text, Value& slot);

private:
    static constexpr std::size_t kEntries = 1024;
    static constexpr std::int64_t kTrial = 2048;

    // Made at the first text.
    std::vector<Value> entries_;
    std::int64_t looks_ = 0;
    std::int64_t found_ = 0;
    bool serves_ = true;
};

}  // namespace report
