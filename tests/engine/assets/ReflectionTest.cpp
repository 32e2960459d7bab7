// Reflection table behaviour that does not need files: field reads through
// the registry, enums by name or number, bases, properties, re-registration.
#include <gtest/gtest.h>

#include "engine/assets/ContentError.h"
#include "engine/assets/Reflection.h"
#include "engine/assets/TypeName.h"
#include "tests/engine/assets/SampleTypes.h"
#include "tests/support/CaseNames.h"

namespace rg::test {
namespace {

// These two classes form a two-level chain whose members are registered separately in the tests,
// each in a registry of their own. A field of Base can then be found through Derived only when the
// registration links the two with .Base<Base>().
class Base : public Component {
  public:
    int hp = 0;
};
class Derived : public Base {
  public:
    float speed = 0;
};

// Reads `fields` into `owner` as the content loader does, one field at a time.
void ReadInto(const TypeInfo& info, void* owner, const Json& fields, ReadContext& ctx) {
    // `owner` must point to an object of the very type `info` describes: it travels as void*, so
    // the compiler cannot catch a mismatch.
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        const FieldInfo* f = info.FindField(it.key());
        // A fatal assertion in a helper returns from the helper only, so the calling test goes on
        // with the remaining fields unread. It stands before the pushes, which leaves the
        // context's path balanced.
        ASSERT_NE(f, nullptr) << it.key();
        // The type name and then the key make up the start of the path in error messages, such as
        // 'Everything.i'; reading a nested value extends it, as in 'Everything.outer.inner.level'.
        // If read throws, both pops are skipped, so a context that has seen an error still carries
        // the old path.
        ctx.PushField(info.name);
        ctx.PushField(it.key());
        f->read(owner, it.value(), ctx);
        ctx.PopField();
        ctx.PopField();
    }
}

TEST(Reflection, EnumsReadByNameOrNumberAndWriteByName) {
    TypeRegistry reg;
    RegisterSampleTypes(reg);
    Everything e;
    ReadContext ctx(reg, "t.json");
    // Numbers are matched against the enumerator's value, not its place in the registration: 7
    // gives Boss although Boss is registered third, and 1 gives Plane. One list may mix both
    // forms.
    ReadInto(*reg.Of<Everything>(), &e, Json::parse(R"({"kind": "Boss", "kinds": [1, "Car", 7]})"),
             ctx);
    EXPECT_EQ(e.kind, Kind::Boss);
    EXPECT_EQ(e.kinds, (std::vector<Kind>{Kind::Plane, Kind::Car, Kind::Boss}));

    // The callback finds no path for any object, which is enough here because a list of enums
    // refers to none.
    WriteContext w(reg, [](const GameObject*) { return std::nullopt; });
    Json out;
    reg.Of<Everything>()->FindField("kinds")->write(&e, out, w);
    EXPECT_EQ(out, Json::parse(R"(["Plane", "Car", "Boss"])"));
}

TEST(Reflection, BaseFieldsAndPropertiesReachTheRightMembers) {
    TypeRegistry reg;
    RegisterComponent<Base>(reg, "Base").Field("hp", &Base::hp);
    RegisterComponent<Derived>(reg, "Derived").Base<Base>().Field("speed", &Derived::speed);
    RegisterSampleTypes(reg);
    Derived d;
    ReadContext ctx(reg, "t.json");
    // "hp" is registered on Base only, yet it is looked up in Derived's info and read through a
    // pointer to the Derived object, so both the lookup and the address must work across the base
    // link.
    ReadInto(*reg.Of<Derived>(), &d, Json::parse(R"({"hp": 40, "speed": 2.5})"), ctx);
    EXPECT_EQ(d.hp, 40);
    EXPECT_FLOAT_EQ(d.speed, 2.5f);

    Everything e;
    // "hidden" is registered as a property, so the value 12 arrives through SetHidden instead of a
    // member pointer.
    ReadInto(*reg.Of<Everything>(), &e, Json::parse(R"({"hidden": 12})"), ctx);
    EXPECT_EQ(e.hidden, 12);
}

TEST(Reflection, RegisteringTwiceReplacesInsteadOfDuplicating) {
    TypeRegistry reg;
    RegisterSampleTypes(reg);
    // The count is taken from the first registration, so the test needs no change when Everything
    // gains a field.
    const size_t fields = reg.Of<Everything>()->fields.size();
    RegisterSampleTypes(reg);
    EXPECT_EQ(reg.Of<Everything>()->fields.size(), fields);
    // Lookup by name and lookup by C++ type must still lead to the same entry after the second
    // registration.
    EXPECT_EQ(reg.Find("Everything"), reg.Of<Everything>());
    ASSERT_TRUE(reg.Of<Everything>()->create);
    auto made = reg.Of<Everything>()->create();
    EXPECT_NE(dynamic_cast<Everything*>(made.get()), nullptr);
}

// Content, logs and object names know a component by the name it is
// registered under, which need not be its C++ class name; an unregistered
// type falls back to the class name, and a subclass of a registered type
// is not taken for its base.
class ArmouredCar : public Derived {};
class Helper : public Component {};

TEST(Reflection, AComponentIsNamedAsItIsRegistered) {
    TypeRegistry reg;
    RegisterComponent<Base>(reg, "Base").Field("hp", &Base::hp);
    // The registered name differs from the class name on purpose, so that "Tank" below can come
    // only from the registration.
    RegisterComponent<Derived>(reg, "Tank").Base<Base>();
    Base base;
    Derived tank;
    ArmouredCar armoured;
    Helper helper;
    EXPECT_EQ(reg.NameOf(base), "Base");
    EXPECT_EQ(reg.NameOf(tank), "Tank");
    EXPECT_EQ(reg.NameOf(armoured), "ArmouredCar");
    EXPECT_EQ(reg.NameOf(helper), "Helper");

    // The global registry is the one TypeName reads.
    EXPECT_EQ(TypeName(helper), "Helper");
    RegisterComponent<Helper>(TypeRegistry::Global(), "ReflectionTestHelper");
    EXPECT_EQ(TypeName(helper), "ReflectionTestHelper");
}

// A field given a value of the wrong kind fails naming the file, the object
// and the field's path.
struct WrongKind {
    const char* what;
    const char* json;
    // Only a part of the error text has to match, so a row may leave out the file and object; the
    // first row spells out the whole prefix.
    const char* message;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// WrongKind; without it a failing row would be printed as raw bytes.
void PrintTo(const WrongKind& row, std::ostream* os) { *os << row.what; }

class ReflectionWrongKind : public ::testing::TestWithParam<WrongKind> {};

TEST_P(ReflectionWrongKind, FailsWithTheFieldPath) {
    const WrongKind& c = GetParam();
    TypeRegistry reg;
    RegisterSampleTypes(reg);
    Everything e;
    ReadContext ctx(reg, "t.json");
    ctx.SetObjectPath("Root");
    try {
        ReadInto(*reg.Of<Everything>(), &e, Json::parse(c.json), ctx);
        // Reached only when ReadInto returns normally, which includes its early return for a key
        // that has no field.
        ADD_FAILURE() << "no error for " << c.json;
    } catch (const ContentError& err) {
        EXPECT_NE(std::string(err.what()).find(c.message), std::string::npos) << err.what();
    }
}

// Indexes in the paths count from zero: in [{}, {"nope": 1}] the empty first record is accepted
// and the error names list[1]. Likewise "x" in [[1], [2, "x"]] is grid[1][1].
INSTANTIATE_TEST_SUITE_P(
    Fields, ReflectionWrongKind,
    ::testing::Values(
        WrongKind{"string for a number", R"({"i": "three"})",
                  "t.json: object 'Root', field 'Everything.i': expected a number, got a string"},
        WrongKind{"fraction for an integer", R"({"i": 2.5})",
                  "field 'Everything.i': expected an integer, got a number"},
        WrongKind{"byte out of range", R"({"byte": 300})",
                  "field 'Everything.byte': integer 300 is out of range"},
        WrongKind{"integer for a boolean", R"({"b": 1})",
                  "field 'Everything.b': expected a boolean, got an integer"},
        WrongKind{"unknown enum value", R"({"kind": "Tank"})",
                  "field 'Everything.kind': unknown Kind value 'Tank'"},
        WrongKind{"short vector", R"({"v3": [1, 2]})",
                  "field 'Everything.v3': expected an array of 3 numbers, got an array"},
        WrongKind{"bad colour text", R"({"color": "#12345"})",
                  "field 'Everything.color': bad colour '#12345'"},
        WrongKind{"colour channel past 255", R"({"color32": [1, 2, 256]})",
                  "field 'Everything.color32': 8-bit colour channels"},
        WrongKind{"zero quaternion", R"({"q": [0, 0, 0, 0]})",
                  "field 'Everything.q': a rotation quaternion cannot be zero"},
        WrongKind{"nested wrong kind", R"({"outer": {"inner": {"level": true}}})",
                  "field 'Everything.outer.inner.level': expected a number, got a boolean"},
        WrongKind{"unknown field in a list", R"({"outer": {"list": [{}, {"nope": 1}]}})",
                  "field 'Everything.outer.list[1].nope': unknown field of Inner"},
        WrongKind{"wrong kind in a grid", R"({"grid": [[1], [2, "x"]]})",
                  "field 'Everything.grid[1][1]': expected a number"},
        WrongKind{"number for an object path", R"({"object": 5})",
                  "field 'Everything.object': expected an object path string or null"}),
    NameByWhat());

}  // namespace
}  // namespace rg::test
