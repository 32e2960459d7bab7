// The garage and a battle laid out on phones, tablets and windows of many
// shapes, checked from the built executable's --dump-ui file: every visible
// button lies inside the safe area, no two buttons overlap, and the coin
// counter's digits start clear of its coin icon.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Shape {
    const char* name;
    const char* screen;
    const char* safeArea;  // L,B,R,T or null
};

struct Place {
    const char* name;
    const char* args;  // what brings the run there
    bool showsCoins;   // the coin counter is up (the battle's shows once coins drop)
};

// Readable case names in test output.
void PrintTo(const Shape& s, std::ostream* os) { *os << s.name; }
void PrintTo(const Place& p, std::ostream* os) { *os << p.name; }

constexpr Shape kShapes[] = {
    {"Phone9x16", "540x960", nullptr},     {"NotchedPhone", "1080x2340", "0,100,0,140"},
    {"Tablet16x10", "1200x1920", nullptr}, {"Tablet3x4", "1536x2048", nullptr},
    {"Window3x4", "600x800", nullptr},     {"LandscapeWindow", "1280x720", nullptr},
};
constexpr Place kPlaces[] = {{"Garage", "--frames 30", true},
                             {"Battle", "--level 2 --frames 90", false}};

struct Box {
    float x, y, w, h;
    float right() const { return x + w; }
    float top() const { return y + h; }
};

Box BoxOf(const nlohmann::json& r) {
    return {r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>()};
}

bool Overlap(const Box& a, const Box& b) {
    constexpr float e = 0.5f;  // touching edges do not count
    return a.x + e < b.right() && b.x + e < a.right() && a.y + e < b.top() && b.y + e < a.top();
}

bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

class ScreenShapesE2E : public ::testing::TestWithParam<std::tuple<Shape, Place>> {
  protected:
    void SetUp() override {
        const auto& [shape, place] = GetParam();
        dir = fs::temp_directory_path() / ("rearguard-shapes-" + std::to_string(::getpid()) + "-" +
                                           shape.name + "-" + place.name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::string cmd = std::string("\"") + RG_REARGUARD_EXE +
                          "\" --headless --services test --seed 3 " + place.args + " --screen " +
                          shape.screen + " --data-dir \"" + (dir / "data").string() +
                          "\" --dump-ui \"" + (dir / "ui.json").string() + "\"";
        if (shape.safeArea) cmd += std::string(" --safe-area ") + shape.safeArea;
        cmd += " > \"" + (dir / "out.txt").string() + "\" 2>&1";
        const int status = std::system(cmd.c_str());
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;
        std::ifstream in(dir / "ui.json");
        ASSERT_TRUE(in) << "no UI dump";
        ui = nlohmann::json::parse(in);
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(dir);
    }

    fs::path dir;
    nlohmann::json ui;
};

TEST_P(ScreenShapesE2E, ButtonsLieInsideTheSafeAreaApartAndCoinDigitsClearTheIcon) {
    const Box safe = BoxOf(ui["safeArea"]);
    const Box screen{0, 0, ui["screen"][0].get<float>(), ui["screen"][1].get<float>()};
    // The game keeps a portrait shape: a landscape window gets bars.
    EXPECT_LE(screen.w, screen.h * 0.75f + 1);

    std::vector<std::pair<std::string, Box>> buttons;
    const nlohmann::json* number = nullptr;
    const nlohmann::json* icon = nullptr;
    for (const auto& e : ui["elements"]) {
        const std::string path = e["path"];
        if (EndsWith(path, "CoinsCon/Bar/Number") || EndsWith(path, "Coins/Bar/Number"))
            number = &e;
        if (EndsWith(path, "CoinsCon/Bar/Icon") || EndsWith(path, "Coins/Bar/Icon")) icon = &e;
        if (!e["button"].get<bool>() || !e["visible"].get<bool>()) continue;
        const Box b = BoxOf(e["rect"]);
        EXPECT_GE(b.x, safe.x - 0.5f) << path;
        EXPECT_GE(b.y, safe.y - 0.5f) << path;
        EXPECT_LE(b.right(), safe.right() + 0.5f) << path;
        EXPECT_LE(b.top(), safe.top() + 0.5f) << path;
        buttons.emplace_back(path, b);
    }
    EXPECT_GE(buttons.size(), 3u) << "the screen shows its controls";
    for (size_t i = 0; i < buttons.size(); ++i) {
        for (size_t j = i + 1; j < buttons.size(); ++j) {
            EXPECT_FALSE(Overlap(buttons[i].second, buttons[j].second))
                << buttons[i].first << " and " << buttons[j].first;
        }
    }
    if (!std::get<1>(GetParam()).showsCoins) return;
    ASSERT_NE(number, nullptr) << "the coin counter is on screen";
    ASSERT_NE(icon, nullptr);
    // The digits are left-aligned in their rectangle: its left edge is where
    // the first digit starts.
    EXPECT_GE(BoxOf((*number)["rect"]).x, BoxOf((*icon)["rect"]).right() - 0.5f);
}

std::string CaseName(const ::testing::TestParamInfo<std::tuple<Shape, Place>>& info) {
    return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenShapesE2E,
                         ::testing::Combine(::testing::ValuesIn(kShapes),
                                            ::testing::ValuesIn(kPlaces)),
                         CaseName);

}  // namespace
