#pragma once

#include "platform/settings/app_settings.h"
#include "widgets/twips.h"

#include <QRect>
#include <QString>

#include <optional>

namespace finder {

// What a lookup remembers per user and per source, under the application
// "Finder" and a section named by the exact source text: the placement of
// the window, the field and kind chosen in each filter row, and the width
// and display position of each grid column. Sizes are kept in twips. The
// setters gather the values; save() writes them to the file in one go.
class FinderSettings {
public:
    enum class WindowState { Normal = 0, Minimised = 1, Maximised = 2 };

    // Twips are converted in the font of the window they are shown in.
    FinderSettings(const QString& dataMember, const QWidget* shownIn);

    // Positions chosen in the field and kind lists of filter row 1 to 3.
    int filterBy(int row) const;
    int filterType(int row) const;
    void setFilterBy(int row, int position);
    void setFilterType(int row, int position);

    // In pixels. The first use of a source opens at the top left, 8550 by
    // 5235 twips.
    QRect geometry() const;
    // Whether a position was stored: without one the lookup opens centred
    // on its owner.
    bool hasPosition() const;
    void setGeometry(const QRect& normalGeometry);
    WindowState windowState() const;
    void setWindowState(WindowState state);

    std::optional<int> columnWidth(int column) const;
    std::optional<int> columnPosition(int column) const;
    void setColumn(int column, int width, int position);

    // A settings file that cannot be written keeps its old values.
    void save();

private:
    QString read(const QString& key) const;
    std::optional<int> number(const QString& key) const;
    void stage(const QString& key, int number);

    platform::AppSettings store_;
    QList<platform::SettingsFile::Entry> pending_;
    QString section_;
    widgets::DesignUnits units_;
};

}  // namespace finder
