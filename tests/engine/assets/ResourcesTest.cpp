// Resource paths: lookup across roots, extension ownership, listing, the
// cache and its unloading, and paths that try to leave the content folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/assets/SceneFile.h"
#include "engine/assets/Template.h"
#include "tests/engine/assets/ContentFixture.h"
#include "tests/support/CaseNames.h"

namespace rg::test {
namespace {

class ResourcePaths : public ContentFixture {};

// A content folder with a file inside, a folder beside it holding a secret,
// and a link from inside to that folder. The folder beside is named after
// this test's own content folder, so that runs side by side (each in a
// temporary folder of its own) do not share it.
class EscapeAttempts : public ResourcePaths {
  protected:
    void SetUp() override {
        Write("Data/Inside.blob", "in");
        std::filesystem::create_directories(Outside());
        std::ofstream(Outside() / "Secret.blob") << "secret";
        std::filesystem::create_symlink(Outside(), root() / "Link");
    }
    void TearDown() override { std::filesystem::remove_all(Outside()); }
    std::filesystem::path Outside() const { return root().parent_path() / OutsideName(); }
    std::string OutsideName() const { return root().filename().string() + "-outside"; }
};

struct EscapingPath {
    const char* what;
    const char* path;
    const char* reason;
};
void PrintTo(const EscapingPath& row, std::ostream* os) { *os << row.what; }

class EscapingPathRefused : public EscapeAttempts,
                            public ::testing::WithParamInterface<EscapingPath> {};

TEST_P(EscapingPathRefused, WithItsReason) {
    const EscapingPath& c = GetParam();
    // Rows name the folder beside as "rg-outside".
    std::string path = c.path;
    if (const size_t at = path.find("rg-outside"); at != std::string::npos)
        path.replace(at, std::string("rg-outside").size(), OutsideName());
    std::string error;
    EXPECT_FALSE(Resources::Load<Blob>(path, &error));
    EXPECT_NE(error.find("resource path '" + path + "' refused: " + c.reason), std::string::npos)
        << error;
}

INSTANTIATE_TEST_SUITE_P(
    Paths, EscapingPathRefused,
    ::testing::Values(
        EscapingPath{"parent folder", "../rg-outside/Secret", "'..' leaves the content folder"},
        EscapingPath{"parent folder further in", "Data/../../rg-outside/Secret",
                     "'..' leaves the content folder"},
        EscapingPath{"absolute path", "/etc/passwd", "absolute paths leave the content folder"},
        EscapingPath{"drive letter", "C:/Windows/win", "absolute paths leave the content folder"},
        EscapingPath{"backslash", "Data\\Inside", "use '/' between folders"},
        EscapingPath{"empty path", "", "it is empty"},
        EscapingPath{"dot folder", "./Data/Inside", "empty or '.' folder names"},
        EscapingPath{"empty folder name", "Data//Inside", "empty or '.' folder names"},
        EscapingPath{"link out of the folder", "Link/Secret",
                     "it resolves outside the content folder"}),
    NameByWhat());

TEST_F(EscapeAttempts, ThePathInsideLoadsAndListingsStayInside) {
    EXPECT_TRUE(Resources::Load<Blob>("Data/Inside"));
    EXPECT_TRUE(Resources::LoadAll<Blob>("..").empty());
    EXPECT_TRUE(Resources::LoadAll<Blob>("Link").empty());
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
    Resources::RegisterLoader<Big>(
        ".big.blob", [](const Resources::LoadRequest&) { return std::make_shared<Big>(); });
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
    Write("T.prefab.json",
          R"({"name": "T", "components": [{"type": "Everything", "blob": "Data/ViaTemplate"}]})");
    auto held = Resources::Load<Blob>("Data/Held");
    const Blob* loose = Resources::Load<Blob>("Data/Loose").get();
    auto tmpl = Resources::Load<Template>("T");
    ASSERT_TRUE(tmpl);
    Resources::Add<Blob>("Builtin/Pinned", std::make_shared<Blob>(Blob{"pinned"}));
    EXPECT_EQ(Resources::PathOf(loose), "Data/Loose");
    EXPECT_EQ(Resources::UnloadUnusedAssets(),
              2u);  // the loose blob and the trial-built template's blob
    EXPECT_EQ(Resources::PathOf(loose), "");
    EXPECT_EQ(Resources::PathOf(held.get()), "Data/Held");
    EXPECT_TRUE(Resources::Load<Blob>("Builtin/Pinned"));
    tmpl.reset();
    EXPECT_EQ(Resources::UnloadUnusedAssets(), 1u);  // now the template goes
    held.reset();
    EXPECT_EQ(Resources::UnloadUnusedAssets(), 1u);
    EXPECT_EQ(Resources::cachedCount(), 1u);  // only the pinned one
}

// A template or a scene file, loaded by path, read back as the number its
// one Marker carries.
struct ContentKind {
    const char* what;
    const char* path;
    std::string (*text)(int id);
    int (*load)(std::string* error);        // the id read, or -1
    const Json* (*document)(std::string*);  // the parsed document the asset uses
};
void PrintTo(const ContentKind& row, std::ostream* os) { *os << row.what; }

std::string TemplateText(int id) {
    return R"({"name": "T", "components": [{"type": "Marker", "id": )" + std::to_string(id) + "}]}";
}
std::string SceneText(int id) { return R"({"objects": [)" + TemplateText(id) + "]}"; }

const ContentKind kContentKinds[] = {
    {"Template", "T.prefab.json", TemplateText,
     [](std::string* error) {
         auto t = Resources::Load<Template>("T", error);
         const Marker* m = t ? t->Prototype<Marker>() : nullptr;
         return m ? m->id : -1;
     },
     [](std::string* error) {
         auto t = Resources::Load<Template>("T", error);
         return t ? &t->root() : nullptr;
     }},
    {"Scene", "S.scene.json", SceneText,
     [](std::string* error) {
         auto s = Resources::Load<SceneFile>("S", error);
         return s ? s->objects()[0]["components"][0]["id"].get<int>() : -1;
     },
     [](std::string* error) {
         auto s = Resources::Load<SceneFile>("S", error);
         return s ? &s->objects() : nullptr;
     }},
};

class ReloadAfterUnload : public ResourcePaths,
                          public ::testing::WithParamInterface<ContentKind> {};

TEST_P(ReloadAfterUnload, ReadsTheFileAsItIsNow) {
    const ContentKind& k = GetParam();
    std::string error;
    Write(k.path, k.text(1));
    ASSERT_EQ(k.load(&error), 1) << error;
    const Json* first = k.document(&error);
    EXPECT_GT(Resources::UnloadUnusedAssets(), 0u);

    // The same text: its parse is taken again.
    EXPECT_EQ(k.document(&error), first);
    EXPECT_EQ(k.load(&error), 1);
    Resources::UnloadUnusedAssets();

    // Changed, even to a text of the same length: read anew.
    Write(k.path, k.text(2));
    EXPECT_EQ(k.load(&error), 2) << error;
    Resources::UnloadUnusedAssets();

    // Broken after a good load: refused as any broken file is, then fine once mended.
    Write(k.path, k.text(3).substr(0, 20));
    error.clear();
    EXPECT_EQ(k.load(&error), -1);
    EXPECT_NE(error.find("malformed JSON"), std::string::npos) << error;
    Write(k.path, k.text(3));
    EXPECT_EQ(k.load(&error), 3) << error;
}

INSTANTIATE_TEST_SUITE_P(Kinds, ReloadAfterUnload, ::testing::ValuesIn(kContentKinds),
                         NameByWhat());

}  // namespace
}  // namespace rg::test
