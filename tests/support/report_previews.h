#pragma once

// Header only: the suites that include it link the report wrapper.
#include "common/report_wrapper/report_launch.h"
#include "common/report_wrapper/report_viewer.h"
#include "common/report_wrapper/vreport.h"
#include "core/decimal.h"
#include "report/engine/report_document.h"

#include <QStringList>

#include <algorithm>
#include <memory>
#include <vector>

namespace testsupport {

// "NAME=value:type" per parameter of a launch, in the order set.
inline QStringList launchParameters(const common::ReportLaunch& launch)
{
    QStringList texts;
    for (const auto& [name, value] : launch.parameters)
        texts << QStringLiteral("%1=%2:%3")
                     .arg(name,
                          value.metaType() == QMetaType::fromType<core::Decimal>() ? value.value<core::Decimal>().toString()
                                                                                   : value.toString(),
                          QLatin1String(value.typeName()));
    return texts;
}

// Launches previewed for real, their viewers kept open until the end.
class ReportPreviews {
public:
    ~ReportPreviews()
    {
        for (common::ReportViewer* viewer : viewers_)
            delete viewer;
    }

    // The wrapper that previewed the launch; it lives until the next one.
    common::VReport& launch(db::Connection& connection, const common::ReportLaunch& launch)
    {
        report_ = std::make_unique<common::VReport>();
        common::launchReport(*report_, connection, launch);
        keep(report_->viewer());
        return *report_;
    }
    // The texts the report draws, in order.
    QStringList preview(db::Connection& connection, const common::ReportLaunch& launch)
    {
        const common::VReport& report = this->launch(connection, launch);
        return report.document() ? report.document()->allTexts() : QStringList();
    }
    // A viewer another wrapper opened, closed at the end too; a kept
    // wrapper's one viewer is kept once.
    void keep(common::ReportViewer* viewer)
    {
        if (std::find(viewers_.begin(), viewers_.end(), viewer) == viewers_.end())
            viewers_.push_back(viewer);
    }

private:
    std::vector<common::ReportViewer*> viewers_;
    std::unique_ptr<common::VReport> report_;
};

}  // namespace testsupport
