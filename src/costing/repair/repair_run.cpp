/*
 * Runs one CostRepair on a worker thread and reports it through signals, with stop_ as the flag
 * shared between the threads.
 */
#include "costing/repair/repair_run.h"

#include "core/error.h"
#include "costing/repair/cost_repair.h"

#include <QThread>

namespace costing {

RepairRun::RepairRun(QString connectionString, CostRepairFilter filter, QObject* parent)
    : QObject(parent), connectionString_(std::move(connectionString)), filter_(std::move(filter))
{
}

RepairRun::~RepairRun()
{
    // A QThread must not be destroyed while it runs, so this blocks until the repair has ended, at
    // the latest after its current item.
    if (thread_) {
        stop_ = true;
        thread_->wait();
    }
}

void RepairRun::start()
{
    thread_ = QThread::create([this] {
        bool stopped = false;
        QString error;
        // An exception leaving the thread function would end the program, so these failures become
        // text and finished is emitted after them too.
        try {
            stopped = CostRepair(connectionString_)
                          .run(
                              filter_, [this](int done, int total, const QString& itemId) { emit progressed(done, total, itemId); },
                              [this] { return stop_.load(); })
                          .stopped;
        } catch (const core::Error& failure) {
            error = failure.description();
        } catch (const std::exception& failure) {
            error = QString::fromUtf8(failure.what());
        }
        emit finished(stopped, error);
    });
    thread_->setParent(this);
    thread_->start();
}

bool RepairRun::isRunning() const
{
    return thread_ && thread_->isRunning();
}

}  // namespace costing
