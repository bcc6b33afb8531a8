#pragma once

#include <QHash>
#include <QString>

#include <functional>

class QWidget;

namespace shell {

class CompanySession;

// The program's own windows (frmCOA, frmExport ...) by name, registered by
// the folders that build them; the dispatcher shows them.
class ProgramWindows {
public:
    using Factory = std::function<QWidget*(CompanySession&)>;

    static ProgramWindows& instance();

    void add(const QString& name, Factory factory);
    bool contains(const QString& name) const { return factories_.contains(name); }
    // A new instance, or null when no window of that name is built.
    QWidget* create(const QString& name, CompanySession& session) const;

private:
    QHash<QString, Factory> factories_;
};

}  // namespace shell
