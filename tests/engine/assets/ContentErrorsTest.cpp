// Broken template and scene files: each fails with one message naming the
// file, the object path and the field, and nothing of it stays behind.
#include <gtest/gtest.h>

#include "engine/assets/ContentSchema.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/SceneFile.h"
#include "engine/assets/SceneLoader.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "tests/engine/assets/ContentFixture.h"
#include "tests/support/CaseNames.h"

namespace rg::test {
namespace {

// Gives broken templates, scenes and copies to the loading code and compares the error text it
// hands back. Rows of the table go through one file, Bad.prefab.json, and Resources::Load; the
// tests after it cover scene files, the two nesting limits, copying live objects and a build that
// fails inside an open batch. ObjectCount and Marker::totalCreated show whether anything was left
// over. Loaded resources are cached by path, so a test that writes a file again under the same
// name must clear the cache before loading it.
struct BrokenFile {
    const char* what;
    const char* text;
    const char* message;  // expected in the error, verbatim
};
void PrintTo(const BrokenFile& row, std::ostream* os) { *os << row.what; }

// Object paths start at the root's name, and indexes count from 0, so ints[1] is the second
// element. The malformed text is 29 characters long, which puts its parse error at column 30, just
// past the end. The last row depends on the test's file name: the template refers to Bad, which is
// the file it is written in.
const BrokenFile kBrokenTemplates[] = {
    {"malformed JSON", R"({"name": "A", "components": [)",
     "Bad.prefab.json: malformed JSON: parse error at line 1, column 30"},
    {"not an object node", R"([1, 2])", "Bad.prefab.json: a template file holds one object node"},
    {"unknown component",
     R"({"name": "A", "children": [{"name": "B", "components": [{"type": "Rocket"}]}]})",
     "Bad.prefab.json: object 'A/B', field 'Rocket': unknown component 'Rocket'"},
    {"component without type", R"({"name": "A", "components": [{"id": 1}]})",
     "Bad.prefab.json: object 'A', field 'components[0]': a component is an object with a \"type\" "
     "name"},
    {"unknown field", R"({"name": "A", "components": [{"type": "Marker", "idd": 1}]})",
     "Bad.prefab.json: object 'A', field 'Marker.idd': unknown field of Marker"},
    {"unknown nested field",
     R"({"name": "A", "components": [{"type": "Everything", "outer": {"inner": {"lvl": 1}}}]})",
     "Bad.prefab.json: object 'A', field 'Everything.outer.inner.lvl': unknown field of Inner"},
    {"wrong value type", R"({"name": "A", "components": [{"type": "Marker", "id": "one"}]})",
     "Bad.prefab.json: object 'A', field 'Marker.id': expected a number, got a string"},
    {"wrong element type",
     R"({"name": "A", "components": [{"type": "Everything", "ints": [1, true]}]})",
     "Bad.prefab.json: object 'A', field 'Everything.ints[1]': expected a number, got a boolean"},
    {"dangling reference",
     R"({"name": "A", "children": [{"name": "B", "components": [{"type": "Marker", "buddy": "A/C"}]}]})",
     "Bad.prefab.json: object 'A/B', field 'Marker.buddy': dangling reference: no object 'A/C' in "
     "this file"},
    {"reference to a missing component",
     R"({"name": "A", "children": [{"name": "B"}], "components": [{"type": "Everything", "marker": "A/B"}]})",
     "Bad.prefab.json: object 'A', field 'Everything.marker': object 'B' has no component of the "
     "referenced type"},
    {"ambiguous reference",
     R"({"name": "A", "children": [{"name": "B"}, {"name": "B"}], "components": [{"type": "Marker", "buddy": "A/B"}]})",
     "Bad.prefab.json: object 'A', field 'Marker.buddy': ambiguous reference: more than one object "
     "is 'A/B'"},
    {"unknown layer", R"({"name": "A", "layer": "Clouds"})",
     "Bad.prefab.json: object 'A', field 'layer': unknown layer 'Clouds'"},
    {"unknown object key", R"({"name": "A", "children": [{"name": "B", "colour": 1}]})",
     "Bad.prefab.json: object 'A/B', field 'colour': unknown object key"},
    {"bad transform", R"({"name": "A", "transform": {"position": [1, 2]}})",
     "Bad.prefab.json: object 'A', field 'transform.position': expected an array of 3 numbers"},
    {"missing asset",
     R"({"name": "A", "components": [{"type": "Everything", "blob": "Data/None"}]})",
     "Bad.prefab.json: object 'A', field 'Everything.blob': no resource 'Data/None'"},
    {"asset path escaping",
     R"({"name": "A", "components": [{"type": "Everything", "blob": "../secret"}]})",
     "field 'Everything.blob': resource path '../secret' refused"},
    {"missing nested template", R"({"name": "A", "children": [{"template": "Test/None"}]})",
     "Bad.prefab.json: object 'A', field 'template': cannot load template 'Test/None': no resource "
     "'Test/None'"},
    {"template nesting itself", R"({"name": "A", "children": [{"template": "Bad"}]})",
     "template nests itself (Bad -> Bad)"},
};

class ContentErrors : public ContentFixture {};

// Each row runs as a test of its own, so one failing row does not hide the others.
class BrokenTemplate : public ContentFixture, public ::testing::WithParamInterface<BrokenFile> {};

TEST_P(BrokenTemplate, FailsWithOneMessageAndLeavesNothing) {
    const BrokenFile& b = GetParam();
    Resources::ClearCache();  // every row writes the same file name
    Write("Bad.prefab.json", b.text);
    std::string error;
    EXPECT_FALSE(Resources::Load<Template>("Bad", &error));
    EXPECT_NE(error.find(b.message), std::string::npos) << "got: " << error;
    // The search above would also succeed in a longer text; this makes sure no second line follows
    // the message.
    EXPECT_EQ(error.find('\n'), std::string::npos) << "one line: " << error;
    EXPECT_EQ(ObjectCount(), 0u);
    EXPECT_EQ(Marker::totalCreated, 0);
}

// gtest needs the names within a suite to be unique, so a new row needs its own description.
INSTANTIATE_TEST_SUITE_P(Templates, BrokenTemplate, ::testing::ValuesIn(kBrokenTemplates),
                         NameByWhat());

TEST_F(ContentErrors, ABrokenSceneBuildsNothingAndNamesItsFile) {
    // The valid object comes first, so a loader that built objects as it read them would already
    // have made one when it met the bad reference.
    Write("Scenes/Broken.scene.json", R"({"objects": [
      {"name": "Good", "components": [{"type": "Marker", "id": 1}]},
      {"name": "Bad", "components": [{"type": "Marker", "buddy": "Nowhere"}]}
    ]})");
    std::string error;
    EXPECT_FALSE(SceneLoader::Load("Scenes/Broken", &error));
    EXPECT_EQ(
        error,
        "Scenes/Broken.scene.json: object 'Bad', field 'Marker.buddy': dangling reference: no "
        "object 'Nowhere' in this file");
    EXPECT_EQ(ObjectCount(), 0u);  // the good object went with it
    EXPECT_EQ(Marker::totalCreated, 0);

    Write("Scenes/Shape.scene.json", R"({"objects": {}})");
    // The same string is passed again and compared whole, so the earlier message has to be
    // replaced, not added to. No object is named, because the fault lies in the list itself.
    EXPECT_FALSE(SceneLoader::Load("Scenes/Shape", &error));
    EXPECT_EQ(error, "Scenes/Shape.scene.json: field 'objects': expected an array of objects");
}

// A chain of `depth` objects, each the only child of the one before.
std::string NestedObjects(int depth, const std::string& leaf = "") {
    std::string text;
    // Each object opens two JSON levels, its own brace and the bracket of its children. A depth of
    // 2 with no leaf gives N holding N with an empty children array, four levels in all.
    for (int i = 0; i < depth; ++i) text += "{\"name\": \"N\", \"children\": [";
    text += leaf;
    for (int i = 0; i < depth; ++i) text += "]}";
    return text;
}

TEST_F(ContentErrors, NestingPastTheLimitIsRefusedNamingTheLimit) {
    const std::string limit =
        "nests deeper than " + std::to_string(ContentSchema::kMaxNesting) + " levels";
    // Deep brackets inside one field value test the limit apart from the depth of objects. Code
    // that recursed this far without a limit could run out of stack instead of returning an error.
    const std::string deepArray = std::string(50000, '[') + std::string(50000, ']');
    struct Case {
        const char* what;
        std::string text;
    };
    for (const Case& c : {
             Case{"objects 50,000 deep", NestedObjects(50000)},
             Case{"a field value 50,000 deep",
                  R"({"name": "A", "components": [{"type": "Everything", "ints": )" + deepArray +
                      "}]}"},
             Case{"one level past the limit", NestedObjects(ContentSchema::kMaxNesting / 2 + 1)},
         }) {
        SCOPED_TRACE(c.what);
        // Both the template and the scene are written again under the same names in each case.
        Resources::ClearCache();
        Write("Deep.prefab.json", c.text);
        std::string error;
        EXPECT_FALSE(Resources::Load<Template>("Deep", &error));
        EXPECT_NE(error.find("Deep.prefab.json: " + limit), std::string::npos) << error;
        // The wrapping object and its array add two levels, so text that is too deep for a
        // template is too deep here as well.
        Write("Scenes/Deep.scene.json", "{\"objects\": [" + c.text + "]}");
        EXPECT_FALSE(SceneLoader::Load("Scenes/Deep", &error));
        EXPECT_NE(error.find("Scenes/Deep.scene.json: " + limit), std::string::npos) << error;
        EXPECT_EQ(ObjectCount(), 0u);
    }
    // Just inside the limit the file loads and instantiates.
    Resources::ClearCache();
    // Objects and arrays both count as levels. Were the limit 100, 50 objects would make 100
    // levels and load, while the 51 of the last case above would make 102 and be refused.
    Write("Deep.prefab.json", NestedObjects(ContentSchema::kMaxNesting / 2));
    auto t = Resources::Load<Template>("Deep");
    ASSERT_NE(t, nullptr);
    // Building the tree goes down the same depth again, so the limit has to suit this step and not
    // just the reading.
    GameObject* g = Instantiate(*t);
    ASSERT_NE(g, nullptr);
    engine_.DestroyImmediate(g);
}

TEST_F(ContentErrors, TemplatesNestingTooManyFilesDeepAreRefused) {
    // T0 nests T1 nests ... T<n>: at the limit it loads, one file more does not.
    const int limit = ContentSchema::kMaxTemplateNesting;
    // This writes limit + 1 files. With a limit of 3, T0 to T3 is a chain of four and is refused,
    // while T1 to T3 is three and loads. The last file nests nothing, so the chain cannot fail
    // over a missing template instead.
    for (int i = 0; i <= limit; ++i) {
        std::string file = "T", next = R"({"name": "T", "children": [{"template": "T)";
        file += std::to_string(i) + ".prefab.json";
        // Finishes the text begun above: for T0 it adds 1 and the closing marks, so the child's
        // template is T1.
        next += std::to_string(i + 1) + "\"}]}";
        Write(file, i == limit ? R"({"name": "Last"})" : next);
    }
    std::string error;
    EXPECT_FALSE(Resources::Load<Template>("T0", &error));
    EXPECT_NE(error.find("templates nest deeper than " + std::to_string(limit) +
                         " files (T0 -> ... -> T" + std::to_string(limit) + ")"),
              std::string::npos)
        << error;
    // T1 must be judged by its own load, whatever the failed load of T0 left in the cache.
    Resources::ClearCache();
    EXPECT_NE(Resources::Load<Template>("T1", &error), nullptr) << error;
    EXPECT_EQ(ObjectCount(), 0u);
}

TEST_F(ContentErrors, ACopyOfAnUnregisteredComponentFailsCleanly) {
    // Declared inside the test and never registered, so the copy has no entry for it.
    class Unlisted : public Component {};
    GameObject* src = CreateObject("Src");
    GameObject* kid = CreateObject("Kid", &src->transform());
    // The Marker goes on before the component that cannot be copied, so a copy made piece by piece
    // would have something to leave behind.
    kid->AddComponent<Marker>();
    kid->AddComponent<Unlisted>();
    const size_t before = ObjectCount();
    // The source's own Marker may have been counted already; starting from 0 leaves only the
    // copy's to be seen.
    Marker::totalCreated = 0;
    std::string error;
    EXPECT_EQ(Instantiate(*src, nullptr, &error), nullptr);
    EXPECT_NE(error.find("cannot copy object 'Src/Kid': component 'Unlisted' is not registered"),
              std::string::npos)
        << error;
    // Src and Kid are still there; just the copy must be gone.
    EXPECT_EQ(ObjectCount(), before);
    EXPECT_EQ(Marker::totalCreated, 0);
}

TEST_F(ContentErrors, FailedInstantiateInsideAnOpenBatchLeavesTheBatchOpen) {
    // A scene load holds a batch open; a failing build inside it must free its
    // own objects without closing the outer batch early.
    auto good = Template::FromText(R"({"name": "G", "components": [{"type": "Marker"}]})",
                                   "G.prefab.json", "G");
    // The blob has to exist while the template is read, since a missing asset is refused at that
    // point, as the table shows. Taking it away afterwards moves the failure into Instantiate.
    Write("Data/Gone.blob", "x");
    auto doomed = Template::FromText(
        R"({"name": "D", "components": [{"type": "Marker"}, {"type": "Everything", "blob": "Data/Gone"}]})",
        "D.prefab.json", "D");
    std::filesystem::remove(root() / "Data/Gone.blob");
    // A cached blob could still satisfy the build after its file is gone.
    Resources::ClearCache();
    engine_.BeginCreationBatch();
    std::string error;
    EXPECT_EQ(Instantiate(*doomed, nullptr, &error), nullptr);
    EXPECT_NE(
        error.find("D.prefab.json: object 'D', field 'Everything.blob': no resource 'Data/Gone'"),
        std::string::npos)
        << error;
    // Built after the failure but in the same batch: had the failure closed that batch, this
    // Marker would be counted at once and the next check would see 1.
    GameObject* g = Instantiate(*good);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(Marker::totalCreated, 0);  // still waiting for the outer batch
    engine_.EndCreationBatch();
    // D also lists a Marker, ahead of the component that fails; had it survived, the count would
    // be 2.
    EXPECT_EQ(Marker::totalCreated, 1);  // only the good tree's Marker
    EXPECT_EQ(ObjectCount(), 1u);
}

}  // namespace
}  // namespace rg::test
