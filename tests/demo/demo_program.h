#pragma once

#include "support/backend_fixture.h"
#include "support/temporary_settings.h"

#include "platform/prompts/scoped_prompts.h"
#include "platform/prompts/scripted_prompts.h"

#include <QList>
#include <QStringList>
#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <ostream>

class QWidget;

// Failure messages show texts as text.
void PrintTo(const QString& text, std::ostream* out);

namespace shell {
class CompanySession;
class MainWindow;
}  // namespace shell

namespace widgets {
class ModuleControl;
}

namespace demo_test {

// The program's control libraries, loaded once for the suite as the
// program loads them behind its splash.
void loadProgramLibraries();

// The control a window of the program hosts, if any.
widgets::ModuleControl* controlOf(QWidget* window);

// The texts of the report viewer that a print opened, every page; the
// viewer is closed. Fails the test when none opens.
QStringList previewedTexts();

// Settings of a test's own, with the program's report files, and prompts
// that record every box.
class ProgramSettings {
public:
    ProgramSettings();

    QString folder() const { return folder_.path(); }
    platform::ScriptedPrompts& prompts() { return *prompts_; }

private:
    QTemporaryDir folder_;
    testsupport::TemporarySettings settings_{folder_.path()};
    platform::ScopedPrompts<platform::ScriptedPrompts> prompts_;
};

// The demo company as a first start makes it, on each back end, opened by
// ADMIN in the main window with the program's control libraries loaded.
class DemoProgramTest : public testsupport::CompanyDatabaseTest {
protected:
    DemoProgramTest();
    ~DemoProgramTest() override;

    void SetUp() override;
    void TearDown() override;

    // The program's windows that are shown, the main window left out.
    QList<QWidget*> visibleWindows() const;
    // Every key of every item list of the navigation, once, in order.
    QStringList menuKeys();
    void closeOpenedWindows();

    ProgramSettings settings_;
    platform::ScriptedPrompts& prompts_ = settings_.prompts();
    std::unique_ptr<shell::CompanySession> session_;
    std::unique_ptr<shell::MainWindow> window_;
};

}  // namespace demo_test
