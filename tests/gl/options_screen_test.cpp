/*
 * Opens the options screen on a host window and checks what it shows and stores, with and without
 * a company row.
 */
#include "gl/options/options_screen.h"
#include "screen_test.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

class OptionsScreenTest : public ScreenTest {
protected:
    gl::OptionsScreen* openOptions()
    {
        return qobject_cast<gl::OptionsScreen*>(testsupport::openHostedScreen(
            host_, "QvGLOPT.ctlOptions", "Accounts Options", connection(),
            {{"CompanyID", "C09"}, {"CompanayName", "Kestrel Traders"}}));
    }
};

TEST_P(OptionsScreenTest, AStoredDatabaseIdIsLockedAndTheHostsCompanyShown)
{
    testsupport::CompanyOptions::blank().companyName("Old").sign(3, "  Approved  ").dbId(1).insert(connection());
    gl::OptionsScreen* screen = openOptions();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->txtCompanyID->text(), "C09");
    EXPECT_EQ(screen->txtCompanyName->text(), "Kestrel Traders");
    EXPECT_EQ(screen->txtSign[2]->text(), "Approved");
    EXPECT_EQ(screen->txtDBID->text(), "1");
    EXPECT_FALSE(screen->txtDBID->isEnabled());

    click(screen->cmdSave);
    EXPECT_EQ(value("SELECT CompanyID FROM GLSetup").toString(), "C09");
    EXPECT_EQ(value("SELECT DbID FROM GLSetup").toInt(), 1);
    // Closing may finish in a later event, so events are run first. A deleted host leaves the
    // QPointer null, which counts as closed too.
    QCoreApplication::processEvents();
    EXPECT_TRUE(host_.isNull() || !host_->isVisible());
}

TEST_P(OptionsScreenTest, ADatabaseIdThatIsNoNumberKeepsTheWindowOpen)
{
    gl::OptionsScreen* screen = openOptions();
    ASSERT_NE(screen, nullptr);
    // Without a stored row the id the host passed is not shown.
    EXPECT_EQ(screen->txtCompanyID->text(), "");
    screen->txtDBID->setText("abc");
    // The answer has to be queued before the click, because the box comes up while the click is
    // being handled.
    prompts().answer(platform::MessageAnswer::Ok);
    click(screen->cmdSave);
    EXPECT_EQ(prompts().messages(), QStringList{"Database ID must be a whole number."});
    EXPECT_EQ(value("SELECT COUNT(*) FROM GLSetup").toInt(), 0);
    ASSERT_FALSE(host_.isNull());
    EXPECT_TRUE(host_->isVisible());
}

KESTRIX_BOTH_BACKENDS(OptionsScreenTest);

}  // namespace
