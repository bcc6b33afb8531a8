/*
 * Reads and writes one width value per column under the key path given to the constructor. Both
 * directions build the value names with widthValueName, so what save writes under a name is what
 * load asks for. Neither lets a core::Error out: load falls back to the default for that column,
 * and save gives up quietly.
 */
#include "widgets/grid_layout_store.h"

#include "core/decimal.h"
#include "core/error.h"
#include "platform/settings/config_paths.h"
#include "platform/settings/registry_value.h"
#include "platform/settings/settings_file.h"

#include <limits>

namespace widgets {

namespace {

QString widthValueName(int col)
{
    return QStringLiteral("Col%1").arg(col);
}

// Column 3 of a grid is the value "Col3" under keyPath in the current user's hive.
platform::RegistryValue columnValue(const QString& keyPath, int col)
{
    platform::RegistryValue value;
    value.setRoot(platform::RegistryValue::CurrentUser);
    value.setKeyPath(keyPath);
    value.setValueName(widthValueName(col));
    return value;
}

}  // namespace

QString GridLayoutStore::kestrixKey(const QString& gridKey)
{
    return QStringLiteral("SOFTWARE\\Kestrix\\Settings\\") + gridKey;
}

QString GridLayoutStore::tolvaneKey(const QString& gridKey)
{
    return QStringLiteral("SOFTWARE\\TolvaneERP\\Settings\\") + gridKey;
}

GridLayoutStore::GridLayoutStore(QString keyPath) : keyPath_(std::move(keyPath)) {}

QList<int> GridLayoutStore::load(int columnCount) const
{
    QList<int> widths;
    for (int col = 0; col < columnCount; ++col) {
        std::int64_t width = 0;
        try {
            // The number the value begins with: "1200px" is 1200.
            width = core::Decimal::leading(columnValue(keyPath_, col).value()).truncated();
        } catch (const core::Error&) {
            // Zero fails the range check below, so an unreadable column takes the default without
            // stopping the other columns.
            width = 0;
        }
        // The check runs on 64 bits before narrowing: 0, -5 and 3000000000 all become 1000, while
        // 1200 is kept.
        widths.append(width > 0 && width <= std::numeric_limits<int>::max() ? int(width) : kDefaultWidthTwips);
    }
    return widths;
}

void GridLayoutStore::save(const QList<int>& widthsTwips) const
{
    // The entries are collected first so that the file is written once, not once per column.
    QList<platform::SettingsFile::Entry> entries;
    for (int col = 0; col < widthsTwips.size(); ++col)
        entries.append({widthValueName(col), QString::number(widthsTwips[col])});
    try {
        platform::SettingsFile(platform::userSettingsPath()).write({keyPath_}, entries);
    } catch (const core::Error&) {
    }
}

}  // namespace widgets
