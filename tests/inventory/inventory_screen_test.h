#pragma once

#include "inventory_database_test.h"

#include "support/hosted_screen.h"
#include "support/widget_driver.h"
#include "widgets/module_control.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>

// A screen opened as the shell opens it: by ProgID on a host window, given
// the company connection and the user, shown and active.
class InventoryScreenTest : public InventoryDatabaseTest {
protected:
    template <class Screen>
    Screen* open(const QString& progId, const QString& caption)
    {
        return qobject_cast<Screen*>(testsupport::openHostedScreen(host_, progId, caption, connection()));
    }

    void TearDown() override
    {
        delete host_;
        InventoryDatabaseTest::TearDown();
    }

    static void typeAndLeave(QLineEdit* box, const QString& text) { uidriver::typeAndLeave(box, text); }

    QPointer<widgets::HostWindow> host_;
};
