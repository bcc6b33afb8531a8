/*
 * Holds the table of host windows: for each its name, caption, control id and the steps to run at
 * load and at unload. SitedWindow creates the control named by the entry, gives it the connection
 * and then runs the load steps, which copy values from the session into the control, either as
 * host properties or through methods called by name. The unload steps run after the window has
 * accepted its closing and act on the session's settings objects. A step that throws ends the
 * steps after it, and the window goes on without them.
 */
#include "shell/sited_window_spec.h"

#include "shell/company_session.h"
#include "widgets/module_control.h"

#include <QHash>
#include <QWidget>

#include <initializer_list>

namespace shell {

namespace {

using widgets::ModuleControl;

// Calls a method the control declares (Q_INVOKABLE) with text arguments; a
// control without it is left alone, as every load step ignores failures.
void call(ModuleControl& control, const char* method, std::initializer_list<QString> texts)
{
    // An initializer_list has no index operator, so the texts are copied into a list first.
    const QList<QString> args(texts);
    // Q_ARG builds each argument at compile time, so every count needs a call of its own. The
    // method is looked up at run time by its name and its QString parameters; the false that
    // invokeMethod returns when there is none is dropped.
    switch (args.size()) {
    case 1: QMetaObject::invokeMethod(&control, method, Q_ARG(QString, args[0])); break;
    case 2: QMetaObject::invokeMethod(&control, method, Q_ARG(QString, args[0]), Q_ARG(QString, args[1])); break;
    case 3:
        QMetaObject::invokeMethod(&control, method, Q_ARG(QString, args[0]), Q_ARG(QString, args[1]),
                                  Q_ARG(QString, args[2]));
        break;
    // No text at all, or more than three, calls nothing; a longer call needs its own case above.
    default: break;
    }
}

// The user is handed over once, while the window loads; nothing here passes it on again.
void setUser(CompanySession& session, ModuleControl& control)
{
    control.setHostProperty(QStringLiteral("User"), session.user());
}

// The values stand in the order of SitedWindowSpec's fields: name, caption, control id, load,
// unload, sale menu. A sale menu left out stays false. An empty {} gives an empty function, which
// SitedWindow tests for before calling; without a load it does not hand the control a connection
// either.
std::vector<SitedWindowSpec> buildSpecs()
{
    return {
        {QStringLiteral("frmGLOptions"), QStringLiteral("Accounts Options"), QStringLiteral("QvGLOPT.ctlOptions"),
         [](CompanySession& s, ModuleControl& c, QWidget&) {
             // Property names are plain strings, so the compiler does not notice when one here and
             // one in a control differ.
             c.setHostProperty(QStringLiteral("CompanyID"), s.security().companyId());
             c.setHostProperty(QStringLiteral("CompanayName"), s.security().companyName());
         },
         [](CompanySession& s) { s.company().storeOptions(); }},
        {QStringLiteral("frmGLSeg1"), QStringLiteral("Segment 1"), QStringLiteral("QvGLAMF.ctlGLSeg1"),
         [](CompanySession& s, ModuleControl& c, QWidget& w) {
             c.setHostProperty(QStringLiteral("Segment"), s.company().segment1());
             // Replaces the design caption set by the window's constructor: a segment called
             // "Region" gives the title "Region Detail".
             w.setWindowTitle(s.company().segment1() + QStringLiteral(" Detail"));
         },
         {}},
        {QStringLiteral("frmGLSeg2"), QStringLiteral("Segment 2"), QStringLiteral("QvGLAMF.ctlGLSeg2"),
         [](CompanySession& s, ModuleControl& c, QWidget& w) {
             // Method names are matched with their letter case: the QvGLAMF controls are called
             // with "SegVal", the QvIcSetup ones with "segval". All arguments are texts, so a
             // wrong order would still compile.
             call(c, "SegVal", {s.company().segment1(), s.company().segment2()});
             w.setWindowTitle(s.company().segment2() + QStringLiteral(" Detail"));
         },
         {}},
        {QStringLiteral("frmJV"), QStringLiteral("Journal Entry"), QStringLiteral("QvGLTRNS.ctlGLJV"), {}, {}},
        {QStringLiteral("frmICSetup"), QStringLiteral("Inventory Control Options"),
         QStringLiteral("QvIcSetup.ctlIcSetup"),
         [](CompanySession& s, ModuleControl& c, QWidget&) {
             c.setHostProperty(QStringLiteral("CompanyID"), s.security().companyId());
         },
         [](CompanySession& s) { s.inventory().storeOptions(); }},
        {QStringLiteral("frmGLAMF"), QStringLiteral("Chart Of Account"), QStringLiteral("QvGLAMF.ctlGLAMF"),
         [](CompanySession& s, ModuleControl& c, QWidget&) {
             call(c, "SegVal", {s.company().segment1(), s.company().segment2()});
             setUser(s, c);
         },
         {}},
        {QStringLiteral("frmAddDfnBk"), QStringLiteral("Defined Books..."), QStringLiteral("QvGLTRNS.ctlGLDfBk"),
         {}, {}},
        {QStringLiteral("frmItems"), QStringLiteral("Items"), QStringLiteral("QvIcSetup.ctlIcitem"),
         [](CompanySession& s, ModuleControl& c, QWidget&) {
             // The two calls are looked up separately: a control that lacks one of the methods
             // still gets the values of the other.
             call(c, "segval", {s.inventory().segment1(), s.inventory().segment2(), s.inventory().segment3()});
             call(c, "optval", {s.inventory().optional4(), s.inventory().optional5()});
         },
         {}},
        {QStringLiteral("frmSeg3"), QStringLiteral("Segment 3"), QStringLiteral("QvIcSetup.ctlIcSeg3"),
         [](CompanySession& s, ModuleControl& c, QWidget& w) {
             // All three segments go to the control, but only the third names the window.
             call(c, "segval", {s.inventory().segment1(), s.inventory().segment2(), s.inventory().segment3()});
             w.setWindowTitle(s.inventory().segment3());
         },
         {}},
        {QStringLiteral("frmSeg2"), QStringLiteral("Segment 1"), QStringLiteral("QvIcSetup.ctlIcSeg2"),
         [](CompanySession& s, ModuleControl& c, QWidget& w) {
             call(c, "segval", {s.inventory().segment1(), s.inventory().segment2()});
             // The design caption stays on the window only when a step before this one throws.
             w.setWindowTitle(s.inventory().segment2());
         },
         {}},
        {QStringLiteral("frmSeg1"), QStringLiteral("Segment 1"), QStringLiteral("QvIcSetup.ctlIcSeg1"),
         [](CompanySession& s, ModuleControl& c, QWidget& w) {
             call(c, "segval", {s.inventory().segment1()});
             w.setWindowTitle(s.inventory().segment1());
         },
         {}},
        {QStringLiteral("frmICACC"), QStringLiteral("Account Setup Codes"), QStringLiteral("QvICACC.ctlICACCTS"),
         [](CompanySession& s, ModuleControl& c, QWidget&) {
             // The cast makes the property an int, whatever type the settings object returns.
             c.setHostProperty(QStringLiteral("LinkOnSegment"), int(s.inventory().linkOnSegment()));
         },
         {}},
        {QStringLiteral("frmTransfer"), QStringLiteral("Transfers"), QStringLiteral("QvTRNSFR.ctlTransfer"),
         [](CompanySession& s, ModuleControl& c, QWidget&) { setUser(s, c); }, {}},
        {QStringLiteral("frmPSEntry"), QStringLiteral("Point of Sale Entry"), QStringLiteral("QvPSENT.ctlPSENTRY"),
         [](CompanySession& s, ModuleControl& c, QWidget&) {
             // The order decides what the control still has after a failure: if reading the tax
             // rate throws, the user is already set, but the values below are not.
             setUser(s, c);
             // fromValue keeps the rate's own type inside the QVariant, so a reader has to ask for
             // that type or one it converts to.
             c.setHostProperty(QStringLiteral("TaxRate"), QVariant::fromValue(s.company().taxRate()));
             c.setHostProperty(QStringLiteral("TaxRateAdditional"),
                               QVariant::fromValue(s.company().taxRateAdditional()));
             c.setHostProperty(QStringLiteral("SalesTaxIncluded"), s.pos().salesTaxIncluded());
             c.setHostProperty(QStringLiteral("Holidays"), s.pos().holidays());
             // A constant, unlike the values above, which come from the session.
             c.setHostProperty(QStringLiteral("SalesTaxInvoice"), true);
         },
         {},
         true},
        {QStringLiteral("frmPSOptions"), QStringLiteral("Point of Sale Options"), QStringLiteral("QvPSSTUP.ctlPSOPT"),
         [](CompanySession& s, ModuleControl& c, QWidget&) {
             c.setHostProperty(QStringLiteral("CompanyID"), s.security().companyId());
         },
         [](CompanySession& s) { s.pos().storeOptions(); }},
        {QStringLiteral("frmCons"), QStringLiteral("Consumptions"), QStringLiteral("QvCONS.ctlCons"),
         [](CompanySession& s, ModuleControl& c, QWidget&) { setUser(s, c); }, {}},
        {QStringLiteral("frmPyRec"), QStringLiteral("Payment Receipt"), QStringLiteral("QvPYREC.ctlPYRec"), {},
         {}},
    };
}

}  // namespace

// Names are compared with their letter case and the first match wins, so a second entry of the
// same name would never be found. The pointer stays good until the program ends, because the table
// is static and const; SitedWindow depends on this, as it keeps a reference to its spec.
const SitedWindowSpec* sitedWindowSpec(const QString& name)
{
    // Built at the first lookup, and only once even when several threads ask together.
    static const std::vector<SitedWindowSpec> specs = buildSpecs();
    for (const SitedWindowSpec& spec : specs) {
        if (spec.name == name)
            return &spec;
    }
    return nullptr;
}

}  // namespace shell
