/*
 * Turns parsed JSON into curves, clips and animator controllers, and writes curves back. Small
 * readers fetch one member each and check its type, while a `where` string grows alongside the
 * descent so that a failure can name the exact field. The three parsers build a fresh object and
 * throw on the first problem, so a caller gets a complete result or none. Curves and events are
 * sorted after reading because the file may list them in any order. A controller is read in
 * dependency order, and its cross-references are checked once all states are known.
 */
#include "engine/render/anim/AnimationJson.h"

#include <stdexcept>

#include "engine/render/anim/AnimatedProperties.h"

namespace rg {

namespace {

using Json = nlohmann::json;

// An empty `where` stands for the root of the JSON and leaves the message without a prefix. Since
// this never returns, the readers that end in a call to it need no return value after it.
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw std::runtime_error(where.empty() ? what : where + ": " + what);
}

// Extends a location by one step: "curves[1]" and "keys" give "curves[1].keys", and the index form
// then gives "curves[1].keys[0]". An empty parent yields the bare field name, without a leading
// dot.
std::string At(const std::string& where, std::string_view field) {
    return where.empty() ? std::string(field) : where + "." + std::string(field);
}
std::string At(const std::string& where, size_t index) {
    return where + "[" + std::to_string(index) + "]";
}

// The result points into `j` and is valid only while `j` lives unchanged. Null means the member is
// absent; a member written as JSON null is still found, and each caller decides what that means.
const Json* Member(const Json& j, std::string_view name) {
    auto it = j.find(name);
    return it == j.end() ? nullptr : &*it;
}

float Number(const Json& j, const std::string& where) {
    if (!j.is_number()) Fail(where, "expected a number");
    return j.get<float>();
}
// The fallback covers an absent member only. A member that is present with another type, JSON null
// included, fails.
float NumberOr(const Json& obj, std::string_view name, float fallback, const std::string& where) {
    const Json* m = Member(obj, name);
    return m ? Number(*m, At(where, name)) : fallback;
}
// Unlike the number and boolean readers, this treats an explicit null like an absent member.
std::string StringOr(const Json& obj, std::string_view name, std::string fallback,
                     const std::string& where) {
    const Json* m = Member(obj, name);
    if (!m || m->is_null()) return fallback;
    if (!m->is_string()) Fail(At(where, name), "expected a string");
    return m->get<std::string>();
}
bool BoolOr(const Json& obj, std::string_view name, bool fallback, const std::string& where) {
    const Json* m = Member(obj, name);
    if (!m) return fallback;
    if (!m->is_boolean()) Fail(At(where, name), "expected true or false");
    return m->get<bool>();
}
const Json& Array(const Json& j, const std::string& where) {
    if (!j.is_array()) Fail(where, "expected an array");
    return j;
}
void RequireObject(const Json& j, const std::string& where) {
    if (!j.is_object()) Fail(where, "expected an object");
}

// "Default" is accepted as a second spelling of Once. Matching is case-sensitive, and an unknown
// name fails instead of falling back.
WrapMode ReadWrapMode(const std::string& s, const std::string& where) {
    if (s == "Once" || s == "Default") return WrapMode::Once;
    if (s == "Loop") return WrapMode::Loop;
    if (s == "PingPong") return WrapMode::PingPong;
    if (s == "ClampForever") return WrapMode::ClampForever;
    Fail(where, "unknown wrap mode \"" + s + "\" (Once, Loop, PingPong, ClampForever)");
}

KeyInterpolation ReadInterpolation(const Json& j, const std::string& where) {
    if (!j.is_string()) Fail(where, "expected an interpolation name");
    const std::string s = j.get<std::string>();
    if (s == "Linear") return KeyInterpolation::Linear;
    if (s == "Constant") return KeyInterpolation::Constant;
    if (s == "Smooth") return KeyInterpolation::Smooth;
    Fail(where, "unknown interpolation \"" + s + "\" (Linear, Constant, Smooth)");
}

// One key: [time, value(, interpolation)] or {"time", "value"(, "interpolation")};
// the value is a number or, for a whole vector, an array of `width` numbers.
void ReadKey(const Json& j, KeyInterpolation fallback, size_t width, std::vector<Keyframe>& out,
             const std::string& where) {
    // Both key forms are reduced to these three pointers, so the checks below are written once.
    // `interp` stays null when the key names no interpolation, which selects the curve's fallback.
    const Json* time = nullptr;
    const Json* value = nullptr;
    const Json* interp = nullptr;
    if (j.is_array()) {
        if (j.size() < 2 || j.size() > 3)
            Fail(where, "expected [time, value] or [time, value, interpolation]");
        time = &j[0];
        value = &j[1];
        if (j.size() == 3) interp = &j[2];
    } else if (j.is_object()) {
        time = Member(j, "time");
        value = Member(j, "value");
        interp = Member(j, "interpolation");
        if (!time || !value) Fail(where, "a key needs \"time\" and \"value\"");
    } else {
        Fail(where, "expected a key ([time, value] or an object)");
    }
    Keyframe k;
    k.time = Number(*time, where + " time");
    k.interpolation = interp ? ReadInterpolation(*interp, where + " interpolation") : fallback;
    // Width 0 asks for a plain number and adds one key.
    if (width == 0) {
        k.value = Number(*value, where + " value");
        out.push_back(k);
        return;
    }
    if (!value->is_array() || value->size() != width) {
        Fail(where, "expected a value of " + std::to_string(width) + " numbers");
    }
    // A vector key becomes `width` neighbouring keys that share time and interpolation: [0.5, [1,
    // 2, 3]] adds the values 1, 2 and 3, all at 0.5. ReadCurve relies on this layout to pick the
    // channels apart again.
    for (size_t c = 0; c < width; ++c) {
        k.value = Number((*value)[c], where + " value");
        out.push_back(k);
    }
}

// Reads one entry of "curves" and adds it to the clip through SetCurve, so a later entry for the
// same path and property replaces the earlier one. A missing path becomes "", the object that
// plays the clip.
void ReadCurve(const Json& j, AnimationClip& clip, const std::string& where) {
    RequireObject(j, where);
    const std::string path = StringOr(j, "path", "", where);
    const std::string property = StringOr(j, "property", "", where);
    if (property.empty()) Fail(At(where, "property"), "missing");
    const Json* keys = Member(j, "keys");
    if (!keys) Fail(At(where, "keys"), "missing");
    Array(*keys, At(where, "keys"));
    if (keys->empty()) Fail(At(where, "keys"), "a curve needs at least one key");
    KeyInterpolation fallback = KeyInterpolation::Linear;
    if (const Json* i = Member(j, "interpolation"))
        fallback = ReadInterpolation(*i, At(where, "interpolation"));

    // A property named without a channel that has several channels: the keys
    // hold whole vectors, split into one curve per channel.
    const AnimatedProperty* whole = AnimatedProperties::Get(property);
    // A property that is not found, or that has no channels, is read as a single number per key.
    // An unknown property name is therefore not rejected here.
    if (whole && whole->channels.empty()) whole = nullptr;
    const size_t width = whole ? whole->channels.size() : 0;
    std::vector<Keyframe> flat;
    for (size_t i = 0; i < keys->size(); ++i) {
        ReadKey((*keys)[i], fallback, width, flat, At(At(where, "keys"), i));
    }
    if (width == 0) {
        AnimationCurve curve;
        curve.keys = std::move(flat);
        // Evaluate searches the keys by time and needs them in order. The sort is stable, so two
        // keys at the same time both stay, in file order, and make a jump in the curve.
        curve.Sort();
        clip.SetCurve(path, property, std::move(curve));
        return;
    }
    // Channel c owns every width-th key starting at c. With width 3 and two keys, `flat` holds six
    // entries, and channel 1 takes entries 1 and 5 - 1 = 4. This must happen before sorting, which
    // would disturb the even spacing if times repeat or are out of order.
    for (size_t c = 0; c < width; ++c) {
        AnimationCurve curve;
        for (size_t k = c; k < flat.size(); k += width) curve.keys.push_back(flat[k]);
        curve.Sort();
        clip.SetCurve(path, property + "." + whole->channels[c], std::move(curve));
    }
}

// Checks only what the transition itself can show. Whether its target state and trigger exist is
// checked by ParseAnimatorController after all states are read.
AnimatorTransition ReadTransition(const Json& j, const std::string& where) {
    RequireObject(j, where);
    AnimatorTransition t;
    t.to = StringOr(j, "to", "", where);
    if (t.to.empty()) Fail(At(where, "to"), "missing");
    t.trigger = StringOr(j, "trigger", "", where);
    // Giving an exit time is enough to switch it on: {"exitTime": 0.5} sets hasExitTime to true,
    // while an explicit "hasExitTime" wins either way. With neither member the flag is false and
    // exitTime keeps its default of 1.
    t.hasExitTime = BoolOr(j, "hasExitTime", Member(j, "exitTime") != nullptr, where);
    t.exitTime = NumberOr(j, "exitTime", 1, where);
    if (t.trigger.empty() && !t.hasExitTime)
        Fail(where, "a transition needs a trigger or an exit time");
    return t;
}

// The names must match those ReadInterpolation accepts, or written curves could not be read back.
const char* InterpolationName(KeyInterpolation i) {
    switch (i) {
        case KeyInterpolation::Constant:
            return "Constant";
        case KeyInterpolation::Smooth:
            return "Smooth";
        case KeyInterpolation::Linear:
            break;
    }
    return "Linear";
}

}  // namespace

// Accepts a bare key array or an object that adds a default interpolation. Only numeric values are
// allowed, since width 0 is passed on. An empty array is valid here, unlike in a clip's curve, and
// gives a curve that evaluates to 0.
AnimationCurve ParseAnimationCurve(const Json& j) {
    KeyInterpolation fallback = KeyInterpolation::Linear;
    const Json* keys = &j;
    if (j.is_object()) {
        if (const Json* i = Member(j, "interpolation"))
            fallback = ReadInterpolation(*i, "interpolation");
        keys = Member(j, "keys");
        if (!keys) Fail("keys", "missing");
    }
    if (!keys->is_array()) Fail("", "expected an array of keys");
    AnimationCurve curve;
    for (size_t i = 0; i < keys->size(); ++i)
        ReadKey((*keys)[i], fallback, 0, curve.keys, At("", i));
    curve.Sort();
    return curve;
}

// Writes the bare array form. Linear is left out because it is the reader's default there: a
// linear key becomes [0.5, 2], a smooth one [0.5, 2, "Smooth"].
Json WriteAnimationCurve(const AnimationCurve& curve) {
    Json out = Json::array();
    for (const Keyframe& k : curve.keys) {
        Json key = Json::array({k.time, k.value});
        if (k.interpolation != KeyInterpolation::Linear)
            key.push_back(InterpolationName(k.interpolation));
        out.push_back(std::move(key));
    }
    return out;
}

std::shared_ptr<AnimationClip> ParseAnimationClip(const Json& j, std::string_view defaultName) {
    RequireObject(j, "");
    auto clip = std::make_shared<AnimationClip>();
    clip->name = StringOr(j, "name", std::string(defaultName), "");
    // Zero makes Length() derive the duration from the last key or event.
    clip->length = NumberOr(j, "length", 0, "");
    clip->wrapMode = ReadWrapMode(StringOr(j, "wrapMode", "Once", ""), "wrapMode");
    if (const Json* curves = Member(j, "curves")) {
        Array(*curves, "curves");
        for (size_t i = 0; i < curves->size(); ++i) ReadCurve((*curves)[i], *clip, At("curves", i));
    }
    if (const Json* events = Member(j, "events")) {
        Array(*events, "events");
        for (size_t i = 0; i < events->size(); ++i) {
            const std::string where = At("events", i);
            const Json& e = (*events)[i];
            RequireObject(e, where);
            AnimationEvent ev;
            // Checked separately because NumberOr would quietly turn a missing time into 0.
            if (!Member(e, "time")) Fail(At(where, "time"), "missing");
            ev.time = NumberOr(e, "time", 0, where);
            ev.function = StringOr(e, "function", "", where);
            ev.stringParameter = StringOr(e, "string", "", where);
            ev.floatParameter = NumberOr(e, "float", 0, where);
            // The number is read as a float and cut toward zero, so 2.9 becomes 2.
            ev.intParameter = int(NumberOr(e, "int", 0, where));
            clip->events.push_back(std::move(ev));
        }
        // Brings the events into the time order that AnimationClip promises; events at the same
        // time keep their file order.
        std::stable_sort(
            clip->events.begin(), clip->events.end(),
            [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    }
    return clip;
}

// Parameters come first because a state's speedParameter is looked up while the state is read.
// Transitions may name states further down the file, so their targets wait for the final pass.
std::shared_ptr<AnimatorController> ParseAnimatorController(const Json& j,
                                                            const ClipResolver& resolve,
                                                            std::string_view defaultName) {
    RequireObject(j, "");
    auto c = std::make_shared<AnimatorController>();
    c->name = StringOr(j, "name", std::string(defaultName), "");
    c->defaultState = StringOr(j, "defaultState", "", "");
    if (const Json* params = Member(j, "parameters")) {
        Array(*params, "parameters");
        for (size_t i = 0; i < params->size(); ++i) {
            const std::string where = At("parameters", i);
            const Json& p = (*params)[i];
            RequireObject(p, where);
            AnimatorParameter param;
            param.name = StringOr(p, "name", "", where);
            if (param.name.empty()) Fail(At(where, "name"), "missing");
            const std::string type = StringOr(p, "type", "Float", where);
            if (type == "Float") {
                param.type = AnimatorParameterType::Float;
            } else if (type == "Trigger") {
                param.type = AnimatorParameterType::Trigger;
            } else {
                Fail(At(where, "type"), "unknown parameter type \"" + type + "\" (Float, Trigger)");
            }
            param.defaultFloat = NumberOr(p, "default", 0, where);
            c->parameters.push_back(std::move(param));
        }
    }
    const Json* states = Member(j, "states");
    // The member is required, but an empty array passes.
    if (!states) Fail("states", "missing");
    Array(*states, "states");
    for (size_t i = 0; i < states->size(); ++i) {
        const std::string where = At("states", i);
        const Json& s = (*states)[i];
        RequireObject(s, where);
        AnimatorState state;
        state.name = StringOr(s, "name", "", where);
        if (state.name.empty()) Fail(At(where, "name"), "missing");
        // The state is added only at the end of each round, so this finds earlier states and never
        // the one being read.
        if (c->FindState(state.name) >= 0)
            Fail(At(where, "name"), "a second state \"" + state.name + "\"");
        state.speed = NumberOr(s, "speed", 1, where);
        state.speedParameter = StringOr(s, "speedParameter", "", where);
        if (!state.speedParameter.empty()) {
            const AnimatorParameter* p = c->FindParameter(state.speedParameter);
            if (!p || p->type != AnimatorParameterType::Float) {
                Fail(At(where, "speedParameter"),
                     "no float parameter \"" + state.speedParameter + "\"");
            }
        }
        // An absent or null clip is allowed and leaves the state without one.
        if (const Json* clip = Member(s, "clip"); clip && !clip->is_null()) {
            if (clip->is_string()) {
                const std::string path = clip->get<std::string>();
                try {
                    // An empty resolver gives null and so ends in the "does not load" failure
                    // below, rather than in a call to an empty function.
                    state.clip = resolve ? resolve(path) : nullptr;
                } catch (const std::runtime_error& e) {
                    Fail(At(where, "clip"), e.what());
                }
                if (!state.clip) Fail(At(where, "clip"), "clip \"" + path + "\" does not load");
            } else if (clip->is_object()) {
                try {
                    // An inline clip takes the state's name unless it has its own. Its errors are
                    // located from the clip's root, so the catch puts the state in front:
                    // "states[0].clip: curves[1].keys: missing".
                    state.clip = ParseAnimationClip(*clip, state.name);
                } catch (const std::runtime_error& e) {
                    Fail(At(where, "clip"), e.what());
                }
            } else {
                Fail(At(where, "clip"), "expected a resource path or a clip object");
            }
        }
        if (const Json* ts = Member(s, "transitions")) {
            Array(*ts, At(where, "transitions"));
            for (size_t t = 0; t < ts->size(); ++t) {
                state.transitions.push_back(
                    ReadTransition((*ts)[t], At(At(where, "transitions"), t)));
            }
        }
        c->states.push_back(std::move(state));
    }
    if (const Json* any = Member(j, "anyState")) {
        Array(*any, "anyState");
        for (size_t t = 0; t < any->size(); ++t) {
            AnimatorTransition tr = ReadTransition((*any)[t], At("anyState", t));
            // Stricter than ReadTransition, which would accept an exit time alone.
            if (tr.trigger.empty())
                Fail(At("anyState", t), "a transition from any state needs a trigger");
            c->anyStateTransitions.push_back(std::move(tr));
        }
    }
    // Names that transitions and the default state point at must exist.
    auto check = [&](const std::string& name, const std::string& where) {
        if (c->FindState(name) < 0) Fail(where, "no state \"" + name + "\"");
    };
    // A controller without a default state is valid and keeps the name empty.
    if (!c->defaultState.empty()) check(c->defaultState, "defaultState");
    // The target must always exist; the trigger is checked only when named, and must be a
    // parameter of type Trigger, not Float.
    auto checkTrigger = [&](const AnimatorTransition& t, const std::string& where) {
        check(t.to, At(where, "to"));
        if (t.trigger.empty()) return;
        const AnimatorParameter* p = c->FindParameter(t.trigger);
        if (!p || p->type != AnimatorParameterType::Trigger) {
            Fail(At(where, "trigger"), "no trigger parameter \"" + t.trigger + "\"");
        }
    };
    // Runs after the whole state list is built, so states[0] may lead to states[1] and states may
    // form cycles.
    for (size_t i = 0; i < c->states.size(); ++i) {
        for (size_t t = 0; t < c->states[i].transitions.size(); ++t) {
            checkTrigger(c->states[i].transitions[t], At(At(At("states", i), "transitions"), t));
        }
    }
    for (size_t t = 0; t < c->anyStateTransitions.size(); ++t) {
        checkTrigger(c->anyStateTransitions[t], At("anyState", t));
    }
    return c;
}

}  // namespace rg
