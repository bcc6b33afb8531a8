/*
 * Keeps one lookup's window placement, filter choices and grid columns in a settings store, under
 * a section named by the source text. Getters go through read(), which turns a failed read into an
 * empty text; apart from the filter choices they also go through number(), which tells an absent
 * value from a stored one. Setters only add to pending_ by way of stage(), and nothing reaches the
 * store until save() is called. Getters do not look at pending_, so a staged value is not seen
 * before that. Pixel sizes become twips on the way in and pixels again on the way out.
 */
#include "finder/finder_settings.h"

#include "core/error.h"
#include "core/leading_number.h"
#include "widgets/twips.h"

#include <utility>

namespace finder {

namespace {

const QString kApplication = QStringLiteral("Finder");
constexpr int kDefaultWidthTwips = 8550;
constexpr int kDefaultHeightTwips = 5235;

}  // namespace

FinderSettings::FinderSettings(const QString& dataMember, const QWidget* shownIn)
    : section_(dataMember), units_(shownIn)
{
}

// A settings file that cannot be read gives the defaults, and one that
// cannot be written keeps its old values: the lookup itself still works.
QString FinderSettings::read(const QString& key) const
{
    try {
        return store_.get(kApplication, section_, key);
    } catch (const core::Error&) {
        return {};
    }
}

// A stored value that is not a whole number is ignored.
std::optional<int> FinderSettings::number(const QString& key) const
{
    // An empty text does not parse, so a failed read comes out as nullopt and the caller picks the
    // fallback.
    bool ok = false;
    const double value = read(key).trimmed().toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return int(value);
}

void FinderSettings::stage(const QString& key, int number)
{
    pending_.append({key, QString::number(number)});
}

void FinderSettings::save()
{
    // pending_ is emptied before the write, so values whose write fails are dropped, not tried
    // again by the next save().
    const QList<platform::SettingsFile::Entry> entries = std::exchange(pending_, {});
    try {
        store_.save(kApplication, section_, entries);
    } catch (const core::Error&) {
    }
}

int FinderSettings::filterBy(int row) const
{
    return int(core::leadingNumber(read(QStringLiteral("FilterBy%1").arg(row))));
}

int FinderSettings::filterType(int row) const
{
    return int(core::leadingNumber(read(QStringLiteral("FilterType%1").arg(row))));
}

void FinderSettings::setFilterBy(int row, int position)
{
    stage(QStringLiteral("FilterBy%1").arg(row), position);
}

void FinderSettings::setFilterType(int row, int position)
{
    stage(QStringLiteral("FilterType%1").arg(row), position);
}

QRect FinderSettings::geometry() const
{
    // Each of the four values falls back on its own: with only a Width of 6000 stored, Left and
    // Top are 0 and Height is 5235.
    const auto twips = [&](const char* key, int fallbackTwips) {
        return number(QString::fromLatin1(key)).value_or(fallbackTwips);
    };
    return units_.rect(twips("Left", 0), twips("Top", 0), twips("Width", kDefaultWidthTwips),
                       twips("Height", kDefaultHeightTwips));
}

bool FinderSettings::hasPosition() const
{
    // Tests whether a value is there, not what it is, so a stored 0 counts as a position.
    return number(QStringLiteral("Left")) || number(QStringLiteral("Top"));
}

void FinderSettings::setGeometry(const QRect& normalGeometry)
{
    stage(QStringLiteral("Left"), units_.twipsAcross(normalGeometry.left()));
    stage(QStringLiteral("Top"), units_.twipsDown(normalGeometry.top()));
    stage(QStringLiteral("Height"), units_.twipsDown(normalGeometry.height()));
    stage(QStringLiteral("Width"), units_.twipsAcross(normalGeometry.width()));
}

FinderSettings::WindowState FinderSettings::windowState() const
{
    const int state = number(QStringLiteral("WindowState")).value_or(0);
    // Only 1 and 2 are cast; a stored 7 gives Normal, not an enum value without a name.
    return state == 1 || state == 2 ? WindowState(state) : WindowState::Normal;
}

void FinderSettings::setWindowState(WindowState state)
{
    stage(QStringLiteral("WindowState"), int(state));
}

std::optional<int> FinderSettings::columnWidth(int column) const
{
    const auto twips = number(QStringLiteral("Col%1").arg(column));
    // A width of zero or less is treated as not stored, so no column comes back invisible.
    if (!twips || *twips <= 0)
        return std::nullopt;
    return units_.across(*twips);
}

std::optional<int> FinderSettings::columnPosition(int column) const
{
    return number(QStringLiteral("ColOrder%1").arg(column));
}

void FinderSettings::setColumn(int column, int width, int position)
{
    stage(QStringLiteral("Col%1").arg(column), units_.twipsAcross(width));
    stage(QStringLiteral("ColOrder%1").arg(column), position);
}

}  // namespace finder
