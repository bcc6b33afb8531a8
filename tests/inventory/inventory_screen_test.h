#pragma once

#include "inventory_database_test.h"

#include "support/widget_driver.h"
#include "widgets/host_window.h"
#include "widgets/module_control.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>

// A screen opened as the shell opens it: by ProgID on a host window, given
// the company connection, shown and active.
class InventoryScreenTest : public InventoryDatabaseTest {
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
        return uidriver::showActive(*host_) ? screen : nullptr;
    }

    void TearDown() override
    {
        delete host_;
        InventoryDatabaseTest::TearDown();
    }

    // Types into a box and leaves it by Tab, as a person does.
    static void typeAndLeave(QLineEdit* box, const QString& text)
    {
        box->setFocus();
        box->selectAll();
        uidriver::type(text);
        uidriver::press(Qt::Key_Tab);
    }

    QPointer<widgets::HostWindow> host_;
};
