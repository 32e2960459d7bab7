#pragma once
// Clip and animator-controller files. Both are JSON; a malformed file throws
// std::runtime_error whose message names the field ("curves[1].keys[0]: ...").
//
// Clip (".anim.json"):
//   { "name": "RedTip",                  optional, default: the file's name
//     "length": 0.5,                     optional, default: the last key
//     "wrapMode": "Once",                Once | Loop | PingPong | ClampForever
//     "curves": [
//       { "path": "Icon", "property": "localScale.x",
//         "interpolation": "Linear",     default of the keys: Linear | Constant | Smooth
//         "keys": [[0, 1], [0.25, 1.2, "Smooth"], {"time": 0.5, "value": 1}] },
//       { "property": "localPosition",   a whole vector: one curve per channel
//         "keys": [[0, [0, 0, 0]], [1, [0, 2, 0]]] } ],
//     "events": [ { "time": 0.5, "function": "OnHit", "string": "", "float": 0, "int": 0 } ] }
//
// Controller (".controller.json"):
//   { "defaultState": "Idle",
//     "parameters": [ { "name": "HuanSpeed", "type": "Float", "default": 1 },
//                     { "name": "Fire", "type": "Trigger" } ],
//     "states": [ { "name": "GunHuanDan", "clip": "Gun/Anim/Reload", "speed": 1,
//                   "speedParameter": "HuanSpeed",
//                   "transitions": [ { "to": "Idle", "hasExitTime": true, "exitTime": 1 },
//                                    { "to": "GunShot", "trigger": "Fire" } ] } ],
//     "anyState": [ { "to": "Shake", "trigger": "CameraShakeTrigger" } ] }
// A state's "clip" is a resource path (resolved by the caller) or a clip
// object written inline.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/render/anim/AnimationClip.h"
#include "engine/render/anim/AnimatorController.h"

namespace rg {

using ClipResolver = std::function<std::shared_ptr<AnimationClip>(std::string_view path)>;

// A curve's keys alone, in the clip file's key forms: [[0, 1], [0.5, 2, "Smooth"], ...],
// or {"interpolation": "Smooth", "keys": [...]}.
AnimationCurve ParseAnimationCurve(const nlohmann::json& j);
nlohmann::json WriteAnimationCurve(const AnimationCurve& curve);

std::shared_ptr<AnimationClip> ParseAnimationClip(const nlohmann::json& j,
                                                  std::string_view defaultName = {});
// `resolve` turns a state's clip path into a clip; it returns null (or throws)
// when the path does not load.
std::shared_ptr<AnimatorController> ParseAnimatorController(const nlohmann::json& j,
                                                            const ClipResolver& resolve,
                                                            std::string_view defaultName = {});

}  // namespace rg
