#pragma once

#include <QString>
#include <QVariant>

#include <utility>
#include <vector>

namespace db {
class Connection;
}

namespace common {

// A report to preview: its file in the reports folder, the viewer's title
// and the parameter values in the order they are set.
struct ReportRequest {
    QString source;
    QString title;
    std::vector<std::pair<QString, QVariant>> parameters;
};

// Opens a report in the viewer; the report wrapper provides the real one.
// Failures throw core::Error.
class ReportPreview {
public:
    virtual ~ReportPreview() = default;
    virtual void preview(db::Connection& connection, const ReportRequest& request) = 0;
};

}  // namespace common
