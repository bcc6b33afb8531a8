#pragma once

#include "costing/repair/cost_repair_filter.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <memory>

class QThread;

namespace costing {

// One cost repair run off the window thread, on connections of its own.
// Progress and the end come back as signals, queued to the thread that made
// the object.
class RepairRun : public QObject {
    Q_OBJECT
public:
    RepairRun(QString connectionString, CostRepairFilter filter, QObject* parent = nullptr);
    // Asks the run to stop and waits for it, so it never outlives its screen.
    ~RepairRun() override;

    void start();
    // The run stops after the item it is on.
    void requestStop() { stop_ = true; }
    bool isRunning() const;

signals:
    void progressed(int done, int total, const QString& itemId);
    // `error` is empty when the run ended well or was stopped.
    void finished(bool stopped, const QString& error);

private:
    QString connectionString_;
    CostRepairFilter filter_;
    std::atomic_bool stop_{false};
    QThread* thread_ = nullptr;
};

}  // namespace costing
