/*
 * Gives setup screens a shared location check, location lookup and header row, so that they react
 * alike to a missing or unknown location number.
 */
#include "pos/setup/location_box.h"

#include "core/leading_number.h"
#include "finder/lookup.h"
#include "pos/setup/passed_over.h"
#include "pos/setup/setup_lookups.h"
#include "widgets/screen_messages.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include <optional>

namespace pos {

LocationCheck checkLocationBox(const QWidget* screen, db::Connection* connection, const QLineEdit* idBox,
                               QLineEdit* nameBox)
{
    const std::int64_t locId = core::leadingNumber(idBox->text());
    if (locId == 0 || !connection)
        return LocationCheck::NoLocation;
    // A failed query and an unknown number both leave the name empty, so both end in the warning
    // and the name box keeps its text.
    std::optional<QString> name;
    passedOver([&] { name = SetupLookups(*connection).locationName(locId); });
    if (!name) {
        widgets::warn(screen, "Location not found.");
        return LocationCheck::Missing;
    }
    nameBox->setText(*name);
    return LocationCheck::Found;
}

void lookUpLocation(QLineEdit* idBox, finder::Finder& finder, const db::Connection* connection)
{
    finder::lookUpInto(idBox, finder, connection,
                       {"Locations", "ICLOC", {}, {}, 0, QString::number(core::leadingNumber(idBox->text())), 0,
                        idBox->window()});
}

// The columns are fixed: caption 0, box 1, button 2, name from 3 on. A null button or name leaves
// its cell empty, which keeps the rows aligned.
void addCodeRow(QGridLayout* layout, int row, const QString& caption, QWidget* box, QWidget* button, QWidget* name,
                int nameSpan)
{
    layout->addWidget(new QLabel(caption), row, 0);
    layout->addWidget(box, row, 1);
    if (button)
        layout->addWidget(button, row, 2);
    if (name)
        layout->addWidget(name, row, 3, 1, nameSpan);
}

}  // namespace pos
