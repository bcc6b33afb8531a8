/*
 * Builds the pieces that import windows share: a named button, a form for location and date, and a
 * foot with a progress bar. The last two return plain pointers to the widgets and to a layout that
 * the caller still has to install in its window. The form's widgets get the window as parent at
 * once, while the foot's bar and Close button have no parent until the returned row is installed.
 */
#include "widgets/import_window_parts.h"

#include "widgets/date_picker.h"
#include "widgets/lookup_button.h"

#include <QDate>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

namespace widgets {

QPushButton* importButton(const char* name, const QString& caption, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    // QDialog push buttons are auto-default by default, which would let Enter press one of them.
    button->setAutoDefault(false);
    return button;
}

LocationAndDate locationAndDate(QWidget* window)
{
    auto* txtLocID = new QLineEdit(window);
    txtLocID->setObjectName(QStringLiteral("txtLocID"));
    QPushButton* cmdFindLoc = lookupButton(window);
    cmdFindLoc->setObjectName(QStringLiteral("cmdFindLoc"));
    auto* dtpDocDate = new DatePicker(QDate::currentDate(), window);
    dtpDocDate->setObjectName(QStringLiteral("dtpDocDate"));
    auto* location = new QHBoxLayout;
    location->addWidget(txtLocID);
    location->addWidget(cmdFindLoc);
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Location ID:"), location);
    fields->addRow(QStringLiteral("Documnt Date:"), dtpDocDate);
    return {txtLocID, cmdFindLoc, dtpDocDate, fields};
}

ImportFoot importFoot(const QList<QPushButton*>& actions)
{
    auto* pBar = new QProgressBar;
    pBar->setObjectName(QStringLiteral("pBar"));
    pBar->setValue(0);
    QPushButton* cmdClose = importButton("cmdClose", QStringLiteral("Close"));
    auto* row = new QHBoxLayout;
    // Only the bar has a stretch factor, so it takes the spare width and the buttons keep their
    // own.
    row->addWidget(pBar, 1);
    for (QPushButton* action : actions)
        row->addWidget(action);
    row->addWidget(cmdClose);
    return {pBar, cmdClose, row};
}

}  // namespace widgets
