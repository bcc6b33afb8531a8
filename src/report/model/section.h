#pragma once

#include "report/model/report_object.h"

#include <QString>

#include <vector>

namespace report {

struct Section {
    int height = 0;            // mils
    bool newPageBefore = false;
    bool newPageAfter = false;
    QString visibleWhen;       // formula; empty: always shown
    std::vector<ReportObject> objects;
};

}  // namespace report
