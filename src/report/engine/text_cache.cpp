#include "report/engine/text_cache.h"

namespace report {

bool TextCache::take(QUtf8StringView text, Value& slot)
{
    if (!serves_)
        return false;
    if (entries_.empty())
        entries_.resize(kEntries);
    std::uint32_t hash = 2166136261u;
    for (const char c : text)
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    Value& entry = entries_[hash % kEntries];
    ++looks_;
    if (entry.isText(text)) {
        ++found_;
        slot = entry;
        return true;
    }
    entry = Value(QString::fromUtf8(text));
    slot = entry;
    // Judged once, after enough rows: fewer than one text in four met again.
    if (looks_ == kTrial && found_ * 4 < looks_) {
        serves_ = false;
        entries_ = {};
    }
    return true;
}

}  // namespace report
