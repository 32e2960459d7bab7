/*
 * Converts particle start values between JSON and their in-memory form. Reading picks the form
 * from the JSON's type and shape, while writing emits a single value for a constant and a
 * two-element array otherwise. The object form is accepted on reading but never written, so a
 * value read that way is saved as an array or a constant.
 */
#pragma once
// Authored-field forms of particle start values:
//   MinMaxFloat: 5 (constant), [1, 3] (random between) or {"min": 1, "max": 3}
//   MinMaxColor: a colour (constant), [colour, colour] (random between) or
//                {"min": colour, "max": colour}; colours as the reflection
//                reads them ([r, g, b(, a)] in 0..1 or "#RRGGBB(AA)")
#include "engine/assets/FieldCodec.h"
#include "engine/render/particles/MinMaxValue.h"

namespace rg {

template <>
struct FieldCodec<MinMaxFloat> {
    static void Read(const Json& j, MinMaxFloat& v, ReadContext& ctx) {
        if (j.is_number()) {
            v = MinMaxFloat(float(codec::ReadNumber(j, ctx)));
        } else if (j.is_array() && j.size() == 2) {
            v = MinMaxFloat(float(codec::ReadNumber(j[0], ctx)),
                            float(codec::ReadNumber(j[1], ctx)));
        } else if (j.is_object() && j.contains("min") && j.contains("max")) {
            v = MinMaxFloat(float(codec::ReadNumber(j["min"], ctx)),
                            float(codec::ReadNumber(j["max"], ctx)));
        } else {
            // This branch does not assign v.
            codec::Expected(ctx, "a number or [min, max]", j);
        }
    }
    static void Write(const MinMaxFloat& v, Json& out, WriteContext&) {
        // MinMaxFloat(5, 5) is written as 5 and MinMaxFloat(1, 3) as [1, 3].
        out = v.isConstant() ? Json(v.min) : Json::array({v.min, v.max});
    }
    static void Copy(MinMaxFloat& to, const MinMaxFloat& from, CopyContext&) { to = from; }
};

template <>
struct FieldCodec<MinMaxColor> {
    static void Read(const Json& j, MinMaxColor& v, ReadContext& ctx) {
        // The first element tells a pair from a single colour: [[1,0,0], [0,0,1]] starts with an
        // array, whereas [1, 0.5, 0] starts with a number and falls through to the single-colour
        // branch.
        const bool pair = j.is_array() && j.size() == 2 && (j[0].is_array() || j[0].is_string());
        if (pair) {
            v = MinMaxColor(codec::ReadColor(j[0], ctx), codec::ReadColor(j[1], ctx));
        } else if (j.is_object()) {
            if (!j.contains("min") || !j.contains("max")) {
                codec::Expected(ctx, "a colour or {\"min\": colour, \"max\": colour}", j);
            }
            v = MinMaxColor(codec::ReadColor(j["min"], ctx), codec::ReadColor(j["max"], ctx));
        } else {
            v = MinMaxColor(codec::ReadColor(j, ctx));
        }
    }
    static void Write(const MinMaxColor& v, Json& out, WriteContext&) {
        // Alpha is always included, so a constant colour has four numbers and cannot be read back
        // as a pair.
        auto colour = [](Color c) { return Json::array({c.r, c.g, c.b, c.a}); };
        out = v.isConstant() ? colour(v.min) : Json::array({colour(v.min), colour(v.max)});
    }
    static void Copy(MinMaxColor& to, const MinMaxColor& from, CopyContext&) { to = from; }
};

}  // namespace rg
