#pragma once

#include <QHash>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace platform {

// The shared component classes that a library creates by ProgID instead of
// linking their library ("QvSEC.Security"): a library registers its class
// when it loads, a caller creates an object and calls its members by name
// (QMetaObject::invokeMethod, properties). ProgIDs match ignoring case.
class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<QObject>()>;

    static ComponentRegistry& instance();

    void add(const QString& progId, Factory factory);
    // Nothing for a ProgID no loaded library registered.
    std::unique_ptr<QObject> create(const QString& progId) const;

private:
    QHash<QString, Factory> factories_;
};

// A static instance registers one class when its library loads.
class ComponentRegistrar {
public:
    ComponentRegistrar(const QString& progId, ComponentRegistry::Factory factory);
};

}  // namespace platform
