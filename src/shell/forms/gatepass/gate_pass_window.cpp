/*
 * Collects a period, an item range, a description and three choices, and turns them into the
 * launch of the gate pass report icnsgpd.rpt. The constructor builds the fields and passes their
 * grid to the base window's layOut; the lookup buttons fill the item boxes through the finder, and
 * printLaunch reads all fields when it is called. The choices reach the report as list positions,
 * so the order of the entries is part of what the report receives.
 */
#include "shell/forms/gatepass/gate_pass_window.h"

#include "core/error.h"
#include "finder/find_into.h"
#include "finder/finder.h"
#include "shell/company_session.h"
#include "widgets/code_edit.h"
#include "widgets/date_picker.h"
#include "widgets/lookup_button.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cstdint>

namespace shell::forms {

namespace {

// The entries keep the order given, and the first one is chosen at the start, so currentIndex is 0
// until the user picks another.
QComboBox* listOf(QWidget* parent, const char* name, const QStringList& entries)
{
    auto* list = new QComboBox(parent);
    list->setObjectName(QLatin1String(name));
    list->addItems(entries);
    list->setCurrentIndex(0);
    return list;
}

}  // namespace

GatePassWindow::GatePassWindow(CompanySession& session, QWidget* parent)
    : ReportWindow(session, "frmNSGP", QStringLiteral("Gate Pass Report"), QStringLiteral("&Print"), parent),
      dtpFromDate(new widgets::DatePicker(QDate::currentDate(), this)),
      dtpToDate(new widgets::DatePicker(QDate::currentDate(), this)),
      txtDescp(new QLineEdit(this)),
      cboRptType(listOf(this, "cboRptType", {QStringLiteral("Inward"), QStringLiteral("Outward")})),
      cboGPType(listOf(this, "cboGPType", {QStringLiteral("Non-Returnable"), QStringLiteral("Returnable")})),
      cboStatus(listOf(this, "cboStatus", {QStringLiteral("ALL"), QStringLiteral("Completed"), QStringLiteral("Pending")}))
{
    dtpFromDate->setObjectName(QStringLiteral("dtpFromDate"));
    dtpToDate->setObjectName(QStringLiteral("dtpToDate"));
    txtDescp->setObjectName(QStringLiteral("txtDescp"));
    txtDescp->setMaxLength(50);
    auto* layout = new QGridLayout;
    layout->addWidget(new QLabel(QStringLiteral("From Date:"), this), 0, 0);
    layout->addWidget(dtpFromDate, 0, 1);
    layout->addWidget(new QLabel(QStringLiteral("To Date:"), this), 1, 0);
    layout->addWidget(dtpToDate, 1, 1);
    const QString itemLabels[] = {QStringLiteral("From Item ID:"), QStringLiteral("To Item ID:")};
    // The two arrays hold null pointers until this loop fills them, so nothing may use the item
    // boxes before it. Index 0 is the lower bound in grid row 2, index 1 the upper bound in row 3.
    for (int i = 0; i < 2; ++i) {
        txtItemID[i] = widgets::CodeEdit::itemCode(this);
        txtItemID[i]->setObjectName(QStringLiteral("txtItemID%1").arg(i));
        cmdFindItem[i] = widgets::lookupButton(this);
        cmdFindItem[i]->setObjectName(QStringLiteral("cmdFindItem%1").arg(i));
        // The index is captured by value because the loop variable is gone by the time of a click.
        connect(cmdFindItem[i], &QPushButton::clicked, this, [this, i] { findItem(txtItemID[i]); });
        layout->addWidget(new QLabel(itemLabels[i], this), 2 + i, 0);
        layout->addLayout(withLookup(txtItemID[i], cmdFindItem[i]), 2 + i, 1);
    }
    // The upper bound starts at the highest code of the pattern, so the user need only narrow the
    // range.
    txtItemID[1]->setText(QStringLiteral("99-99-99-9999"));
    layout->addWidget(new QLabel(QStringLiteral("Description:"), this), 4, 0);
    layout->addWidget(txtDescp, 4, 1, 1, 2);
    layout->addWidget(new QLabel(QStringLiteral("Gate Pass Type:"), this), 5, 0);
    layout->addWidget(cboRptType, 5, 1);
    layout->addWidget(cboGPType, 6, 1);
    layout->addWidget(cboStatus, 6, 2);
    layOut(layout);
    // Tries to open the company's connection as the window appears, before a lookup needs it.
    try {
        session.openedConnection();
    } catch (const core::Error&) {
        // Opening goes on without it; a lookup or print says what is wrong.
    }
}

void GatePassWindow::findItem(widgets::CodeEdit* box)
{
    finder::Finder finder;
    // The connection is taken from the session at each lookup, not kept from the constructor.
    finder::findInto(box, finder, session().connection(), QStringLiteral("ICITEM"), {});
}

common::ReportLaunch GatePassWindow::printLaunch() const
{
    common::ReportLaunch launch;
    launch.reportSource = QStringLiteral("icnsgpd.rpt");
    launch.reportTitle = cboRptType->currentText();
    // The last three values are list positions counted from 0. Outward, Returnable and Pending,
    // for example, go out as TYPEID 1, GPTYPE 1 and STATUS 2, while the title carries the text
    // "Outward".
    launch.parameters = {{QStringLiteral("FROMDATE"), dtpFromDate->date()},
                         {QStringLiteral("TODATE"), dtpToDate->date()},
                         {QStringLiteral("FROMITEM"), txtItemID[0]->text()},
                         {QStringLiteral("TOITEM"), txtItemID[1]->text()},
                         {QStringLiteral("DESCP"), txtDescp->text()},
                         {QStringLiteral("TYPEID"), std::int32_t(cboRptType->currentIndex())},
                         {QStringLiteral("GPTYPE"), std::int32_t(cboGPType->currentIndex())},
                         {QStringLiteral("STATUS"), std::int32_t(cboStatus->currentIndex())}};
    return launch;
}

}  // namespace shell::forms
