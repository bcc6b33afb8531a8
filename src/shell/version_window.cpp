/*
 * Lists the suite's program and libraries in a two-column dialog. The library names come from a
 * scan of the disk each time the dialog is built, but the version beside them is suiteVersion()
 * throughout and is not read from the files.
 */
#include "shell/version_window.h"

#include "shell/suite_version.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace shell {

QStringList VersionWindow::suiteLibraries()
{
    const QDir programs(QCoreApplication::applicationDirPath());
    QStringList names;
    for (const QString& folder : {programs.absolutePath(), programs.absoluteFilePath(QStringLiteral("../lib"))}) {
        // For "libtax.so" the base name is "libtax", and dropping three characters leaves "tax". A
        // name such as "libtax.so.1" does not match the pattern.
        for (const QFileInfo& file : QDir(folder).entryInfoList({QStringLiteral("lib*.so")}, QDir::Files, QDir::Name))
            names.append(file.completeBaseName().mid(3));
    }
    // A library present in both folders is listed once, at its first place.
    names.removeDuplicates();
    return names;
}

VersionWindow::VersionWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmTypeLib"));
    setWindowTitle(QStringLiteral("Version Information"));
    auto* list = new QTreeWidget(this);
    list->setRootIsDecorated(false);
    list->setHeaderLabels({QStringLiteral("Component"), QStringLiteral("Version")});
    new QTreeWidgetItem(list, {QStringLiteral("kestrix"), suiteVersion()});
    for (const QString& library : suiteLibraries())
        new QTreeWidgetItem(list, {library, suiteVersion()});
    list->resizeColumnToContents(0);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list);
    layout->addWidget(buttons);
    resize(360, 320);
}

}  // namespace shell
