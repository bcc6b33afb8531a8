#include "report/engine/text_cache.h"

#include "core/text_hash.h"

namespace report {

bool TextCache::take(QUtf8StringView text, Value& slot)
{
    if (!serves_)
        return false;
    if (entries_.empty())
        entries_.resize(kEntries);
    Value& entry = entries_[core::fnv1a(QByteArrayView(text.data(), text.size())) % kEntries];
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
