/*
 * Converts field values between JSON and memory: numbers, rotations, colours, enums, records and
 * object references. Readers accept a few fixed forms and report anything else through the
 * context, whose field path says where the value stood. Records are handled through the type
 * registry: each registered field supplies its own read, write and copy function, so enum and
 * record types must be registered before they are read or written.
 */
#include "engine/assets/FieldCodec.h"

#include <cstdio>

namespace rg::codec {

// Integers and floats are told apart only for the message; the default case covers the library's
// binary and discarded values.
std::string KindOf(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return "a boolean";
        case Json::value_t::string:
            return "a string";
        case Json::value_t::array:
            return "an array";
        case Json::value_t::object:
            return "an object";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            return "an integer";
        case Json::value_t::number_float:
            return "a number";
        default:
            return "an unsupported value";
    }
}

// ReadEnum ends in this call without returning a value, so ctx.Fail must not return.
void Expected(ReadContext& ctx, std::string_view what, const Json& got) {
    ctx.Fail("expected " + std::string(what) + ", got " + KindOf(got));
}

double ReadNumber(const Json& j, ReadContext& ctx) {
    if (!j.is_number()) Expected(ctx, "a number", j);
    return j.get<double>();
}

// `what` describes the whole form, so a bad element is reported against the array. Elements before
// it have already been written to `out` by then.
void ReadFloats(const Json& j, float* out, size_t n, ReadContext& ctx, std::string_view what) {
    if (!j.is_array() || j.size() != n) Expected(ctx, what, j);
    for (size_t i = 0; i < n; ++i) {
        if (!j[i].is_number()) Expected(ctx, what, j);
        out[i] = j[i].get<float>();
    }
}

// Takes {"euler": [x, y, z]}, a bare array of three angles, or a quaternion of four numbers; the
// array's length tells the last two apart.
Quat ReadQuat(const Json& j, ReadContext& ctx) {
    if (j.is_object()) {
        if (j.size() != 1 || !j.contains("euler")) Expected(ctx, "{\"euler\": [x, y, z]}", j);
        Vec3 e;
        ReadFloats(j["euler"], &e.x, 3, ctx, "{\"euler\": [x, y, z]}");
        return QuatFromEuler(e);
    }
    if (j.is_array() && j.size() == 3) {
        Vec3 e;
        ReadFloats(j, &e.x, 3, ctx, "Euler angles [x, y, z]");
        return QuatFromEuler(e);
    }
    float q[4];
    ReadFloats(j, q, 4, ctx, "Euler angles [x, y, z] or a quaternion [x, y, z, w]");
    // The file stores w last but the constructor takes it first, so [0, 0, 0, 1] is the identity.
    const Quat out(q[3], q[0], q[1], q[2]);
    const float len = glm::length(out);
    // Written as a negated comparison so that a NaN length fails too. The limit also keeps the
    // division below away from zero.
    if (!(len > 1e-6f)) ctx.Fail("a rotation quaternion cannot be zero");
    return out / len;
}

namespace {
// "#RRGGBB" or "#RRGGBBAA" into 8-bit channels.
bool ParseHex(const std::string& s, uint8_t out[4]) {
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    out[3] = 255;
    // Each step reads the two digits after position i. "#FF8000" gives 255 at i = 0, 128 at i = 2
    // and 0 at i = 4, and alpha keeps its 255; the nine-character form adds a step at i = 6.
    for (size_t i = 0; i + 1 < s.size(); i += 2) {
        unsigned v = 0;
        for (size_t k = 1; k <= 2; ++k) {
            const char c = s[i + k];
            v <<= 4;
            if (c >= '0' && c <= '9')
                v |= unsigned(c - '0');
            else if (c >= 'a' && c <= 'f')
                v |= unsigned(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                v |= unsigned(c - 'A' + 10);
            else
                return false;
        }
        out[i / 2] = uint8_t(v);
    }
    return true;
}
constexpr std::string_view kColorForm = "a colour [r, g, b(, a)] or \"#RRGGBB(AA)\"";
}  // namespace

Color ReadColor(const Json& j, ReadContext& ctx) {
    if (j.is_string()) {
        uint8_t c[4];
        if (!ParseHex(j.get<std::string>(), c))
            ctx.Fail("bad colour '" + j.get<std::string>() + "'");
        return Color32(c[0], c[1], c[2], c[3]).ToColor();
    }
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) Expected(ctx, kColorForm, j);
    // Starts at 1 so that an array of three leaves the colour opaque.
    float f[4] = {1, 1, 1, 1};
    ReadFloats(j, f, j.size(), ctx, kColorForm);
    return {f[0], f[1], f[2], f[3]};
}

// Arrays hold integers from 0 to 255 here, unlike ReadColor, which takes floats; the hex form is
// the same for both.
Color32 ReadColor32(const Json& j, ReadContext& ctx) {
    uint8_t c[4] = {255, 255, 255, 255};
    if (j.is_string()) {
        if (!ParseHex(j.get<std::string>(), c))
            ctx.Fail("bad colour '" + j.get<std::string>() + "'");
        return {c[0], c[1], c[2], c[3]};
    }
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) Expected(ctx, kColorForm, j);
    for (size_t i = 0; i < j.size(); ++i) {
        // The range is tested at 64 bits before narrowing, so 256 is refused instead of wrapping
        // to 0.
        if (!j[i].is_number_integer() || j[i].get<int64_t>() < 0 || j[i].get<int64_t>() > 255)
            ctx.Fail("8-bit colour channels are integers 0..255");
        c[i] = uint8_t(j[i].get<int>());
    }
    return {c[0], c[1], c[2], c[3]};
}

int64_t ReadEnum(const Json& j, std::type_index type, ReadContext& ctx) {
    const EnumInfo* info = ctx.registry().FindEnum(type);
    if (!info) ctx.Fail(std::string("enum type ") + type.name() + " is not registered");
    if (j.is_string()) {
        const int64_t* v = info->ValueOf(j.get<std::string>());
        if (!v) ctx.Fail("unknown " + info->name + " value '" + j.get<std::string>() + "'");
        return *v;
    }
    // A number is taken as it is, without checking that the enum names it, so the values WriteEnum
    // leaves as numbers can be read back.
    if (j.is_number_integer()) return j.get<int64_t>();
    Expected(ctx, info->name + " name or number", j);
}

Json WriteEnum(int64_t value, std::type_index type, WriteContext& ctx) {
    const EnumInfo* info = ctx.registry().FindEnum(type);
    if (!info) ctx.Fail(std::string("enum type ") + type.name() + " is not registered");
    if (const std::string* name = info->NameOf(value)) return *name;
    return value;
}

namespace {
const TypeInfo& RecordInfo(std::type_index type, const TypeRegistry& reg, auto& ctx) {
    const TypeInfo* info = reg.Find(type);
    if (!info) ctx.Fail(std::string("record type ") + type.name() + " is not registered");
    return *info;
}
}  // namespace

// Only keys present in the JSON are read, so a field left out keeps the value the record already
// had. The key is pushed before the lookup so that an unknown field is named in the error path.
void ReadRecord(const Json& j, void* record, std::type_index type, ReadContext& ctx) {
    const TypeInfo& info = RecordInfo(type, ctx.registry(), ctx);
    if (!j.is_object()) Expected(ctx, "an object (" + info.name + ")", j);
    for (auto it = j.begin(); it != j.end(); ++it) {
        const FieldInfo* f = info.FindField(it.key());
        ctx.PushField(it.key());
        if (!f) ctx.Fail("unknown field of " + info.name);
        f->read(record, it.value(), ctx);
        ctx.PopField();
    }
}

void WriteRecord(const void* record, std::type_index type, Json& out, WriteContext& ctx) {
    const TypeInfo& info = RecordInfo(type, ctx.registry(), ctx);
    // Set first so that a record without fields is written as {} and not null.
    out = Json::object();
    for (const FieldInfo& f : info.fields) {
        ctx.PushField(f.name);
        f.write(record, out[f.name], ctx);
        ctx.PopField();
    }
}

// Unlike reading and writing, a type that is not registered is no failure here.
void CopyRecord(void* to, const void* from, std::type_index type, CopyContext& ctx) {
    const TypeInfo* info = ctx.registry().Find(type);
    if (!info) return;  // plain assignment already copied it
    for (const FieldInfo& f : info->fields) f.copy(to, from, ctx);
}

// For null, `path` is left untouched, so callers must look at `isNull` before using it.
void ReadObjectPath(const Json& j, ReadContext& ctx, std::string& path, bool& isNull) {
    isNull = j.is_null();
    if (isNull) return;
    if (!j.is_string()) Expected(ctx, "an object path string or null", j);
    path = j.get<std::string>();
    if (path.empty()) ctx.Fail("an object path cannot be empty (use null for none)");
}

// Writes what ReadObjectPath accepts: null for no target, otherwise a path. A target the context
// has no path for fails instead of being written as null, which would lose the reference silently.
Json WriteObjectRef(const GameObject* target, WriteContext& ctx) {
    if (!target) return nullptr;
    std::optional<std::string> path = ctx.PathOf(target);
    if (!path) ctx.Fail("reference to object '" + target->name() + "' outside the written tree");
    return *path;
}

}  // namespace rg::codec
