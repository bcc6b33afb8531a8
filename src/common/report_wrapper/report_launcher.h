#pragma once

#include "common/report_wrapper/report_launch.h"

#include <functional>
#include <memory>

namespace common {

// A report dialog's wrapper: one kept for the dialog's life, or a new one
// for every print, as the dialog asks. Tests record the launches instead.
class ReportLauncher {
public:
    enum class Wrapper { Kept, NewEachPrint };
    using Recorder = std::function<void(const ReportLaunch&)>;

    explicit ReportLauncher(Wrapper wrapper) : wrapper_(wrapper) {}

    void launch(db::Connection& connection, const ReportLaunch& launch);
    void recordInstead(Recorder recorder) { recorder_ = std::move(recorder); }

    // The wrapper of the last print; null before the first.
    VReport* report() const { return report_.get(); }

private:
    Wrapper wrapper_;
    std::unique_ptr<VReport> report_;
    Recorder recorder_;
};

}  // namespace common
