#pragma once

#include <QString>
#include <QStringList>

namespace shell::transfer {

// The control libraries the program loads at its start, each registering
// its screens' ProgIDs ("QvTAX.ctlINTAX" of libqvtax.so): this machine's
// list, the machine value ControlLibraries (file names of the library
// folder, or paths, joined by "|"), and the build's list while none is
// stored. What registering a component is on this system.
class ControlLibraryList {
public:
    // The list the build made, kept while the machine stores none.
    explicit ControlLibraryList(QStringList built);

    QStringList libraries() const;
    bool contains(const QString& path) const;

    // Loads the library now, which registers its screens, and adds it to
    // the list when it registers any. A library that registers none is not
    // a control library (the program links it or loads it itself): nothing
    // is added. Throws core::Error when it cannot be loaded.
    void registerLibrary(const QString& path);
    // Takes it off the list: the next start leaves it out. Nothing for a
    // library that is not on it.
    void unregisterLibrary(const QString& path);

    // The file is there and loaded; a control library (one whose screens
    // are registered) also stands on the list, and one on the list has
    // its screens registered.
    bool isRegistered(const QString& path) const;

private:
    void save(const QStringList& libraries) const;

    QStringList built_;
};

// The ProgIDs registered under the library's name, from the registry of
// screens (libqvtax.so: those of "QvTAX.").
QStringList progIdsOf(const QString& libraryPath);

}  // namespace shell::transfer
