#pragma once

#include <QString>

#include <array>

namespace shell::forms {

// One entry of the orders status list: the report it prints and the
// documents its lookup lists (their number in the second column).
struct OrderReport {
    QString entry;
    QString file;
    QString documents;
    QString documentTable;
};

const std::array<OrderReport, 4>& orderReports();

}  // namespace shell::forms
