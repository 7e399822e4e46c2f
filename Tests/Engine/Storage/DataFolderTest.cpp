/*
 * Pins how the data folder is chosen from two environment values passed in as arguments, so the
 * tests never change the real environment. A usable XDG value gets the application folder
 * appended; otherwise the path is built under HOME, and with neither usable the call throws. An
 * explicit override is returned as given.
 */
#include "Engine/Storage/DataFolder.h"

#include "Engine/Storage/StorageErrors.h"

#include <gtest/gtest.h>

#include <ostream>

namespace engine {
namespace {

struct DataFolderCase {
    const char* xdgDataHome;
    const char* home;
    const char* expected;
};

// GoogleTest finds this by argument-dependent lookup to describe a case. Streaming a null char
// pointer is undefined, so the unset XDG value is replaced by text; each case here has a HOME.
void PrintTo(const DataFolderCase& c, std::ostream* os) {
    *os << "XDG_DATA_HOME=" << (c.xdgDataHome != nullptr ? c.xdgDataHome : "(unset)") << " HOME=" << c.home;
}

class DataFolderFromEnvironmentTest : public ::testing::TestWithParam<DataFolderCase> {};

TEST_P(DataFolderFromEnvironmentTest, FollowsTheUserDataConvention) {
    const DataFolderCase& c = GetParam();
    EXPECT_EQ(DataFolderFromEnvironment(c.xdgDataHome, c.home), std::filesystem::path(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, DataFolderFromEnvironmentTest,
                         ::testing::Values(DataFolderCase{"/data/xdg", "/home/u", "/data/xdg/ostrel"},
                                           DataFolderCase{nullptr, "/home/u", "/home/u/.local/share/ostrel"},
                                           DataFolderCase{"", "/home/u", "/home/u/.local/share/ostrel"},
                                           // A relative XDG_DATA_HOME is not valid and is ignored.
                                           DataFolderCase{"relative/xdg", "/home/u",
                                                          "/home/u/.local/share/ostrel"}));

TEST(DataFolder, WithoutAnyUsableVariableItFailsClearly) {
    EXPECT_THROW(DataFolderFromEnvironment(nullptr, nullptr), StorageError);
    EXPECT_THROW(DataFolderFromEnvironment("", "relative"), StorageError);
}

TEST(DataFolder, TheOverrideWins) {
    EXPECT_EQ(ResolveDataFolder(std::filesystem::path("/tmp/given")), std::filesystem::path("/tmp/given"));
}

} // namespace
} // namespace engine
