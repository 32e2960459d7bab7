// Resource paths: lookup across roots, extension ownership, listing, the
// cache and its unloading, and paths that try to leave the content folder.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "tests/engine/assets/ContentFixture.h"

namespace rg::test {
namespace {

class ResourcePaths : public ContentFixture {};

TEST_F(ResourcePaths, EscapingPathsAreRefusedWithTheirReason) {
    Write("Data/Inside.blob", "in");
    std::filesystem::create_directories(root() / ".." / "rg-outside");
    {
        std::ofstream(root() / ".." / "rg-outside" / "Secret.blob") << "secret";
    }
    std::filesystem::create_symlink(root() / ".." / "rg-outside", root() / "Link");
    struct Case {
        const char* path;
        const char* reason;
    };
    const Case cases[] = {
        {"../rg-outside/Secret", "'..' leaves the content folder"},
        {"Data/../../rg-outside/Secret", "'..' leaves the content folder"},
        {"/etc/passwd", "absolute paths leave the content folder"},
        {"C:/Windows/win", "absolute paths leave the content folder"},
        {"Data\\Inside", "use '/' between folders"},
        {"", "it is empty"},
        {"./Data/Inside", "empty or '.' folder names"},
        {"Data//Inside", "empty or '.' folder names"},
        {"Link/Secret", "it resolves outside the content folder"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Resources::Load<Blob>(c.path, &error)) << c.path;
        EXPECT_NE(error.find("resource path '" + std::string(c.path) + "' refused: " + c.reason),
                  std::string::npos)
            << c.path << " -> " << error;
    }
    EXPECT_TRUE(Resources::Load<Blob>("Data/Inside"));
    EXPECT_TRUE(Resources::LoadAll<Blob>("..").empty());
    EXPECT_TRUE(Resources::LoadAll<Blob>("Link").empty());
    std::filesystem::remove_all(root() / ".." / "rg-outside");
}

TEST_F(ResourcePaths, EarlierRootsWinAndListingsAreSortedAndUnique) {
    const std::filesystem::path second = root() / "second-root";
    Write("second-root/Sfx/B.blob", "second b");
    Write("second-root/Sfx/C.blob", "second c");
    Write("Sfx/B.blob", "first b");
    Write("Sfx/A/Deep.blob", "deep");
    Write("Sfx/A.prefab.json", R"({"name": "NotABlob"})");
    Resources::SetContentRoots({root(), second});
    EXPECT_EQ(Resources::Load<Blob>("Sfx/B")->text, "first b");
    EXPECT_EQ(Resources::Load<Blob>("Sfx/C")->text, "second c");
    EXPECT_EQ(Resources::List(typeid(Blob), "Sfx"),
              (std::vector<std::string>{"Sfx/A/Deep", "Sfx/B", "Sfx/C"}));
    EXPECT_EQ(Resources::List(typeid(Template), "Sfx"), (std::vector<std::string>{"Sfx/A"}));
}

TEST_F(ResourcePaths, LongerExtensionsOwnTheirFiles) {
    // "X.prefab.json" must not be offered as a ".json"-typed asset "X.prefab",
    // nor "Y.big.blob" as the blob "Y.big" when ".big.blob" has a loader of its own.
    struct Big {
        int n = 1;
    };
    Resources::RegisterLoader<Big>(".big.blob", [](const Resources::LoadRequest&) {
        return std::make_shared<Big>();
    });
    Write("M/Y.big.blob", "x");
    Write("M/Z.blob", "z");
    EXPECT_EQ(Resources::List(typeid(Blob), "M"), (std::vector<std::string>{"M/Z"}));
    EXPECT_EQ(Resources::List(typeid(Big), "M"), (std::vector<std::string>{"M/Y"}));
    std::string error;
    EXPECT_FALSE(Resources::Load<Blob>("M/Y.big", &error));
    EXPECT_TRUE(Resources::Load<Big>("M/Y"));
}

TEST_F(ResourcePaths, UnloadDropsOnlyWhatNothingHolds) {
    Write("Data/Held.blob", "held");
    Write("Data/Loose.blob", "loose");
    Write("Data/ViaTemplate.blob", "t");
    Write("T.prefab.json", R"({"name": "T", "components": [{"type": "Everything", "blob": "Data/ViaTemplate"}]})");
    auto held = Resources::Load<Blob>("Data/Held");
    const Blob* loose = Resources::Load<Blob>("Data/Loose").get();
    auto tmpl = Resources::Load<Template>("T");
    ASSERT_TRUE(tmpl);
    Resources::Add<Blob>("Builtin/Pinned", std::make_shared<Blob>(Blob{"pinned"}));
    EXPECT_EQ(Resources::PathOf(loose), "Data/Loose");
    EXPECT_EQ(Resources::UnloadUnusedAssets(), 2u);  // the loose blob and the trial-built template's blob
    EXPECT_EQ(Resources::PathOf(loose), "");
    EXPECT_EQ(Resources::PathOf(held.get()), "Data/Held");
    EXPECT_TRUE(Resources::Load<Blob>("Builtin/Pinned"));
    tmpl.reset();
    EXPECT_EQ(Resources::UnloadUnusedAssets(), 1u);  // now the template goes
    held.reset();
    EXPECT_EQ(Resources::UnloadUnusedAssets(), 1u);
    EXPECT_EQ(Resources::cachedCount(), 1u);  // only the pinned one
}

}  // namespace
}  // namespace rg::test
