/*
 * Tests the stores behind the two account segments and the optional codes. Saving is keyed: an
 * unknown key adds a row and a known one changes it. The segment store's message functions name
 * what is wrong with an entry, with an empty text meaning that it may be saved.
 */
#include "gl/setup/optional_code_store.h"
#include "gl/setup/segment_store.h"
#include "gl_database_test.h"

#include "core/date_formats.h"
#include "core/error.h"

namespace {

class SegmentStoreTest : public GlDatabaseTest {};

TEST_P(SegmentStoreTest, SegmentOneIsAddedThenChangedWithItsStamps)
{
    insertSetup(4);
    gl::SegmentStore store(connection());
    EXPECT_FALSE(store.segmentOne("01"));

    store.save(gl::SegmentOne{"01", "Assets", 0});
    store.save(gl::SegmentOne{"01", "Fixed Assets", 2});

    const auto loaded = store.segmentOne("01");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->name, "Fixed Assets");
    EXPECT_EQ(loaded->family, 2);
    EXPECT_EQ(value("SELECT COUNT(*) FROM GLSEG1").toInt(), 1);
    EXPECT_EQ(value("SELECT SysDate FROM GLSEG1").toString(), core::sysDate(QDate::currentDate()));
    EXPECT_EQ(value("SELECT DbID FROM GLSEG1").toInt(), 4);
}

TEST_P(SegmentStoreTest, IncompleteSegmentsAreRefusedWithNothingWritten)
{
    gl::SegmentStore store(connection());
    // Each entry lacks one thing: the id, the name, or the family, where -1 stands for none
    // chosen.
    const gl::SegmentOne incomplete[] = {{"", "Assets", 0}, {"01", "", 0}, {"01", "Assets", -1}};
    for (const gl::SegmentOne& segment : incomplete) {
        EXPECT_EQ(gl::SegmentStore::segmentOneMessage(segment), "Invalid Entry.") << segment.id.toStdString() << segment.name.toStdString();
        EXPECT_THROW(store.save(segment), core::Error);
    }
    // The second code needs three characters, so "01" is refused where "001" passes.
    EXPECT_EQ(gl::SegmentStore::segmentTwoMessage("01", "01"), "Invalid Entry.");
    EXPECT_EQ(gl::SegmentStore::segmentTwoMessage("", "001"), "Invalid Entry.");
    EXPECT_EQ(gl::SegmentStore::segmentTwoMessage("01", "001"), "");
    EXPECT_EQ(value("SELECT COUNT(*) FROM GLSEG1").toInt(), 0);
}

TEST_P(SegmentStoreTest, SegmentTwoKeysJoinTheSegmentOneCode)
{
    gl::SegmentStore store(connection());
    // The code 001 is used under both 01 and 02, giving the separate keys 01-001 and 02-001. The
    // name may be empty, and no segment one row has to exist.
    store.save("01", "001", "");
    store.save("02", "001", "Other");
    const auto first = store.segmentTwo("01-001");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->name, "");
    EXPECT_EQ(store.segmentTwo("02-001")->name, "Other");
    EXPECT_FALSE(store.segmentTwo("03-001"));
}

TEST_P(SegmentStoreTest, OptionalCodesAreKeptByNumber)
{
    insertSetup(3);
    gl::OptionalCodeStore store(connection());
    EXPECT_FALSE(store.name(7));
    store.save(7, "");
    // A code stored with an empty name is still found, unlike the missing code above, which gives
    // no value at all.
    EXPECT_EQ(store.name(7), QString());
    store.save(7, "Region");
    EXPECT_EQ(store.name(7), QString("Region"));
    EXPECT_EQ(value("SELECT DbID FROM GLOPT WHERE OptID = 7").toInt(), 3);
    EXPECT_THROW(store.save(0, "None"), core::Error);
}

KESTRIX_BOTH_BACKENDS(SegmentStoreTest);

}  // namespace
