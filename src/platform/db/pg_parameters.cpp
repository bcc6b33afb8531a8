/*
 * Lays out bound values as the parallel arrays libpq's parameter calls expect. The constructor
 * converts each value to text or bytes, keeps it in texts_ and records its pointer, length and
 * format at the same index. The pointers lead into texts_, so the object has to live until the
 * call that uses them returns.
 */
#include "platform/db/pg_parameters.h"

#include "platform/db/sql_text.h"

namespace db {

namespace {

struct PgParameter {
    QByteArray text;
    bool null = false;
    bool binary = false;
};

// An empty value and an invalid date or time become NULL, while an empty string is bound as empty
// text.
PgParameter pgParameter(const Value& value)
{
    struct Visitor {
        PgParameter operator()(std::monostate) const { return {{}, true}; }
        PgParameter operator()(bool v) const { return {v ? "1" : "0"}; }
        PgParameter operator()(std::int64_t v) const { return {QByteArray::number(qlonglong(v))}; }
        PgParameter operator()(const QString& v) const { return {v.toUtf8()}; }
        PgParameter operator()(core::Decimal v) const
        {
            char text[kTextCapacity];
            return {QByteArray(text, writeDecimal(v, text))};
        }
        PgParameter operator()(const QDate& v) const
        {
            if (!v.isValid())
                return {{}, true};
            char text[kTextCapacity];
            return {QByteArray(text, writeDate(v, text))};
        }
        // The session runs in the workstation's zone: local wall-clock text.
        PgParameter operator()(const QDateTime& v) const
        {
            if (!v.isValid())
                return {{}, true};
            char text[kTextCapacity];
            return {QByteArray(text, writeDateTime(v.toLocalTime(), text))};
        }
        PgParameter operator()(const QByteArray& v) const { return {v, false, true}; }
    };
    return std::visit(Visitor{}, value.data());
}

}  // namespace

PgParameters::PgParameters(const std::vector<Value>& values)
{
    const auto count = qsizetype(values.size());
    // With the room set aside first, the arrays do not move while they are filled.
    texts_.reserve(count);
    pointers_.reserve(count);
    lengths_.reserve(count);
    formats_.reserve(count);
    // A statement that binds one text several times (a code tried against
    // several columns) converts it once: the text bound last is the same
    // when it shares its characters.
    const QString* lastText = nullptr;
    qsizetype lastTextAt = 0;
    for (const Value& value : values) {
        const QString* text = std::get_if<QString>(&value.data());
        // Compares addresses and sizes, not characters, so the test costs the same for a long
        // text. Equal texts stored apart are simply converted twice.
        const bool again = text && lastText && text->constData() == lastText->constData()
                           && text->size() == lastText->size();
        // Bound as (A, 5, A) with both A sharing their characters, the third value takes
        // texts_[0], and the copy shares its bytes.
        PgParameter parameter = again ? PgParameter{texts_[lastTextAt]} : pgParameter(value);
        if (text) {
            lastText = text;
            lastTextAt = texts_.size();
        }
        // libpq needs the length for binary values and ignores it for text.
        lengths_.push_back(int(parameter.text.size()));
        formats_.push_back(parameter.binary ? 1 : 0);
        texts_.push_back(std::move(parameter.text));
        // Taken from the stored array, because `parameter` was moved from and ends with this turn
        // of the loop.
        pointers_.push_back(parameter.null ? nullptr : texts_.back().constData());
    }
}

}  // namespace db
