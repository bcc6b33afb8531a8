#pragma once

#include "gl_database_test.h"

#include "platform/settings/registry_value.h"
#include "support/temporary_settings.h"
#include "widgets/host_window.h"
#include "widgets/module_control.h"

#include <QApplication>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

// A screen opened as the shell opens it: by ProgID on a host window, given
// the company connection and the user, shown and active.
class ScreenTest : public GlDatabaseTest {
protected:
    template <class Screen>
    Screen* open(const QString& progId, const QString& caption)
    {
        host_ = new widgets::HostWindow;
        host_->setWindowTitle(caption);
        auto* screen = qobject_cast<Screen*>(host_->addControl(progId));
        if (!screen)
            return nullptr;
        screen->setHostProperty("Connection", QVariant::fromValue(&connection()));
        screen->setHostProperty("User", "ayesha");
        host_->show();
        host_->activateWindow();
        if (!QTest::qWaitForWindowActive(host_))
            return nullptr;
        return screen;
    }

    void TearDown() override
    {
        delete host_;
        settings_.reset();
        GlDatabaseTest::TearDown();
    }

    // Machine settings of the test's own whose reports folder is the one
    // the build puts beside the programs.
    void useReportsFolder()
    {
        machineConfig_ = std::make_unique<QTemporaryDir>();
        settings_.emplace(machineConfig_->path());
        platform::RegistryValue reports;
        reports.setRoot(platform::RegistryValue::LocalMachine);
        reports.setKeyPath("SOFTWARE\\Kestrix\\Configuration");
        reports.setValueName("Reports");
        reports.setValue(QCoreApplication::applicationDirPath() + "/reports");
        reports.save();
    }
    // The company record as the company creation tool writes it.
    void insertFullSetup()
    {
        run("INSERT INTO GLSetup (CompanyID, CompanyName, Address1, Address2, Phone, Fax, Sign1, Sign2, Sign3, Sign4,"
            " Sign5, Sign6, ClosingAcc, FiscalStartDate, FiscalEndDate, Seg1Name, Seg2Name, SaveOnCommit, DbID)"
            " VALUES ('C01', 'Kestrel', '', '', '', '', 'Prepared', '', '', '', '', '', '', ?, ?, 'Main', 'Control',"
            " 1, 1)",
            {QDate(2026, 1, 1), QDate(2026, 12, 31)});
    }

    static void type(const QString& text)
    {
        for (const QChar c : text)
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        QCoreApplication::processEvents();
    }
    static void press(Qt::Key key)
    {
        QTest::keyClick(QApplication::focusWidget(), key);
        QCoreApplication::processEvents();
    }
    static void click(QWidget* widget)
    {
        QTest::mouseClick(widget, Qt::LeftButton);
        QCoreApplication::processEvents();
    }

    QPointer<widgets::HostWindow> host_;

private:
    std::unique_ptr<QTemporaryDir> machineConfig_;
    std::optional<testsupport::TemporarySettings> settings_;
};
