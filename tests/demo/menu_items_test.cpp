/*
 * Walks the program's whole menu in the demo company and checks that its screens open and close
 * without a message box. Prompts are recorded in one growing list, so each step notes the list's
 * length first and looks only at what was added after it. Windows are closed before the next key
 * is opened, because the visible windows are taken as the current key's work. A separate test
 * needs no company: it creates each registered control and compares its declared property types
 * with a table.
 */
#include "demo_program.h"

#include "core/decimal.h"
#include "platform/db/connection.h"
#include "shell/dispatcher.h"
#include "shell/main_window.h"
#include "widgets/control_registry.h"
#include "widgets/module_control.h"

#include <QApplication>
#include <QMetaProperty>
#include <QTimer>

#include <gtest/gtest.h>

#include <iostream>
#include <memory>

namespace {

using demo_test::controlOf;
using demo_test::loadProgramLibraries;
using demo_test::ProgramSettings;

// Whether a message is the dispatcher's word for a screen not built yet.
bool saysNotBuilt(const QString& text)
{
    // The message is built around a control character that ordinary text does not hold, then split
    // there, which leaves the fixed words before and after the key. The test thus follows the
    // dispatcher's wording without repeating it.
    const QString marker = QStringLiteral("\x01");
    const QStringList around = shell::Dispatcher::notBuiltMessage(marker).split(marker);
    return text.startsWith(around.first()) && text.endsWith(around.last());
}

class MenuItemsTest : public demo_test::DemoProgramTest {};

TEST_P(MenuItemsTest, EveryMenuItemOpensItsScreenWithoutAWord)
{
    // A screen that waits in a modal loop of its own would hang the run.
    QString modalKey;
    QTimer modalWatch;
    // A modal loop still delivers timer events, so this runs while openModule is blocked. Closing
    // the window ends that loop and lets the remaining keys be tried.
    QObject::connect(&modalWatch, &QTimer::timeout, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            ADD_FAILURE() << modalKey.toStdString() << " waits in the modal window "
                          << modal->windowTitle().toStdString();
            modal->close();
        }
    });
    modalWatch.start(200);

    const QStringList keys = menuKeys();
    // Without this bound an empty or badly cut menu would pass, as the loop would have nothing to
    // check.
    ASSERT_GT(keys.size(), 100);
    QStringList opened;
    QStringList notBuilt;
    for (const QString& key : keys) {
        modalKey = key;
        const qsizetype promptsBefore = prompts_.calls().size();
        window_->openModule(key);
        // With 5 calls recorded before and 6 after, mid(5) holds just the one this key caused.
        const QList<platform::PromptCall> said = prompts_.calls().mid(promptsBefore);
        // Keys not built are gathered, so one failure at the end names them together.
        if (said.size() == 1 && saysNotBuilt(said.first().text)) {
            notBuilt << key;
            continue;
        }
        // The approvals library lies outside the suite and is not installed.
        if (key == u"OGP99" && said.size() == 1
            && said.first().text == u"The screen QVAPRV.CTLAPPROVAL is not available.")
            continue;
        for (const platform::PromptCall& call : said)
            ADD_FAILURE() << key.toStdString() << " says: " << call.text.toStdString();
        const QList<QWidget*> windows = visibleWindows();
        // A key that shows nothing is not added to the opened ones, so the lookups by name below
        // fail for it too.
        if (windows.isEmpty()) {
            ADD_FAILURE() << key.toStdString() << " opens no window";
            continue;
        }
        opened << key;
        for (QWidget* window : windows) {
            // A window hosting no control passes by being visible; only a hosted control must also
            // be set up.
            if (QWidget* control = controlOf(window)) {
                EXPECT_TRUE(qobject_cast<widgets::ModuleControl*>(control)->isSetUp()) << key.toStdString();
                EXPECT_TRUE(control->isVisible()) << key.toStdString();
            }
        }
        // Counted afresh, so that boxes raised by closing are reported apart from those raised by
        // opening.
        const qsizetype promptsBeforeClosing = prompts_.calls().size();
        closeOpenedWindows();
        for (const platform::PromptCall& call : prompts_.calls().mid(promptsBeforeClosing))
            ADD_FAILURE() << key.toStdString() << " says on closing: " << call.text.toStdString();
    }
    // The loop cannot notice a key that has dropped out of the menu; these lookups by name do.
    for (const char* key : {"ICTransfer", "ICTransferE"})
        EXPECT_TRUE(opened.contains(QLatin1String(key))) << key;
    for (const char* key : {"ICCons", "ICConsE", "NIGP", "NOGP"})
        EXPECT_TRUE(opened.contains(QLatin1String(key))) << key;
    // The database maintenance windows are built; those outside the item
    // lists open through the dispatcher by their keys.
    for (const char* key : {"ADMINTRIGGERS", "ADMINVIEWLOG", "ADMINSQLUTL", "GLYearEnd", "FIXINSTALLMENTS", "DUMPDATA"}) {
        // A key in the item lists was already opened above, so its result is reused.
        if (keys.contains(QLatin1String(key))) {
            EXPECT_TRUE(opened.contains(QLatin1String(key))) << key;
            continue;
        }
        const qsizetype promptsBefore = prompts_.calls().size();
        window_->openModule(QLatin1String(key));
        EXPECT_EQ(prompts_.calls().size(), promptsBefore) << key;
        EXPECT_FALSE(visibleWindows().isEmpty()) << key;
        closeOpenedWindows();
    }
    // The whole suite is built.
    EXPECT_TRUE(notBuilt.isEmpty()) << "not built: " << notBuilt.join(u' ').toStdString();
    std::cout << "opened " << opened.size() << '\n';
}

KESTRIX_BOTH_BACKENDS(MenuItemsTest);

// The types the shell writes the host contract's properties in: a control
// that declares one in another type refuses the value.
TEST(ControlContract, EveryControlDeclaresTheHostPropertiesInTheTypesTheShellWrites)
{
    // This test has no fixture to load the libraries, and the registry's list is read below.
    loadProgramLibraries();
    ProgramSettings settings;
    const struct {
        const char* name;
        QMetaType type;
    } contract[] = {
        {"Connection", QMetaType::fromType<db::Connection*>()},
        {"User", QMetaType::fromType<QString>()},
        {"AllowEdit", QMetaType::fromType<bool>()},
        {"DocumentType", QMetaType::fromType<int>()},
        {"TaxRate", QMetaType::fromType<core::Decimal>()},
        {"TaxRateAdditional", QMetaType::fromType<core::Decimal>()},
        {"TableName", QMetaType::fromType<QString>()},
        {"KeyName", QMetaType::fromType<QString>()},
        {"BookID", QMetaType::fromType<QString>()},
        {"ConfigID", QMetaType::fromType<int>()},
        {"IsEdit", QMetaType::fromType<bool>()},
        {"OnlyStatusUpdate", QMetaType::fromType<bool>()},
        {"HoldsUnsavedLines", QMetaType::fromType<bool>()},
        {"Segment", QMetaType::fromType<QString>()},
        {"CompanyID", QMetaType::fromType<QString>()},
        {"CompanayName", QMetaType::fromType<QString>()},
        {"LinkOnSegment", QMetaType::fromType<int>()},
        {"SalesTaxIncluded", QMetaType::fromType<bool>()},
        {"Holidays", QMetaType::fromType<QString>()},
        {"SalesTaxInvoice", QMetaType::fromType<bool>()},
    };
    const QStringList progIds = widgets::ControlRegistry::instance().progIds();
    ASSERT_GT(progIds.size(), 40);
    for (const QString& progId : progIds) {
        // The control has no parent, so the pointer owns it and destroys it before the next one is
        // made.
        const std::unique_ptr<widgets::ModuleControl> control(widgets::ControlRegistry::instance().create(progId));
        const QMetaObject* meta = control->metaObject();
        // Counting from 0 takes in inherited properties as well as the control's own.
        for (int i = 0; i < meta->propertyCount(); ++i) {
            const QMetaProperty property = meta->property(i);
            for (const auto& c : contract) {
                // Names match whatever their case, and a property the control lacks is not
                // demanded: "tablename" as QString passes, as int it fails.
                if (QLatin1String(property.name()).compare(QLatin1String(c.name), Qt::CaseInsensitive) == 0) {
                    EXPECT_EQ(property.metaType(), c.type)
                        << progId.toStdString() << " declares " << property.name() << " as " << property.typeName();
                }
            }
        }
    }
    // Merely creating the controls must not raise a box either.
    EXPECT_TRUE(settings.prompts().calls().isEmpty()) << settings.prompts().messages().join(u'\n').toStdString();
}

}  // namespace
