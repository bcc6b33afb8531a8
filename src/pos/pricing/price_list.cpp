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
    // Each row's key is added to `keys`, after the keys of the rows before.
    PriceRowReader(const db::Query& query, std::vector<char16_t>& keys) : query_(query), keys_(keys) {}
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
            addKey(utf8, size);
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

    // An ASCII code, as codes nearly always are, is upper-cased as it is
    // copied to the keys; any other goes through its QString.
    void addKey(const char* utf8, qsizetype size)
    {
        const std::size_t start = keys_.size();
        keys_.resize(start + std::size_t(size));
        char16_t* to = keys_.data() + start;
        for (qsizetype i = 0; i < size; ++i) {
            const auto c = static_cast<unsigned char>(utf8[i]);
            if (c >= 0x80) {
                keys_.resize(start);
                addKey(QString::fromUtf8(utf8, size));
                return;
            }
            to[i] = c >= 'a' && c <= 'z' ? char16_t(c - 'a' + 'A') : char16_t(c);
        }
    }
    void addKey(const QString& itemId)
    {
        const QString key = itemId.toUpper();
        keys_.insert(keys_.end(), key.utf16(), key.utf16() + key.size());
    }

    std::optional<core::Decimal>& amount() { return row.*kAmountColumns[column_ - 1]; }
    void take(const QVariant& value)
    {
        if (column_ == 0) {
            addKey(value.toString());
            return;
        }
        amount() = db::toDecimal(value);
        if (!amount())
            throw core::Error(QStringLiteral("Column \"%1\" holds \"%2\", not a number")
                                  .arg(query_.columnName(column_), value.toString()));
    }

    const db::Query& query_;
    std::vector<char16_t>& keys_;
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
    list.entered_ = !code.trimmed().isEmpty();
    if (!list.isEntered())
        return list;
    db::Query& query = connection.prepared("SELECT ItemID, Price, CommDistrb, CommMarkt, CommTrade, FED, Disc,"
                                           " BaseAmt, Promo FROM ICPRIC WHERE PriceList = ?");
    query.exec({code});
    PriceRowReader cells(query, list.keys_);
    while (query.next()) {
        query.readRow(kColumns, cells);
        list.addRow(cells.row);
    }
    list.index();
    return list;
}

PriceList PriceList::fromRows(const QString& code, const std::map<QString, PriceRow>& rows)
{
    PriceList list;
    list.code_ = code;
    list.entered_ = !code.trimmed().isEmpty();
    QString folded;
    for (const auto& [itemId, row] : rows)
        list.append(itemKey(itemId, folded), row);
    list.index();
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

void PriceList::append(QStringView key, const PriceRow& row)
{
    keys_.insert(keys_.end(), key.utf16(), key.utf16() + key.size());
    addRow(row);
}

void PriceList::addRow(const PriceRow& row)
{
    if (blocks_.empty() || blocks_.back().size() == kBlockRows)
        blocks_.emplace_back().reserve(kBlockRows);
    blocks_.back().push_back(kept(row));
    keyEnds_.push_back(std::uint32_t(keys_.size()));
    hashes_.push_back(keyHash(keyOf(keyEnds_.size() - 1)));
}

void PriceList::index()
{
    std::size_t size = 64;
    while (size < keyEnds_.size() * 2)
        size *= 2;
    slots_.assign(size, 0);
    bool repeated = false;
    for (std::size_t row = 0; row < keyEnds_.size(); ++row) {
        const std::size_t slot = slotOf(keyOf(row), hashes_[row]);
        repeated = repeated || slots_[slot] != 0;
        slots_[slot] = std::uint32_t(row + 1);
    }
    if (!repeated)
        return;
    // Every row of a key given again holds its last row, which the slot
    // leads to: a look-up by the row order finds the same.
    for (std::size_t row = 0; row < keyEnds_.size(); ++row) {
        const std::size_t last = slots_[slotOf(keyOf(row), hashes_[row])] - 1;
        if (last != row)
            rowAt(row) = rowAt(last);
    }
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
