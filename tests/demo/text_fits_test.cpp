#include "demo_program.h"

#include "support/clipped_texts.h"
#include "support/hosted_screen.h"
#include "support/widget_driver.h"

#include "shell/company_session.h"
#include "shell/main_window.h"
#include "widgets/control_registry.h"
#include "widgets/host_window.h"
#include "widgets/module_control.h"

#include <QApplication>
#include <QPointer>
#include <QSet>
#include <QTimer>

#include <gtest/gtest.h>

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

class TextFitsTest : public demo_test::DemoProgramTest {
protected:
    // The clipped texts of every shown window, each named after what opened it.
    void collect(const QString& opened)
    {
        QCoreApplication::processEvents();
        for (QWidget* window : visibleWindows()) {
            if (QWidget* control = controlOf(window))
                classes_ << QString::fromLatin1(control->metaObject()->className());
            for (const testsupport::ClippedText& text : testsupport::clippedTexts(window))
                clipped_ << opened + QStringLiteral(" ") + testsupport::describe(text);
        }
    }

    QSet<QString> classes_;
    QStringList clipped_;
};

TEST_P(TextFitsTest, EveryScreenShowsItsTextsWholeAtTheDefaultFontAndOneHalfLarger)
{
    // A screen that waits in a modal window of its own is closed.
    QTimer modalWatch;
    QObject::connect(&modalWatch, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });
    modalWatch.start(200);
    const QStringList keys = menuKeys();
    ASSERT_GT(keys.size(), 100);
    for (const qreal factor : {1.0, 1.5}) {
        const ScaledFont font(factor);
        const QString size = QStringLiteral("at %1 pt:").arg(QApplication::font().pointSizeF());
        classes_.clear();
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
    }
    EXPECT_TRUE(clipped_.isEmpty()) << clipped_.size() << " clipped:\n" << clipped_.join(u'\n').toStdString();
}

KESTRIX_BOTH_BACKENDS(TextFitsTest);

}  // namespace
