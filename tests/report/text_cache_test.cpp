#include "report/engine/text_cache.h"

#include <gtest/gtest.h>

namespace report {
namespace {

QString textOf(const Value& value)
{
    return value.toText();
}

TEST(TextCache, RecurringTextsAreSharedAndRareOnesStopBeingLookedUp)
{
    TextCache books;
    Value first;
    ASSERT_TRUE(books.take("JV", first));
    for (int i = 0; i < 5000; ++i) {
        Value slot;
        const QByteArray book = i % 3 ? "JV" : "CP";
        ASSERT_TRUE(books.take(QUtf8StringView(book), slot));
        ASSERT_EQ(textOf(slot), QString::fromUtf8(book));
        if (i % 3)
            ASSERT_TRUE(textOf(slot).isSharedWith(textOf(first)));
    }

    TextCache narrations;
    int served = 0;
    for (int i = 0; i < 5000; ++i) {
        Value slot;
        const QByteArray line = "Line " + QByteArray::number(i) + " \xc3\xa9";
        if (!narrations.take(QUtf8StringView(line), slot))
            break;
        ASSERT_EQ(textOf(slot), QString::fromUtf8(line));
        ++served;
    }
    EXPECT_EQ(served, 2048);
}

}  // namespace
}  // namespace report
