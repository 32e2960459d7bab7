// The content check over a small tree, the scenes list and the project's
// layer names.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/assets/ContentCheck.h"
#include "engine/assets/ProjectSettings.h"
#include "engine/assets/SceneList.h"
#include "engine/core/Layers.h"
#include "tests/engine/assets/ContentFixture.h"
#include "tests/support/CaseNames.h"

namespace rg::test {
namespace {

// Builds small content folders from JSON text and holds the content check and the engine's set-up
// to the same files. ContentCheck reads the tree and reports faults without leaving objects
// behind, while SetUpContent applies the layer names and the scene list to engine_, after which
// scenes load by index. The tests start from one good tree and then write over single files, so a
// fault can only come from the file just replaced. Layer names are reached through static calls,
// so tests that look one up reset them first.
class ContentTree : public ContentFixture {
  protected:
    // Call this before writing a broken file, since it writes over the same paths. The tree
    // crosses files on purpose: Battle places the Enemy/Car template as Car1, gives it another
    // layer, and refers to Wheel, which exists only in the template.
    void WriteGoodTree() {
        Write("project.json", R"({"layers": {"8": "EnemyCar", "9": "Ground"}})");
        Write("scenes.json", R"({"scenes": [
          {"index": 0, "name": "main", "file": "Scenes/Main"},
          {"index": 1, "name": "battle", "file": "Scenes/Battle"}]})");
        Write("Scenes/Main.scene.json", R"({"objects": [{"name": "Cam"}]})");
        Write("Scenes/Battle.scene.json", R"({"objects": [
          {"template": "Enemy/Car", "name": "Car1", "layer": "Ground"},
          {"name": "Spawner", "components": [{"type": "Marker", "buddy": "Car1/Wheel"}]}]})");
        Write("Enemy/Car.prefab.json",
              R"({"name": "Car", "layer": "EnemyCar", "children": [{"name": "Wheel"}]})");
    }
    // Matches part of a message in whatever order the errors come, so callers must check the
    // number of errors themselves.
    static bool AnyContains(const std::vector<std::string>& errors, const std::string& text) {
        return std::any_of(errors.begin(), errors.end(),
                           [&](const std::string& e) { return e.find(text) != std::string::npos; });
    }
};

TEST_F(ContentTree, AGoodTreePassesAndItsScenesLoadThroughTheSceneManager) {
    WriteGoodTree();
    Layers::Reset();
    EXPECT_TRUE(ContentCheck::Collect().empty());
    EXPECT_EQ(ContentCheck::Run(""), 0);
    // Checked before any scene is loaded, so an object counted here could only come from the
    // check.
    EXPECT_EQ(ObjectCount(), 0u);

    std::string error;
    ASSERT_TRUE(SetUpContent(engine_, "", &error)) << error;
    EXPECT_EQ(Layers::NameToLayer("Ground"), 9);
    // The index is the one given in scenes.json, where 1 stands for battle.
    ASSERT_TRUE(engine_.scenes().LoadSceneNow(1));
    EXPECT_EQ(engine_.scenes().activeSceneName(), "battle");
    GameObject* car = engine_.FindObjectByName("Car1");
    ASSERT_NE(car, nullptr);
    // The template says EnemyCar (8) and the scene's node says Ground (9): the node placing the
    // template wins.
    EXPECT_EQ(car->layer(), 9);
    // The reference was written with the scene's name for the car, yet it must land on the child
    // that the template brought.
    EXPECT_EQ(engine_.FindObjectByName("Spawner")->GetComponent<Marker>()->buddy.get(),
              &car->transform().Find("Wheel")->gameObject());
}

TEST_F(ContentTree, EveryBrokenFileIsReportedOnce) {
    WriteGoodTree();
    // Battle drops out of the list here but stays on disk; it is still good and must add no error.
    Write("scenes.json", R"({"scenes": [
      {"index": 0, "name": "main", "file": "Scenes/Main"},
      {"index": 1, "name": "gone", "file": "Scenes/Gone"}]})");
    Write("Enemy/Plane.prefab.json", R"({"name": "Plane", "components": [{"type": "Jet"}]})");
    // A listed scene with a fault of its shape, an unlisted one with a bad value.
    Write("Scenes/Main.scene.json",
          R"({"objects": [{"name": "Cam", "components": [{"type": "Lens"}]}]})");
    Write("Scenes/Extra.scene.json",
          R"({"objects": [{"name": "Cam", "components": [{"type": "Marker", "id": 1.5}]}]})");
    // No other file mentions this one or Enemy/Plane, so they are found only if the check goes
    // through the folder itself.
    Write("Deep/Bad.prefab.json", R"({"name": )");
    const std::vector<std::string> errors = ContentCheck::Collect();
    // Main is both listed in scenes.json and present in the folder; five errors for five faults
    // shows it is not reported once for each.
    EXPECT_EQ(errors.size(), 5u);
    EXPECT_TRUE(AnyContains(errors, "scenes.json: scene 'gone': no resource 'Scenes/Gone'"));
    EXPECT_TRUE(AnyContains(
        errors, "Enemy/Plane.prefab.json: object 'Plane', field 'Jet': unknown component 'Jet'"));
    EXPECT_TRUE(AnyContains(
        errors, "Scenes/Main.scene.json: object 'Cam', field 'Lens': unknown component 'Lens'"));
    EXPECT_TRUE(AnyContains(
        errors, "Scenes/Extra.scene.json: object 'Cam', field 'Marker.id': expected an integer"));
    EXPECT_TRUE(AnyContains(errors, "Deep/Bad.prefab.json: malformed JSON"));
    // The result is 1 for five errors, not their number.
    EXPECT_EQ(ContentCheck::Run(""), 1);
    EXPECT_EQ(ObjectCount(), 0u);
    EXPECT_EQ(Marker::totalCreated, 0);
}

// A settings file broken one way in an otherwise good tree: refused whole,
// with its reason, and nothing of it applied.
struct BrokenSettings {
    const char* what;
    const char* file;
    const char* text;
    // Looked for as a part of the error, so a row may give just the beginning, as the one with the
    // string index does.
    const char* message;
};
void PrintTo(const BrokenSettings& row, std::ostream* os) { *os << row.what; }

// The fixture is already a gtest Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class BrokenSettingsFile : public ContentTree,
                           public ::testing::WithParamInterface<BrokenSettings> {};

TEST_P(BrokenSettingsFile, IsRefusedWhole) {
    const BrokenSettings& c = GetParam();
    WriteGoodTree();
    Write(c.file, c.text);
    Layers::Reset();
    std::string error;
    EXPECT_FALSE(SetUpContent(engine_, "", &error));
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
    // This tells most in the row that uses a name twice: 8 as A is fine by itself, and -1 shows it
    // was not kept when 9 as A was refused.
    EXPECT_EQ(Layers::NameToLayer("A"), -1);  // nothing applied from a refused file
}

INSTANTIATE_TEST_SUITE_P(
    Settings, BrokenSettingsFile,
    ::testing::Values(
        BrokenSettings{
            "scene index listed twice", "scenes.json",
            R"({"scenes": [{"index": 0, "name": "a", "file": "A"}, {"index": 0, "name": "b", "file": "B"}]})",
            "scenes.json: field 'scenes[1]': index 0 is listed twice"},
        BrokenSettings{"scene index as a string", "scenes.json",
                       R"({"scenes": [{"index": "0", "name": "a", "file": "A"}]})",
                       "scenes.json: field 'scenes[0]': expected {\"index\": int"},
        BrokenSettings{"no scene list", "scenes.json", R"({"list": []})",
                       "scenes.json: expected {\"scenes\": [...]}"},
        BrokenSettings{"layer number past 31", "project.json", R"({"layers": {"40": "Far"}})",
                       "project.json: field 'layers.40': layer numbers are 0..31"},
        BrokenSettings{"layer name used twice", "project.json",
                       R"({"layers": {"8": "A", "9": "A"}})",
                       "project.json: field 'layers.9': name used twice"},
        BrokenSettings{"unknown project key", "project.json", R"({"tags": []})",
                       "project.json: field 'tags': unknown key"},
        BrokenSettings{"malformed scene list", "scenes.json", R"({"scenes": [)",
                       "scenes.json: malformed JSON"},
        BrokenSettings{"malformed project settings", "project.json", R"({"layers": {"8": })",
                       "project.json: malformed JSON"}),
    NameByWhat());

}  // namespace
}  // namespace rg::test
