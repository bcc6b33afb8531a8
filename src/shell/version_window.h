#pragma once

#include <QDialog>
#include <QStringList>

namespace shell {

// "Version Information": the suite's libraries and programs with the
// version they were built as.
class VersionWindow : public QDialog {
    Q_OBJECT

public:
    explicit VersionWindow(QWidget* parent = nullptr);

    // The suite's library files found beside the programs, by name.
    static QStringList suiteLibraries();
};

}  // namespace shell
