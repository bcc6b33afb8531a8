#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace widgets {

class ModuleControl;

// Every module control of every control library, by ProgID: the library
// name, a point and the class name ("QvICREC.ctlICREC"). Libraries register
// at load time through KESTRIX_REGISTER_CONTROL; the dispatcher creates
// controls from here. ProgIDs match ignoring case.
class ControlRegistry {
public:
    using Factory = std::function<ModuleControl*(QWidget* parent)>;

    static ControlRegistry& instance();

    // A second registration under the same ProgID replaces the first.
    void add(const QString& progId, Factory factory);
    bool contains(const QString& progId) const;
    // Throws core::Error "The screen <PROGID> is not available." for an
    // unknown ProgID.
    ModuleControl* create(const QString& progId, QWidget* parent = nullptr) const;
    // In the spelling they were registered with, sorted.
    QStringList progIds() const;

private:
    struct Entry {
        QString progId;
        Factory factory;
    };
    QHash<QString, Entry> entries_;
};

// A static instance registers one control when its library loads.
class ControlRegistrar {
public:
    ControlRegistrar(const QString& progId, ControlRegistry::Factory factory);
};

}  // namespace widgets

#define KESTRIX_CONTROL_CONCAT_INNER(a, b) a##b
#define KESTRIX_CONTROL_CONCAT(a, b) KESTRIX_CONTROL_CONCAT_INNER(a, b)

// In one .cpp of a control library, at namespace scope:
//   KESTRIX_REGISTER_CONTROL("QvICREC.ctlICREC", ReceiptScreen)
// The class needs a constructor taking the parent widget. The registrar's
// name is numbered by __COUNTER__, unique also where sources compile together.
#define KESTRIX_REGISTER_CONTROL(progId, ControlClass)                                        \
    static const ::widgets::ControlRegistrar KESTRIX_CONTROL_CONCAT(kestrixControlRegistrar_, \
                                                                     __COUNTER__)(            \
        QStringLiteral(progId),                                                              \
        [](QWidget* parent) -> ::widgets::ModuleControl* { return new ControlClass(parent); })
