#include <QByteArray>
#include <QtGlobal>

#include <gtest/gtest.h>

namespace {

// Password hashes and profile keys at the library's minimum cost in these
// tests; the production cost is checked where it matters.
class FastHashing : public testing::Environment {
public:
    void SetUp() override { qputenv("KESTRIX_FAST_PASSWORD_HASH", QByteArrayLiteral("1")); }
};

[[maybe_unused]] testing::Environment* const fastHashing = testing::AddGlobalTestEnvironment(new FastHashing);

}  // namespace
