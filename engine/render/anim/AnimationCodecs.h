#pragma once
// Authored-field forms of curves and gradients, so components can hold them
// as fields (a particle system's size over lifetime, say):
//   AnimationCurve: [[time, value(, "Linear"|"Constant"|"Smooth")], ...]
//                   or {"interpolation": "Smooth", "keys": [...]}
//   Gradient:       [[time, colour], ...] with colours as the reflection
//                   reads them ([r, g, b(, a)] in 0..1 or "#RRGGBB(AA)")
// Include this header wherever such a field is registered.
#include <stdexcept>

#include "engine/assets/FieldCodec.h"
#include "engine/render/anim/AnimationCurve.h"
#include "engine/render/anim/AnimationJson.h"
#include "engine/render/anim/Gradient.h"

namespace rg {

template <>
struct FieldCodec<AnimationCurve> {
    static void Read(const Json& j, AnimationCurve& v, ReadContext& ctx) {
        try {
            v = ParseAnimationCurve(j);
        } catch (const std::runtime_error& e) {
            ctx.Fail(e.what());
        }
    }
    static void Write(const AnimationCurve& v, Json& out, WriteContext&) {
        out = WriteAnimationCurve(v);
    }
    static void Copy(AnimationCurve& to, const AnimationCurve& from, CopyContext&) { to = from; }
};

template <>
struct FieldCodec<Gradient> {
    static void Read(const Json& j, Gradient& v, ReadContext& ctx) {
        if (!j.is_array()) codec::Expected(ctx, "an array of [time, colour] keys", j);
        Gradient g;
        for (size_t i = 0; i < j.size(); ++i) {
            ctx.PushIndex(i);
            const Json& k = j[i];
            if (!k.is_array() || k.size() != 2) codec::Expected(ctx, "a [time, colour] key", k);
            g.keys.push_back({float(codec::ReadNumber(k[0], ctx)), codec::ReadColor(k[1], ctx)});
            ctx.PopField();
        }
        g.Sort();
        v = std::move(g);
    }
    static void Write(const Gradient& v, Json& out, WriteContext&) {
        out = Json::array();
        for (const GradientKey& k : v.keys) {
            out.push_back(
                Json::array({k.time, Json::array({k.color.r, k.color.g, k.color.b, k.color.a})}));
        }
    }
    static void Copy(Gradient& to, const Gradient& from, CopyContext&) { to = from; }
};

}  // namespace rg
