#include "core/text_hash.h"

#include <QString>

#include <gtest/gtest.h>

namespace {

// The published FNV-1a vectors: a key kept between runs (a lock key that
// every workstation computes) must not change with the code.
TEST(TextHash, GivesThePublishedFnv1aValues)
{
    const struct {
        const char* text;
        std::uint64_t expected;
    } cases[] = {
        {"", 0xcbf29ce484222325ull},
        {"a", 0xaf63dc4c8601ec8cull},
        {"foobar", 0x85944171f73967e8ull},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(core::fnv1a(QByteArrayView(c.text)), c.expected) << c.text;
        // ASCII as UTF-16 units: one step a character, as over its bytes.
        EXPECT_EQ(core::fnv1a(QStringView(QString::fromLatin1(c.text))), c.expected) << c.text;
    }
    EXPECT_NE(core::fnv1a(QStringView(u"\u00e9")), core::fnv1a(QStringView(u"\u00c9")));
}

}  // namespace
