#include "demo_program.h"

#include "support/clipped_texts.h"
#include "support/hosted_screen.h"
#include "support/widget_driver.h"

#include "addon/calculator_window.h"
#include "common/report_wrapper/page_setup_dialog.h"
#include "pos/payment/payment.h"
#include "pos/payment/payment_dialog.h"
#include "report/model/page_setup.h"
#include "shell/company_session.h"
#include "shell/main_window.h"
#include "shell/options_dialog.h"
#include "shell/shortcut_editor.h"
#include "widgets/control_registry.h"
#include "widgets/host_window.h"
#include "widgets/module_control.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

using demo_test::controlOf;

// The application's font at a multiple of its size while it lives.
class ScaledFont {
public:
    explicit ScaledFont(qreal factor) : kept_(QApplication::font())
    {
        QFont font = kept_;
        font.setPointSizeF(kept_.pointSizeF() * factor);
        QApplication::setFont(font);
    }
    ~ScaledFont() { QApplication::setFont(kept_); }

private:
    QFont kept_;
};

// The tab widget `widget` lies in, below `root`; null when none.
const QTabWidget* enclosingTabs(const QWidget* widget, const QWidget* root)
{
    for (const QWidget* w = widget->parentWidget(); w && w != root; w = w->parentWidget())
        if (const auto* tabs = qobject_cast<const QTabWidget*>(w))
            return tabs;
    return nullptr;
}

// Shows every page of every tab widget below `root` in turn, the pages of
// tab widgets on those pages too, running `seen` on each; the pages first
// shown are shown again.
void eachTabPage(QWidget* root, const std::function<void()>& seen)
{
    for (QTabWidget* tabs : root->findChildren<QTabWidget*>()) {
        if (!tabs->isVisible() || enclosingTabs(tabs, root))
            continue;
        const int first = tabs->currentIndex();
        for (int page = 0; page < tabs->count(); ++page) {
            if (!tabs->isTabEnabled(page))
                continue;
            tabs->setCurrentIndex(page);
            QCoreApplication::processEvents();
            seen();
            eachTabPage(tabs->widget(page), seen);
        }
        tabs->setCurrentIndex(first);
    }
}

// The lookup buttons ("...") a user may press in a window.
QList<QPushButton*> lookupButtons(const QWidget* window)
{
    QList<QPushButton*> buttons;
    for (QPushButton* button : window->findChildren<QPushButton*>())
        if (button->text() == QStringLiteral("...") && button->isVisible() && button->isEnabled())
            buttons << button;
    return buttons;
}

class TextFitsTest : public demo_test::DemoProgramTest {
protected:
    void SetUp() override
    {
        DemoProgramTest::SetUp();
        // Every dialog that waits modally is checked and closed as soon as it shows.
        QObject::connect(&modalWatch_, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal)
                return;
            check(opened_ + QStringLiteral(" > ") + modal->windowTitle(), modal);
            // Hidden, a dialog ends its wait without saving its layout: a
            // lookup's settings stay as they were for the next one.
            modal->hide();
        });
        modalWatch_.start(5);
    }

    void check(const QString& opened, const QWidget* window)
    {
        for (const testsupport::ClippedText& text : testsupport::clippedTexts(window))
            clipped_ << opened + QStringLiteral(" ") + testsupport::describe(text);
    }

    // The clipped texts of every shown window, on every tab page and in every
    // lookup its buttons open, each named after what opened it.
    void collect(const QString& opened)
    {
        opened_ = opened;
        QCoreApplication::processEvents();
        for (QWidget* window : visibleWindows()) {
            if (QWidget* control = controlOf(window))
                classes_ << QString::fromLatin1(control->metaObject()->className());
            const QPointer<QWidget> shown = window;
            eachTabPage(window, [&] { check(opened, window); });
            check(opened, window);
            if (!shown)
                continue;
            for (QPushButton* button : lookupButtons(window)) {
                // A button of one name opens one lookup on every screen.
                if (!button->objectName().isEmpty() && pressed_.contains(button->objectName()))
                    continue;
                pressed_ << button->objectName();
                opened_ = opened + QStringLiteral(" ") + button->objectName();
                button->click();
                QCoreApplication::processEvents();
                if (!shown)
                    break;
            }
            opened_ = opened;
        }
    }

    // A dialog a screen opens by itself, not from the registry; closed after.
    void collectDialog(const QString& size, QDialog* dialog)
    {
        const QPointer<QDialog> shown = dialog;
        dialog->show();
        collect(size + QStringLiteral(" ") + QString::fromLatin1(dialog->metaObject()->className()));
        delete shown.data();
    }

    QTimer modalWatch_;
    QString opened_;
    QSet<QString> classes_;
    QSet<QString> pressed_;
    QStringList clipped_;
};

TEST_P(TextFitsTest, EveryScreenShowsItsTextsWholeAtTheDefaultFontAndOneHalfLarger)
{
    const QStringList keys = menuKeys();
    ASSERT_GT(keys.size(), 100);
    for (const qreal factor : {1.0, 1.5}) {
        const ScaledFont font(factor);
        const QString size = QStringLiteral("at %1 pt:").arg(QApplication::font().pointSizeF());
        classes_.clear();
        pressed_.clear();
        for (const QString& key : keys) {
            window_->openModule(key);
            collect(size + QStringLiteral(" ") + key);
            closeOpenedWindows();
        }
        // The screens no menu item opens, on a host of their own.
        for (const QString& progId : widgets::ControlRegistry::instance().progIds()) {
            const std::unique_ptr<widgets::ModuleControl> made(widgets::ControlRegistry::instance().create(progId));
            if (classes_.contains(QString::fromLatin1(made->metaObject()->className())))
                continue;
            QPointer<widgets::HostWindow> host;
            if (testsupport::openHostedScreen(host, progId, progId, *session_->connection(),
                                              {{QStringLiteral("User"), QStringLiteral("ADMIN")}}))
                collect(size + QStringLiteral(" ") + progId);
            closeOpenedWindows();
        }
        // The dialogs screens open on a click or a key of their own.
        pos::Payment payment;
        payment.connection = session_->connection();
        payment.minReceivable = core::Decimal::parse(QStringLiteral("361.50")).value();
        payment.maxReceivable = payment.minReceivable;
        collectDialog(size, new pos::PaymentDialog(payment));
        report::PageSetup page;
        collectDialog(size, new common::PageSetupDialog(page));
        collectDialog(size, new shell::OptionsDialog);
        collectDialog(size, new shell::ShortcutEditor(*session_));
        opened_ = size + QStringLiteral(" calculator");
        addon::CalculatorWindow::instance().openFor(QStringLiteral("361.50"), [](const QString&) {});
        closeOpenedWindows();
    }
    clipped_.removeDuplicates();
    EXPECT_TRUE(clipped_.isEmpty()) << clipped_.size() << " clipped:\n" << clipped_.join(u'\n').toStdString();
}

KESTRIX_BOTH_BACKENDS(TextFitsTest);

}  // namespace
