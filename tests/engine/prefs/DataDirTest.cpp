#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

#include "engine/prefs/DataDir.h"

namespace rg {
namespace {

// Sets or clears an environment variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = getenv(name)) old_ = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DataDir, FollowsXdgThenHomeThenTheWorkingFolder) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    };
    const Case cases[] = {
        {"/xdg/data", "/home/ann", "/xdg/data/rearguard"},
        {"relative/ignored", "/home/ann", "/home/ann/.local/share/rearguard"},
        {"", "/home/ann", "/home/ann/.local/share/rearguard"},
        {nullptr, "/home/ann", "/home/ann/.local/share/rearguard"},
        {nullptr, nullptr, "rearguard-data"},
    };
    for (const Case& c : cases) {
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(DefaultDataDir().string(), c.expected) << (c.xdg ? c.xdg : "(no xdg)");
    }
}

TEST(DataDir, AnExplicitFolderWins) {
    ScopedEnv home("HOME", "/home/ann");
    EXPECT_EQ(ResolveDataDir("/tmp/run1").string(), "/tmp/run1");
    EXPECT_EQ(ResolveDataDir("").string(), "/home/ann/.local/share/rearguard");
}

}  // namespace
}  // namespace rg
