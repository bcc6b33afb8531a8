/*
 * Shows a check box for each kind of document, and posts the ticked kinds to the accounts when
 * Process is clicked. setUp() prepares the inventory object and reads the option that locks
 * transfers and assemblies. process() then passes the rules to a PostingRun, whose callbacks ask
 * which kinds are wanted and move the status line and the progress bar. The callbacks let the
 * event loop run, so clicks arrive in mid-run; running_ marks that state and makes close() wait
 * for the run to end.
 */
#include "gl/accountposting/account_posting_screen.h"

#include "common/inventory.h"
#include "core/error.h"
#include "gl/accountposting/posting_rules.h"
#include "gl/accountposting/posting_run.h"
#include "platform/db/query.h"
#include "widgets/control_registry.h"
#include "widgets/screen_messages.h"
#include "widgets/twips.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>

namespace gl::accountposting {

KESTRIX_REGISTER_CONTROL("QvACPOST.ctlAccPost", AccountPostingScreen);

AccountPostingScreen::AccountPostingScreen(QWidget* parent) : ModuleControl(parent)
{
    const widgets::DesignUnits units(this);
    Frame1 = new QGroupBox(QStringLiteral("Process Posing for:"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(units.rect(270, 270, 6165, 1920));
    // Tab order row by row across the two columns.
    chkRec = kindBox("chkRec", QStringLiteral("Receipts"), 375, 375, 2115);
    chkCns = kindBox("chkCns", QStringLiteral("Consumptions"), 3375, 375, 2265);
    chkPR = kindBox("chkPR", QStringLiteral("Receipts Returns"), 375, 675, 2115);
    chkPyRec = kindBox("chkPyRec", QStringLiteral("Payment Receipts"), 3375, 675, 2265);
    chkTr = kindBox("chkTr", QStringLiteral("Transfer"), 375, 975, 2115);
    chkAdj = kindBox("chkAdj", QStringLiteral("POS Adjustments"), 3375, 975, 2265);
    // Qt takes a single & in a caption as a shortcut mark; the doubled one shows as one character.
    chkSales = kindBox("chkSales", QStringLiteral("Sales && Sales Returns"), 375, 1275, 2265);
    chkAsmb = kindBox("chkAsmb", QStringLiteral("Assemblies"), 3375, 1275, 2265);
    // The keys are compared with the rules' kindName(), not with the captions, which differ in
    // places: the box captioned "Transfer" belongs to the kind "Transfers". A key that matches no
    // rule's name leaves its box without effect.
    boxOfKind_ = {{QStringLiteral("Receipts"), chkRec},         {QStringLiteral("Receipt Returns"), chkPR},
                  {QStringLiteral("Transfers"), chkTr},         {QStringLiteral("Consumptions"), chkCns},
                  {QStringLiteral("Sales"), chkSales},          {QStringLiteral("Payment Receipts"), chkPyRec},
                  {QStringLiteral("POS Adjustments"), chkAdj},  {QStringLiteral("Assemblies"), chkAsmb}};

    lblStatus = new QLabel(QStringLiteral("Ready."), this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->setGeometry(units.rect(270, 2445, 3300, 195));
    // The label and the bar stay hidden until a kind starts, and are hidden again when it ends.
    lblStatus->hide();
    pbar = new QProgressBar(this);
    pbar->setObjectName(QStringLiteral("pbar"));
    pbar->setGeometry(units.rect(270, 2730, 6105, 375));
    pbar->setTextVisible(false);
    pbar->hide();
    cmdProcess = new QPushButton(QStringLiteral("Process"), this);
    cmdProcess->setObjectName(QStringLiteral("cmdProcess"));
    cmdProcess->setGeometry(units.rect(300, 3225, 1290, 315));
    cmdCancel = new QPushButton(QStringLiteral("Close"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setGeometry(units.rect(5100, 3225, 1290, 315));
    chkAll = new QCheckBox(QStringLiteral("Check ALL"), this);
    chkAll->setObjectName(QStringLiteral("chkAll"));
    chkAll->setGeometry(units.rect(5250, 2280, 1215, 315));
    chkAll->setChecked(true);
    chkAllU = new QCheckBox(QStringLiteral("Un-Check ALL"), this);
    chkAllU->setObjectName(QStringLiteral("chkAllU"));
    chkAllU->setGeometry(units.rect(3650, 2280, 1440, 315));

    setDesignSize(6705, 3825);

    // clicked is sent for the user's clicks but not for setChecked(), so the slots can set these
    // boxes without calling themselves again.
    connect(chkAll, &QCheckBox::clicked, this, &AccountPostingScreen::checkAll);
    connect(chkAllU, &QCheckBox::clicked, this, &AccountPostingScreen::uncheckAll);
    connect(cmdProcess, &QPushButton::clicked, this, &AccountPostingScreen::process);
    connect(cmdCancel, &QPushButton::clicked, this, &AccountPostingScreen::close);
}

// Defined here, where common/inventory.h is included, so that the type inventory_ owns is complete
// when it is destroyed.
AccountPostingScreen::~AccountPostingScreen() = default;

// Creates a ticked box inside Frame1, so the position counts from the frame's corner and Frame1
// must exist first. Disabling the frame disables these boxes with it.
QCheckBox* AccountPostingScreen::kindBox(const char* name, const QString& caption, int left, int top, int width)
{
    auto* box = new QCheckBox(caption, Frame1);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(widgets::DesignUnits(this).rect(left, top, width, 195));
    box->setChecked(true);
    return box;
}

void AccountPostingScreen::setUp()
{
    inventory_ = std::make_unique<common::Inventory>();
    inventory_->setConnection(connection());
    if (connection())
        inventory_->storeOptions();
    // An option that cannot be read keeps transfers and assemblies out.
    noPost_ = true;
    try {
        if (connection()) {
            db::Query options(*connection(), QStringLiteral("SELECT NoPost FROM ICSETUP ORDER BY CompanyID"));
            options.exec();
            // Only the first row by CompanyID counts. A table without rows gives false and so
            // allows both kinds, while a failed read or no connection leaves the true set above.
            noPost_ = options.next() && options.integer(QStringLiteral("NoPost")) == 1;
        }
    } catch (const core::Error&) {
    }
    // Clearing the tick matters as much as disabling: process() looks only at isChecked(), so a
    // ticked but disabled box would still be posted.
    for (QCheckBox* box : {chkTr, chkAsmb}) {
        box->setEnabled(!noPost_);
        box->setChecked(!noPost_);
    }
}

void AccountPostingScreen::checkAll()
{
    // Transfers and assemblies are passed over while noPost_ holds, or this would tick boxes the
    // user cannot untick.
    for (const auto& [kind, box] : boxOfKind_)
        if (!(noPost_ && (box == chkTr || box == chkAsmb)))
            box->setChecked(true);
    // The click may have just unticked this box; setting it again makes it work as a button that
    // always looks ticked. Un-Check ALL likewise always looks unticked.
    chkAll->setChecked(true);
}

void AccountPostingScreen::uncheckAll()
{
    for (const auto& [kind, box] : boxOfKind_)
        box->setChecked(false);
    chkAllU->setChecked(false);
}

void AccountPostingScreen::process()
{
    // Events are handled during a run, so this slot could be entered again; running_ stops a
    // second run from starting inside the first.
    if (!connection() || !inventory_ || running_)
        return;
    cmdProcess->setEnabled(false);
    // Check ALL, Un-Check ALL and Close lie outside the frame and stay usable, so the first two
    // can still change kinds not reached yet.
    Frame1->setEnabled(false);
    const auto rules = allPostingRules(*inventory_);
    // order holds bare pointers into rules, which owns the objects and must live until the run is
    // over.
    std::vector<PostingRule*> order;
    for (const auto& rule : rules)
        order.push_back(rule.get());

    PostingRun run(*connection(), *inventory_);
    PostingRunEvents events;
    // Each box is read when its kind's turn comes, so a click during the run
    // still counts for the kinds not reached yet.
    events.kindWanted = [this](const PostingRule& rule) {
        // A rule whose kind has no box counts as not wanted.
        const auto box = boxOfKind_.find(rule.kindName());
        return box != boxOfKind_.end() && box->second->isChecked();
    };
    events.kindStarted = [this](const QString& status, int count) {
        lblStatus->setText(status);
        lblStatus->show();
        // A range of 0 to 0 would make Qt show a busy indicator, so a count of 0 is given a
        // maximum of 1.
        pbar->setRange(0, std::max(count, 1));
        pbar->setValue(0);
        pbar->show();
        QCoreApplication::processEvents();
    };
    events.documentDone = [this](int position) {
        pbar->setValue(position);
        // Lets the bar repaint and a click on Close come through between documents.
        QCoreApplication::processEvents();
    };
    events.kindEnded = [this] {
        lblStatus->hide();
        pbar->hide();
    };
    events.message = [this](const QString& text) { widgets::reportFailure(this, text, kPostingTitle); };
    // Points at a local object, so it is set only while run() is working and is cleared before
    // that object goes.
    running_ = &run;
    run.run(order, events);
    running_ = nullptr;

    cmdProcess->setEnabled(true);
    Frame1->setEnabled(true);
    // A close asked for during the run is carried out here, once the run has returned and its
    // callbacks no longer use the screen.
    if (closeAfterRun_)
        closeHost();
}

void AccountPostingScreen::close()
{
    // During a run, the run stops after its current document and the
    // window closes then.
    if (running_) {
        closeAfterRun_ = true;
        running_->requestStop();
        return;
    }
    closeHost();
}

}  // namespace gl::accountposting
