#pragma once

#include "gl_database_test.h"

#include "support/builders/company_options.h"
#include "support/hosted_screen.h"
#include "support/widget_driver.h"
#include "widgets/module_control.h"

#include <QApplication>
#include <QPointer>

// The screens' tests type, press and click as a person does.
using uidriver::click;
using uidriver::press;
using uidriver::type;

// A screen opened as the shell opens it: by ProgID on a host window, given
// the company connection and the user, shown and active.
class ScreenTest : public GlDatabaseTest {
protected:
    // Null when the screen is not there or closed its window while opening.
    template <class Screen>
    Screen* open(const QString& progId, const QString& caption, const QString& user = "ayesha")
    {
        return qobject_cast<Screen*>(
            testsupport::openHostedScreen(host_, progId, caption, connection(), {{"User", user}}));
    }

    void TearDown() override
    {
        delete host_;
        GlDatabaseTest::TearDown();
    }

    // The reports folder the build puts beside the programs.
    static void useReportsFolder()
    {
        setMachineValue("Reports", QCoreApplication::applicationDirPath() + "/reports");
    }
    // The company record as the company creation tool writes it.
    void insertFullSetup() { testsupport::CompanyOptions().sign(1, "Prepared").insert(connection()); }

    QPointer<widgets::HostWindow> host_;
};
