#pragma once

#include "widgets/host_window.h"

#include <QPointer>
#include <QString>
#include <QVariant>

#include <functional>
#include <utility>
#include <vector>

namespace db {
class Connection;
}

namespace widgets {
class ModuleControl;
}

namespace testsupport {

using HostProperties = std::vector<std::pair<QString, QVariant>>;

// Opens a control as the shell opens it: by ProgID on a new host window
// (kept in `host`), given the company connection and then the host's
// properties, prepared by `beforeShow`, shown and active. Null when the
// control is not there, refuses a property, or closed its window while
// opening (a screen whose set-up refuses does).
widgets::ModuleControl* openHostedScreen(QPointer<widgets::HostWindow>& host, const QString& progId,
                                         const QString& caption, db::Connection& connection,
                                         const HostProperties& properties = {{QStringLiteral("User"), "ayesha"}},
                                         const std::function<void(widgets::ModuleControl&)>& beforeShow = {});

}  // namespace testsupport
