/*
 * Seeds three locations and three areas through their stores, so the demo rows pass the same range
 * and width checks as any other save.
 */
#include "inventory/locations/demo_locations.h"

#include "inventory/locations/area_store.h"
#include "inventory/locations/location_store.h"

namespace inventory {

void addLocationsDemo(db::Connection& company)
{
    LocationStore locations(company);
    const Location demoLocations[] = {
        {1, "Head Office", "HO", "12 Mall Road", "Lahore", false, false},
        {2, "City Shop", "SHOP", "45 Liberty Market", "Lahore", false, true},
        {3, "Central Warehouse", "WH", "Plot 7, Industrial Estate", "Lahore", false, false},
    };
    for (const Location& location : demoLocations) {
        // Tested number by number: if location 2 exists it keeps its data, while 1 and 3 are still
        // added.
        if (!locations.find(location.id))
            locations.save(location);
    }
    AreaStore areas(company);
    const std::pair<int, const char*> demoAreas[] = {{1, "Gulberg"}, {2, "Model Town"}, {3, "Cantonment"}};
    for (const auto& [id, name] : demoAreas) {
        if (!areas.name(id))
            areas.save(id, name);
    }
}

}  // namespace inventory
