#pragma once

#include <QStringList>

#include <vector>

namespace shell {

// Libraries the program loads while its splash shows rather than links:
// the control libraries, each registering its screens as it loads, and the
// demo company's. Linked, every start waited for all of them before its
// first window. Found by file name as linked libraries are found.
class ProgramLibraries {
public:
    explicit ProgramLibraries(QStringList fileNames);
    ProgramLibraries(const ProgramLibraries&) = delete;
    ProgramLibraries& operator=(const ProgramLibraries&) = delete;

    // Loads them once, for the program's life (their screens stay
    // registered); core::Error naming the first that cannot be loaded.
    void load();
    // Loads further libraries as load() does, each once.
    void loadAlso(const QStringList& fileNames);

    // The function one of the loaded libraries gives under a C name;
    // core::Error when none does.
    void* function(const char* name) const;

private:
    QStringList fileNames_;
    QStringList loaded_;
    std::vector<void*> handles_;
};

}  // namespace shell
