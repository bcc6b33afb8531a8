/*
 * Sends a launch either to a recorder, without creating a wrapper, or to a wrapper that is created
 * on first use.
 */
#include "common/report_wrapper/report_launcher.h"

namespace common {

void ReportLauncher::launch(db::Connection& connection, const ReportLaunch& launch)
{
    if (recorder_) {
        recorder_(launch);
        return;
    }
    if (!report_ || wrapper_ == Wrapper::NewEachPrint)
        report_ = std::make_unique<VReport>();
    launchReport(*report_, connection, launch);
}

}  // namespace common
