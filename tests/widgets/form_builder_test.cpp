/*
 * Builds a two-row screen header with FormBuilder and checks the widgets it makes, their object
 * names, lengths and focus rules, and the grid cells they land in. Making a box and placing it are
 * separate steps: a maker such as box or lookupBox returns the widget, and row then puts it in the
 * next grid row, with a label in front if it has a caption. Tests find widgets by object name
 * under the screen and labels by their buddy, so both links must stay intact.
 */
#include "qt_print.h"
#include "support/widget_driver.h"

#include "widgets/form_builder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

using widgets::FormBuilder;

// A header of two rows built as a screen builds it.
class FormBuilderTest : public testing::Test {
protected:
    void SetUp() override
    {
        location_ = form_.lookupBox("txtLocID", "cmdFindLoc", 4);
        name_ = form_.lockedBox("txtLocName");
        narration_ = form_.box("txtNarration", 100);
        total_ = form_.amountBox("txtTotalQty");
        // Each entry is a caption, a field and, if given, the number of columns the field spans.
        // The order of the calls sets the row numbers: this is row 0, the next is row 1.
        form_.row({{"&Location ID:", location_.place}, {{}, name_, 2}});
        form_.row({{"&Narration:", narration_, 2}, {"Total Qty.:", total_}});
        ASSERT_TRUE(uidriver::showActive(screen_));
    }

    // Finds the caption through the buddy link, the same link that lets its letter move the focus;
    // gives null for a field without a caption.
    QLabel* labelOf(QWidget* field) const
    {
        for (QLabel* label : screen_.findChildren<QLabel*>())
            if (label->buddy() == field)
                return label;
        return nullptr;
    }

    // Must stay declared before form_, which is handed its address on construction.
    QWidget screen_;
    FormBuilder form_{&screen_};
    widgets::LookupBox location_{};
    QLineEdit* name_ = nullptr;
    QLineEdit* narration_ = nullptr;
    QLineEdit* total_ = nullptr;
};

TEST_F(FormBuilderTest, BoxesAreNamedForTheHostAndKeepTheirLength)
{
    EXPECT_EQ(uidriver::child<QLineEdit>(&screen_, "txtLocID"), location_.box);
    EXPECT_EQ(uidriver::child<QPushButton>(&screen_, "cmdFindLoc"), location_.button);
    EXPECT_EQ(location_.box->maxLength(), 4);
    EXPECT_EQ(narration_->maxLength(), 100);
    // With no length given, the box keeps QLineEdit's own limit.
    EXPECT_EQ(form_.box("txtFree")->maxLength(), 32767);
}

TEST_F(FormBuilderTest, TheLookupButtonSitsBesideItsBoxAndTakesNoFocus)
{
    EXPECT_EQ(location_.box->parentWidget(), location_.place);
    EXPECT_EQ(location_.button->parentWidget(), location_.place);
    EXPECT_GT(location_.button->x(), location_.box->x());
    EXPECT_EQ(location_.button->text(), "...");
    // Without focus of its own, a click on the button leaves the focus in the box.
    EXPECT_EQ(location_.button->focusPolicy(), Qt::NoFocus);
}

TEST_F(FormBuilderTest, LockedAndAmountBoxesOnlyShow)
{
    for (QLineEdit* shown : {name_, total_}) {
        EXPECT_TRUE(shown->isReadOnly());
        EXPECT_EQ(shown->focusPolicy(), Qt::NoFocus);
        // The button colour as background shows the user that the box cannot be typed in.
        EXPECT_EQ(shown->palette().color(QPalette::Base), shown->palette().color(QPalette::Button));
    }
    EXPECT_EQ(total_->text(), "0.00");
    EXPECT_TRUE(total_->alignment() & Qt::AlignRight);
}

TEST_F(FormBuilderTest, AnAmountEntryIsTypedInAndStartsAtZero)
{
    QLineEdit* charges = form_.amountEntry("txtServiceChrgs");
    form_.row({{"Charges:", charges}});
    EXPECT_EQ(uidriver::child<QLineEdit>(&screen_, "txtServiceChrgs"), charges);
    EXPECT_FALSE(charges->isReadOnly());
    EXPECT_NE(charges->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(charges->text(), "0.00");
    EXPECT_TRUE(charges->alignment() & Qt::AlignRight);
}

TEST_F(FormBuilderTest, ACaptionsLetterFocusesItsField)
{
    QLabel* narration = labelOf(narration_);
    ASSERT_NE(narration, nullptr);
    EXPECT_EQ(narration->text(), "&Narration:");
    // Starts in another box, so the narration box has to gain the focus through Alt+N.
    location_.box->setFocus();
    uidriver::press(Qt::Key_N, Qt::AltModifier);
    EXPECT_TRUE(uidriver::waitUntil([&] { return narration_->hasFocus(); }, "the narration box's focus"));
    EXPECT_EQ(labelOf(name_), nullptr);  // no caption, no label
}

TEST_F(FormBuilderTest, RowsLayCaptionsAndFieldsLeftToRight)
{
    QGridLayout* grid = form_.layout();
    // Gives row, column and columns spanned, leaving out the rows spanned. The -1 start values
    // keep a widget outside the grid from matching a real cell.
    const auto cellOf = [grid](QWidget* widget) {
        int row = -1, col = -1, rows = 0, cols = 0;
        grid->getItemPosition(grid->indexOf(widget), &row, &col, &rows, &cols);
        return std::array<int, 3>{row, col, cols};
    };
    EXPECT_EQ(cellOf(labelOf(location_.place)), (std::array<int, 3>{0, 0, 1}));
    EXPECT_EQ(cellOf(location_.place), (std::array<int, 3>{0, 1, 1}));
    // A missing caption still uses up its column: the location takes 0 and 1, the empty caption 2,
    // and the name starts at 3. In the next row the narration spans 1 and 2, which puts the next
    // caption at 3 and the total at 4.
    EXPECT_EQ(cellOf(name_), (std::array<int, 3>{0, 3, 2}));
    EXPECT_EQ(cellOf(narration_), (std::array<int, 3>{1, 1, 2}));
    EXPECT_EQ(cellOf(total_), (std::array<int, 3>{1, 4, 1}));
    auto* wide = new QWidget(&screen_);
    form_.wide(wide);
    // Takes the next free row, 2, after the two rows built in SetUp.
    EXPECT_EQ(cellOf(wide)[0], 2);
}

TEST_F(FormBuilderTest, WidgetsTogetherShareOnePlaceAndButtonsKeepTheirSize)
{
    QLineEdit* code = form_.box("txtCustID");
    QPushButton* add = form_.button("cmdNew", "New");
    QLineEdit* shown = form_.lockedBox("txtCustName");
    QCheckBox* paid = form_.check("chkPaid", "Paid");
    // Moves the four widgets under one new parent in the order listed, so that a row can treat
    // them as a single field.
    QWidget* place = form_.together({code, add, shown, paid});
    form_.row({{"Customer ID:", place, 2}});
    screen_.resize(700, 100);
    screen_.show();
    // The layout settles while events are handled, so positions and widths are read only after
    // this wait.
    ASSERT_TRUE(uidriver::waitUntil([&] { return shown->width() > code->width(); }, "the laid-out place"));
    // However little room the place is given, the typed box keeps eight characters.
    EXPECT_GE(code->minimumWidth(), 8 * code->fontMetrics().averageCharWidth());
    for (QWidget* widget : std::initializer_list<QWidget*>{code, add, shown, paid})
        EXPECT_EQ(widget->parentWidget(), place) << widget->objectName().toStdString();
    EXPECT_EQ(uidriver::child<QCheckBox>(&screen_, "chkPaid"), paid);
    EXPECT_EQ(paid->text(), "Paid");
    EXPECT_LT(code->x(), add->x());
    EXPECT_LT(add->x(), shown->x());
    // The button stays at its preferred width, while the locked box takes up spare room.
    EXPECT_EQ(add->width(), add->sizeHint().width());
    // Sets the object name and hands back the same widget, so it can wrap a new expression.
    auto* tabs = widgets::named(new QWidget(&screen_), "SSTab1");
    EXPECT_EQ(uidriver::child<QWidget>(&screen_, "SSTab1"), tabs);
}

TEST_F(FormBuilderTest, ABoxAndItsButtonGoIntoTheScreensMembersAndItsCaptionCanBeRenamed)
{
    QLineEdit* segment = nullptr;
    QPushButton* find = nullptr;
    // This form fills the two pointers passed in and returns only the place that holds both
    // widgets.
    QWidget* place = form_.lookupBox(segment, find, "txtSeg1ID", "cmdFind", 2);
    // An index of -1 leaves the list with nothing chosen.
    QComboBox* family = form_.list("cboFamily", {"Assets", "Liabilities", "Capital"}, -1);
    // Calls can be chained, since row returns the builder.
    form_.row({{"Segment ID:", place}}).row({{"Account Family:", family}});

    EXPECT_EQ(uidriver::child<QLineEdit>(&screen_, "txtSeg1ID"), segment);
    EXPECT_EQ(uidriver::child<QPushButton>(&screen_, "cmdFind"), find);
    EXPECT_EQ(segment->parentWidget(), place);
    EXPECT_EQ(segment->maxLength(), 2);
    EXPECT_EQ(find->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(uidriver::child<QComboBox>(&screen_, "cboFamily"), family);
    EXPECT_EQ(family->count(), 3);
    EXPECT_EQ(family->currentIndex(), -1);

    QLabel* caption = form_.captionOf(place);
    // The builder's own lookup must give the very label that carries the buddy link, not just one
    // with the same text.
    ASSERT_EQ(caption, labelOf(place));
    EXPECT_EQ(caption->text(), "Segment ID:");
    EXPECT_EQ(form_.captionOf(family)->text(), "Account Family:");
    EXPECT_EQ(form_.captionOf(name_), nullptr);
}

}  // namespace
