#pragma once

#include <QString>
#include <QVariant>

namespace db {
class Connection;
}

namespace common {

// The retired report class (ProgID QvCOM.Report): kept so old callers still
// find it; every member accepts its arguments and does nothing.
class Report {
public:
    static constexpr const char* kProgId = "QvCOM.Report";

    void setConnection(db::Connection&) {}
    void setReportSource(const QString&) {}
    void setGroupTree(bool) {}
    void setReportTitle(const QString&) {}
    void setParam(const QString&, const QVariant&) {}
    void setFilter(const QString&) {}
    void setFilterOn(bool) {}
    void printOut() {}
    void preview() {}
};

}  // namespace common
