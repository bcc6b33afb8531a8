#include "pos/pricing/price_list.h"

#include "core/error.h"
#include "core/text_hash.h"
#include "platform/db/cell_reader.h"
#include "platform/db/column_conversion.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"

#include <algorithm>
#include <cstdint>

namespace pos {

namespace {

// The amount columns after ItemID, in the statement's order.
std::optional<core::Decimal> PriceRow::* const kAmountColumns[] = {
    &PriceRow::price, &PriceRow::distributorCommission, &PriceRow::marketCommission, &PriceRow::tradeCommission,
    &PriceRow::fed,   &PriceRow::discount,              &PriceRow::baseAmount,       &PriceRow::promotion};
constexpr int kColumns = 1 + int(std::size(kAmountColumns));
constexpr std::size_t kAmounts = std::size(kAmountColumns);

// A list row's cells as the back end holds them, made a code and decimals
// as db::Query makes them, without a QVariant for each number or null: a
// list has thousands of rows.
class PriceRowReader final : public db::CellReader {
public:
    explicit PriceRowReader(const db::Query& query) : query_(query) {}
    QString itemId;
    PriceRow row;

private:
    // Amounts are NUMERIC on PostgreSQL: read from their text, as SQLite's.
    bool takesServerText() const override { return true; }
    void at(int index) override { column_ = index; }
    void integer(std::int64_t value) override
    {
        if (column_ == 0 || !(amount() = db::wholeToDecimal(value)))
            take(qlonglong(value));
    }
    void real(double value) override
    {
        if (column_ == 0 || !(amount() = db::realToDecimal(value)))
            take(value);
    }
    void text(const char* utf8, qsizetype size) override
    {
        if (column_ == 0)
            setItemId(utf8, size);
        else if (!(amount() = db::textToDecimal(utf8, size)))
            take(QString::fromUtf8(utf8, size));
    }
    void variant(const QVariant& value) override
    {
        if (column_ > 0 && value.isNull())
            amount().reset();
        else
            take(value);
    }

    // An ASCII code, as codes nearly always are, goes into the text kept
    // from the row before, without a new one.
    void setItemId(const char* utf8, qsizetype size)
    {
        itemId.resize(size);
        QChar* to = itemId.data();
        for (qsizetype i = 0; i < size; ++i) {
            if (static_cast<unsigned char>(utf8[i]) >= 0x80) {
                itemId = QString::fromUtf8(utf8, size);
                return;
            }
            to[i] = QLatin1Char(utf8[i]);
        }
    }

    std::optional<core::Decimal>& amount() { return row.*kAmountColumns[column_ - 1]; }
    void take(const QVariant& value)
    {
        if (column_ == 0) {
            itemId = value.toString();
            return;
        }
        amount() = db::toDecimal(value);
        if (!amount())
            throw core::Error(QStringLiteral("Column \"%1\" holds \"%2\", not a number")
                                  .arg(query_.columnName(column_), value.toString()));
    }

    const db::Query& query_;
    int column_ = 0;
};

// FNV-1a: item codes are a dozen characters of the company's own, and it
// costs a fraction of Qt's seeded hash.
std::uint32_t keyHash(QStringView key)
{
    return std::uint32_t(core::fnv1a(key));
}

// The key of an item code: upper case, as codes compare without case.
// Codes are nearly always ASCII and upper case already: those are the key
// as they stand, without a copy; any other is folded into `folded`.
QStringView itemKey(const QString& itemId, QString& folded)
{
    for (const QChar c : itemId) {
        if (c.unicode() >= 0x80 || (c >= u'a' && c <= u'z')) {
            folded = itemId.toUpper();
            return folded;
        }
    }
    return itemId;
}

}  // namespace

PriceList PriceList::load(db::Connection& connection, const QString& code)
{
    PriceList list;
    list.code_ = code;
    if (!list.isEntered())
        return list;
    db::Query& query = connection.prepared("SELECT ItemID, Price, CommDistrb, CommMarkt, CommTrade, FED, Disc,"
                                           " BaseAmt, Promo FROM ICPRIC WHERE PriceList = ?");
    query.exec({code});
    PriceRowReader cells(query);
    QString folded;
    while (query.next()) {
        query.readRow(kColumns, cells);
        list.put(itemKey(cells.itemId, folded), cells.row);
    }
    return list;
}

PriceList PriceList::fromRows(const QString& code, const std::map<QString, PriceRow>& rows)
{
    PriceList list;
    list.code_ = code;
    QString folded;
    for (const auto& [itemId, row] : rows)
        list.put(itemKey(itemId, folded), row);
    return list;
}

QStringView PriceList::keyOf(std::size_t row) const
{
    const std::size_t start = row == 0 ? 0 : keyEnds_[row - 1];
    return QStringView(keys_.data() + start, qsizetype(keyEnds_[row] - start));
}

std::size_t PriceList::slotOf(QStringView key, std::uint32_t hash) const
{
    const std::size_t mask = slots_.size() - 1;
    std::size_t slot = hash & mask;
    for (; slots_[slot] != 0; slot = (slot + 1) & mask) {
        const std::size_t row = slots_[slot] - 1;
        if (hashes_[row] == hash && keyOf(row) == key)
            break;
    }
    return slot;
}

void PriceList::growSlots()
{
    slots_.assign(std::max<std::size_t>(64, slots_.size() * 2), 0);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t row = 0; row < keyEnds_.size(); ++row) {
        std::size_t slot = hashes_[row] & mask;
        while (slots_[slot] != 0)
            slot = (slot + 1) & mask;
        slots_[slot] = std::uint32_t(row + 1);
    }
}

void PriceList::put(QStringView key, const PriceRow& row)
{
    if ((keyEnds_.size() + 1) * 2 > slots_.size())
        growSlots();
    const std::uint32_t hash = keyHash(key);
    const std::size_t slot = slotOf(key, hash);
    if (slots_[slot] != 0) {
        rowAt(slots_[slot] - 1) = kept(row);
        return;
    }
    if (blocks_.empty() || blocks_.back().size() == kBlockRows)
        blocks_.emplace_back().reserve(kBlockRows);
    blocks_.back().push_back(kept(row));
    keys_.insert(keys_.end(), key.utf16(), key.utf16() + key.size());
    keyEnds_.push_back(std::uint32_t(keys_.size()));
    hashes_.push_back(hash);
    slots_[slot] = std::uint32_t(keyEnds_.size());
}

std::ptrdiff_t PriceList::rowOf(const QString& itemId) const
{
    if (!isEntered() || keyEnds_.empty())
        return -1;
    QString folded;
    const QStringView key = itemKey(itemId, folded);
    const std::size_t slot = slotOf(key, keyHash(key));
    return std::ptrdiff_t(slots_[slot]) - 1;
}

PriceList::KeptRow PriceList::kept(const PriceRow& row)
{
    KeptRow kept{{}, 0};
    static_assert(std::tuple_size_v<decltype(kept.units)> == kAmounts);
    for (std::size_t i = 0; i < kAmounts; ++i) {
        if (const std::optional<core::Decimal>& amount = row.*kAmountColumns[i]) {
            kept.units[i] = amount->units();
            kept.present |= std::uint8_t(1u << i);
        }
    }
    return kept;
}

PriceRow PriceList::rowOfKept(std::size_t row) const
{
    const KeptRow& kept = rowAt(row);
    PriceRow found;
    for (std::size_t i = 0; i < kAmounts; ++i) {
        if (kept.present & (1u << i))
            found.*kAmountColumns[i] = core::Decimal::fromUnits(kept.units[i]);
    }
    return found;
}

std::optional<PriceRow> PriceList::find(const QString& itemId) const
{
    const std::ptrdiff_t row = rowOf(itemId);
    if (row < 0)
        return std::nullopt;
    return rowOfKept(std::size_t(row));
}

std::optional<PriceRow> PriceList::find(const QString& itemId, std::size_t& near) const
{
    // A key is upper case: a code that equals it needs no case folding.
    if (const std::size_t next = near + 1; next < keyEnds_.size() && isEntered() && keyOf(next) == QStringView(itemId)) {
        near = next;
        return rowOfKept(next);
    }
    const std::ptrdiff_t row = rowOf(itemId);
    if (row < 0)
        return std::nullopt;
    near = std::size_t(row);
    return rowOfKept(near);
}

}  // namespace pos
