/*
 * Edits the weekly holidays, the sales tax mode and the default print copies on a single form.
 * setUp loads the stored options into the controls; save collects them into a PosOptions, stores
 * it with companyId_ and closes the window. The holiday text is turned into ticks through
 * checkHolidays and back into text through holidaysText. The scroll bars hold the copy counts, and
 * the read-only boxes beside them mirror the bars.
 */
#include "pos/setup/pos_options_screen.h"

#include "pos/setup/passed_over.h"
#include "pos/setup/pos_options_store.h"
#include "widgets/control_registry.h"
#include "widgets/screen_messages.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace pos {

KESTRIX_REGISTER_CONTROL("QvPSSTUP.ctlPSOPT", PosOptionsScreen);

namespace {

// A count from 1 to 9 whose up arrow raises it, shown in its box.
QScrollBar* copiesBar(QWidget* parent, QLineEdit* box)
{
    auto* bar = new QScrollBar(Qt::Vertical, parent);
    bar->setRange(1, 9);
    // A vertical bar has its minimum at the top by default, so the up arrow would lower the count;
    // the second setting turns keys and wheel round as well.
    bar->setInvertedAppearance(true);
    bar->setInvertedControls(true);
    bar->setValue(1);
    // Set by hand because the signal that keeps the box in step is not connected until the next
    // line.
    box->setText("1");
    QObject::connect(bar, &QScrollBar::valueChanged, box, [box](int value) { box->setText(QString::number(value)); });
    return bar;
}

QLineEdit* copiesBox(QWidget* parent, const char* name)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setAlignment(Qt::AlignRight);
    return box;
}

}  // namespace

PosOptionsScreen::PosOptionsScreen(QWidget* parent) : ModuleControl(parent)
{
    auto* holidays = new QGroupBox("Holidays", this);
    auto* holidayLayout = new QVBoxLayout(holidays);
    const char* names[] = {"chkSun", "chkMon", "chkTue", "chkWed", "chkThu", "chkFri", "chkSat"};
    const char* captions[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    // Names, captions and days share one index, from 0 for Sunday to 6 for Saturday; ticked and
    // CheckHolidays go by the same index.
    for (std::size_t day = 0; day < days.size(); ++day) {
        days[day] = new QCheckBox(captions[day], holidays);
        days[day]->setObjectName(names[day]);
        holidayLayout->addWidget(days[day]);
    }

    auto* tax = new QGroupBox("Sales Tax", this);
    auto* taxLayout = new QVBoxLayout(tax);
    optStaxIncluded = new QRadioButton("Included in Price", tax);
    optStaxExcluded = new QRadioButton("Excluded from Price", tax);
    auto* taxGroup = new QButtonGroup(this);
    taxGroup->addButton(optStaxIncluded, 0);
    taxGroup->addButton(optStaxExcluded, 1);
    taxLayout->addWidget(optStaxIncluded);
    taxLayout->addWidget(optStaxExcluded);

    auto* copies = new QGroupBox("Print default no. of copies", this);
    auto* copiesLayout = new QGridLayout(copies);
    txtInvCopies = copiesBox(copies, "txtInvCopies");
    vscInv = copiesBar(copies, txtInvCopies);
    txtPaymCopies = copiesBox(copies, "txtPaymCopies");
    vscPaym = copiesBar(copies, txtPaymCopies);
    copiesLayout->addWidget(new QLabel("Sales Invoice:"), 0, 0);
    copiesLayout->addWidget(txtInvCopies, 0, 1);
    copiesLayout->addWidget(vscInv, 0, 2);
    copiesLayout->addWidget(new QLabel("Payment Slips:"), 1, 0);
    copiesLayout->addWidget(txtPaymCopies, 1, 1);
    copiesLayout->addWidget(vscPaym, 1, 2);

    cmdSave = new QPushButton("&Save", this);
    cmdSave->setObjectName("cmdSave");
    cmdClose = new QPushButton("&Close", this);
    cmdClose->setObjectName("cmdClose");

    auto* layout = new QGridLayout(this);
    layout->addWidget(holidays, 0, 0, 2, 1);
    layout->addWidget(tax, 0, 1, 1, 2);
    layout->addWidget(copies, 1, 1, 1, 2);
    layout->addWidget(cmdSave, 2, 1);
    layout->addWidget(cmdClose, 2, 2);
    setMinimumSize(sizeHint());

    connect(cmdSave, &QPushButton::clicked, this, &PosOptionsScreen::save);
    connect(cmdClose, &QPushButton::clicked, this, &PosOptionsScreen::closeHost);
}

// Hands the present ticks to checkHolidays, a different function despite the like name, and shows
// the state it leaves. Days it does not alter keep their tick.
void PosOptionsScreen::CheckHolidays(const QString& strH)
{
    WeeklyHolidays state = ticked();
    checkHolidays(state, strH);
    for (std::size_t day = 0; day < days.size(); ++day)
        days[day]->setChecked(state[day]);
}

WeeklyHolidays PosOptionsScreen::ticked() const
{
    WeeklyHolidays state{};
    for (std::size_t day = 0; day < days.size(); ++day)
        state[day] = days[day]->checkState() == Qt::Checked;
    return state;
}

// Without a connection, or when loading fails or gives nothing, the controls keep what they
// showed, which on a new screen is no holidays and one copy of each print.
void PosOptionsScreen::setUp()
{
    if (!connection())
        return;
    std::optional<PosOptions> options;
    passedOver([&] { options = PosOptionsStore(*connection()).load(); });
    if (!options)
        return;
    CheckHolidays(options->holidays);
    (options->salesTaxIncluded ? optStaxIncluded : optStaxExcluded)->setChecked(true);
    // The bar's range clamps a stored count: 0 would show as 1, and 12 as 9.
    vscInv->setValue(options->invoiceCopies);
    vscPaym->setValue(options->paymentSlipCopies);
}

void PosOptionsScreen::save()
{
    if (!connection())
        return;
    // The counts come from the bars, whose range keeps them between 1 and 9. The tax choice is
    // read from the Included button alone, as the two buttons exclude each other.
    const PosOptions options{holidaysText(ticked()), optStaxIncluded->isChecked(), vscInv->value(), vscPaym->value()};
    // A failed save is told and the window stays open with the user's choices.
    if (widgets::guarded(this, [&] { PosOptionsStore(*connection()).save(options, companyId_); }))
        closeHost();
}

}  // namespace pos
