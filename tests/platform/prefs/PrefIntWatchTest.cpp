#include "platform/prefs/PrefIntWatch.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

namespace {

// A watched key answers from memory until the store changes, and then reads the new value.
TEST(PrefIntWatch, ReadsAgainOnlyAfterTheStoreChanged) {
    ns::Log log;
    ns::PrefStore store(log);
    store.setInt("SelTrain", 3);
    ns::PrefIntWatch watch("SelTrain");
    EXPECT_EQ(watch.get(store), 3);
    const std::uint64_t seen = store.revision();
    EXPECT_EQ(watch.get(store), 3);
    EXPECT_EQ(store.revision(), seen); // reads do not count as changes
    store.setInt("SelTrain", 5);
    EXPECT_GT(store.revision(), seen);
    EXPECT_EQ(watch.get(store), 5);
    store.setString("Other", "x"); // any write: the watched key is read again and is unchanged
    EXPECT_EQ(watch.get(store), 5);
    store.setString("SelTrain", "text"); // now a text: an integer read gives 0
    EXPECT_EQ(watch.get(store), 0);
}

} // namespace
