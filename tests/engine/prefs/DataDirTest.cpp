/*
 * Checks which data folder is chosen by setting XDG_DATA_HOME and HOME for the length of one test
 * and comparing the resulting path as text. Environment variables belong to the whole process, so
 * ScopedEnv puts the old state back when a test ends.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

#include "engine/prefs/DataDir.h"
#include "tests/support/CaseNames.h"

namespace rg {
namespace {

// Sets or clears an environment variable for one scope.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied into a string before the change, since setenv may invalidate the
        // pointer getenv returned. An unset variable leaves old_ without a value, which differs
        // from one set to "".
        if (const char* old = getenv(name)) old_ = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

  private:
    // Only the pointer is kept, so the name must outlive the object; the string literals used here
    // do.
    const char* name_;
    std::optional<std::string> old_;
};

// Where the data folder lies for each state of XDG_DATA_HOME and HOME
// (nullptr: not set).
struct DataEnv {
    const char* what;
    const char* xdg;
    const char* home;
    const char* expected;
};
void PrintTo(const DataEnv& row, std::ostream* os) { *os << row.what; }

class DataDirFrom : public ::testing::TestWithParam<DataEnv> {};

TEST_P(DataDirFrom, FollowsXdgThenHomeThenTheWorkingFolder) {
    const DataEnv& c = GetParam();
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(DefaultDataDir().string(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Environment, DataDirFrom,
    ::testing::Values(
        DataEnv{"xdg folder", "/xdg/data", "/home/ann", "/xdg/data/rearguard"},
        DataEnv{"relative xdg ignored", "relative/ignored", "/home/ann",
                "/home/ann/.local/share/rearguard"},
        DataEnv{"empty xdg ignored", "", "/home/ann", "/home/ann/.local/share/rearguard"},
        DataEnv{"home without xdg", nullptr, "/home/ann", "/home/ann/.local/share/rearguard"},
        DataEnv{"neither set", nullptr, nullptr, "rearguard-data"}),
    rg::test::NameByWhat());

TEST(DataDir, AnExplicitFolderWins) {
    ScopedEnv home("HOME", "/home/ann");
    EXPECT_EQ(ResolveDataDir("/tmp/run1").string(), "/tmp/run1");
    // An empty argument counts as no folder given, so the default lookup decides.
    EXPECT_EQ(ResolveDataDir("").string(), "/home/ann/.local/share/rearguard");
}

}  // namespace
}  // namespace rg
