/*
 * Checks the clip and controller parsers on JSON held in memory, both for the values they read and
 * for the messages they give on bad input. No files are involved: controllers get their clips from
 * a resolver function that Library builds from a map. The two tables of malformed input go through
 * ClipError and ControllerError, which turn an exception into text to search. One test also lets
 * an Animator run a parsed controller, to show that the values work together.
 */
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/render/anim/AnimationJson.h"
#include "engine/render/anim/Animator.h"
#include "tests/engine/render/anim/AnimTestUtil.h"

namespace rg::test {

namespace {

using Json = nlohmann::json;

// Returns the parser's message, or a fixed text when the input is accepted. That text contains
// none of the expected fragments, so wrongly accepted input fails the table test. A JSON syntax
// error is not a std::runtime_error, so a typing slip in a row escapes from here and does not pass
// for a parser message.
std::string ClipError(const char* text) {
    try {
        ParseAnimationClip(Json::parse(text), "X");
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "(no error)";
}

ClipResolver Library(std::map<std::string, std::shared_ptr<AnimationClip>> clips) {
    // The map is captured by value, because the resolver is used after the argument is gone.
    return [clips](std::string_view path) -> std::shared_ptr<AnimationClip> {
        // A plain std::map with string keys cannot be searched with a string_view, hence the copy.
        auto it = clips.find(std::string(path));
        // A null result is how the parser learns that a path has no clip, which it reports as an
        // error on the state.
        return it == clips.end() ? nullptr : it->second;
    };
}

std::string ControllerError(const char* text) {
    try {
        // Gun/Shot is the only clip these controllers can refer to.
        ParseAnimatorController(Json::parse(text), Library({{"Gun/Shot", SlideX("Shot", 1, 1)}}));
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "(no error)";
}

}  // namespace

TEST(AnimationClipFile, ReadsCurvesKeysVectorsAndEvents) {
    // The first curve's keys are out of order on purpose and mix the array and object forms; its
    // events and those of the clip are listed late before early.
    const auto clip = ParseAnimationClip(Json::parse(R"({
        "wrapMode": "PingPong",
        "curves": [
          { "path": "Icon", "property": "localScale.x", "interpolation": "Constant",
            "keys": [[0.5, 2], [0, 1, "Linear"], {"time": 1, "value": 3}] },
          { "property": "localPosition", "keys": [[0, [0, 0, 0]], [2, [4, 6, 8]]] }
        ],
        "events": [ { "time": 0.8, "function": "Late", "int": 3 },
                    { "time": 0.2, "function": "Early", "string": "s", "float": 1.5 } ]
    })"),
                                         "RedTip");
    EXPECT_EQ(clip->name, "RedTip");
    EXPECT_EQ(clip->wrapMode, WrapMode::PingPong);
    // The position curve ends at 2 seconds and the scale curve at 1, and the longer one sets the
    // length.
    EXPECT_FLOAT_EQ(clip->Length(), 2);
    const ClipCurve* scale = clip->FindCurve("Icon", "localScale.x");
    ASSERT_NE(scale, nullptr);
    ASSERT_EQ(scale->curve.keys.size(), 3u);              // sorted by time
    // Time 0.25 is halfway from value 1 at 0 to value 2 at 0.5, and the key at 0 overrides the
    // curve's interpolation, so the result is 1.5.
    EXPECT_FLOAT_EQ(scale->curve.Evaluate(0.25f), 1.5f);  // the key's own Linear
    // Between 0.5 and 1 no key has its own setting, so the value 2 is held until the key at 1.
    EXPECT_FLOAT_EQ(scale->curve.Evaluate(0.75f), 2);     // the curve's Constant
    // A property keyed with three numbers is stored as three separate curves, one for each axis.
    for (const char* ch : {"localPosition.x", "localPosition.y", "localPosition.z"}) {
        EXPECT_NE(clip->FindCurve("", ch), nullptr) << ch;
    }
    // The y channel runs from 0 to 6 over 2 seconds, so it is 3 after one.
    EXPECT_FLOAT_EQ(clip->FindCurve("", "localPosition.y")->curve.Evaluate(1), 3);
    EXPECT_FLOAT_EQ(clip->FindCurve("", "localPosition.z")->curve.Evaluate(2), 8);
    ASSERT_EQ(clip->events.size(), 2u);
    // Early stands second in the text but comes first here, as events are sorted by time.
    EXPECT_EQ(clip->events[0].function, "Early");
    EXPECT_EQ(clip->events[0].stringParameter, "s");
    EXPECT_FLOAT_EQ(clip->events[0].floatParameter, 1.5f);
    EXPECT_EQ(clip->events[1].intParameter, 3);
}

TEST(AnimationClipFile, MalformedClipsNameTheField) {
    struct Case {
        const char* json;
        const char* message;
    };
    for (const Case k : {
             // Naming the type in the first row fixes the element type of the list; bare braces
             // alone could not.
             Case{R"({"wrapMode": "Bounce"})", "wrapMode: unknown wrap mode \"Bounce\""},
             {R"({"curves": [{"keys": [[0, 1]]}]})", "curves[0].property: missing"},
             {R"({"curves": [{"property": "localScale.x"}]})", "curves[0].keys: missing"},
             {R"({"curves": [{"property": "localScale.x", "keys": []}]})", "at least one key"},
             {R"({"curves": [{"property": "active", "keys": [[0]]}]})", "curves[0].keys[0]"},
             {R"({"curves": [{"property": "localScale.x", "keys": [[0, "big"]]}]})",
              "curves[0].keys[0] value: expected a number"},
             {R"({"curves": [{"property": "localScale", "keys": [[0, [1, 2]]]}]})",
              "a value of 3 numbers"},
             {R"({"curves": [{"property": "active", "keys": [[0, 1, "Wobbly"]]}]})",
              "unknown interpolation \"Wobbly\""},
             {R"({"events": [{"function": "F"}]})", "events[0].time: missing"},
             {R"([1, 2])", "expected an object"},
         }) {
        // The fragment may sit anywhere in the message. On failure the input and the message it
        // really gave are printed, since the rows share this line.
        EXPECT_NE(ClipError(k.json).find(k.message), std::string::npos)
            << k.json << " gave: " << ClipError(k.json);
    }
}

TEST(AnimatorControllerFile, ReadsStatesParametersAndTransitions) {
    // Idle leads to GunShot, which is declared after it, so targets can be checked only once all
    // state names are known. The clips come in both forms, a path for the resolver and an object
    // written in place.
    const auto c = ParseAnimatorController(Json::parse(R"({
        "defaultState": "Idle",
        "parameters": [ { "name": "HuanSpeed", "type": "Float", "default": 1 },
                        { "name": "Fire", "type": "Trigger" } ],
        "states": [
          { "name": "Idle", "transitions": [ { "to": "GunShot", "trigger": "Fire" } ] },
          { "name": "GunShot", "clip": "Gun/Shot",
            "transitions": [ { "to": "Idle", "exitTime": 1 } ] },
          { "name": "GunHuanDan", "speedParameter": "HuanSpeed",
            "clip": { "curves": [ { "property": "localPosition.x", "keys": [[0, 0], [1, 10]] } ] },
            "transitions": [ { "to": "Idle", "hasExitTime": true } ] }
        ],
        "anyState": [ { "to": "GunShot", "trigger": "Fire" } ]
    })"),
                                           Library({{"Gun/Shot", SlideX("Shot", 0.5f, 1)}}));
    ASSERT_EQ(c->states.size(), 3u);
    EXPECT_EQ(c->defaultState, "Idle");
    // A state may have no clip at all.
    EXPECT_EQ(c->states[0].clip, nullptr);
    EXPECT_EQ(c->states[1].clip->name, "Shot");
    EXPECT_TRUE(c->states[1].transitions[0].hasExitTime);  // implied by exitTime
    EXPECT_EQ(c->states[2].clip->name, "GunHuanDan");      // inline clip named after its state
    // The text asks for an exit time without giving one, and the default is the end of the clip.
    EXPECT_FLOAT_EQ(c->states[2].transitions[0].exitTime, 1);
    ASSERT_EQ(c->parameters.size(), 2u);
    EXPECT_EQ(c->parameters[1].type, AnimatorParameterType::Trigger);
    ASSERT_EQ(c->anyStateTransitions.size(), 1u);

    // The file drives an animator: a two-second reload at HuanSpeed 0.5.
    Engine engine;
    auto* gun = CreateObject("Gun");
    auto* a = gun->AddComponent<Animator>();
    // The controller is assigned before the parameter is set, because HuanSpeed is declared in it.
    a->controller = c;
    a->SetFloat("HuanSpeed", 0.5f);
    a->Play("GunHuanDan", 0, 0);
    a->Step(1);
    // The clip lasts one second, and at half speed one second of stepping reaches its middle,
    // where x is 5 of 10.
    EXPECT_NEAR(gun->transform().localPosition().x, 5, 1e-4f);
    // The extra hundredth takes the total past 2 seconds, so rounding cannot leave the state just
    // short of its exit time.
    a->Step(1.01f);
    EXPECT_EQ(a->GetCurrentStateInfo().name, "Idle");
}

TEST(AnimatorControllerFile, MalformedControllersNameTheField) {
    struct Case {
        const char* json;
        const char* message;
    };
    for (const Case k : {
             // Each row is sound apart from the fault its message names. The transition to B has
             // an exit time, so only its target is wrong, and the parameter S exists but is a
             // Float, so the check must look at the type as well as the name. For the clip written
             // in place, the clip parser's own message must arrive behind the path of the state.
             Case{R"({})", "states: missing"},
             {R"({"states": [{"name": "A"}, {"name": "A"}]})", "states[1].name: a second state"},
             {R"({"states": [{"name": "A", "clip": "Gun/None"}]})",
              "states[0].clip: clip \"Gun/None\" does not load"},
             {R"({"states": [{"name": "A", "clip": {"wrapMode": "Sideways"}}]})",
              "states[0].clip: wrapMode"},
             {R"({"states": [{"name": "A", "speedParameter": "Fast"}]})",
              "states[0].speedParameter: no float parameter \"Fast\""},
             {R"({"states": [{"name": "A", "transitions": [{"to": "B", "exitTime": 1}]}]})",
              "states[0].transitions[0].to: no state \"B\""},
             {R"({"parameters": [{"name": "S", "type": "Float"}],
                  "states": [{"name": "A", "transitions": [{"to": "A", "trigger": "S"}]}]})",
              "no trigger parameter \"S\""},
             {R"({"states": [{"name": "A", "transitions": [{"to": "A"}]}]})",
              "needs a trigger or an exit time"},
             {R"({"states": [{"name": "A"}], "anyState": [{"to": "A", "exitTime": 1}]})",
              "anyState[0]: a transition from any state needs a trigger"},
             {R"({"defaultState": "Z", "states": [{"name": "A"}]})", "defaultState: no state"},
             {R"({"parameters": [{"name": "B", "type": "Bool"}], "states": []})",
              "unknown parameter type \"Bool\""},
         }) {
        // As for clips, an accepted controller gives a text that matches no row and so counts as a
        // failure.
        EXPECT_NE(ControllerError(k.json).find(k.message), std::string::npos)
            << k.json << " gave: " << ControllerError(k.json);
    }
}

}  // namespace rg::test
