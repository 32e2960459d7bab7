/*
 * Describes the sample enum, records and components to a registry, so that tests and the fuzz
 * target can read and write them by name. The entries build on one another: Everything has fields
 * of type Kind and Outer, and Outer holds Inner both singly and in a list. The registry is the
 * caller's, either a local one or the global one, and a second call on the same registry replaces
 * the entries.
 */
#include "tests/engine/assets/SampleTypes.h"

namespace rg::test {

void RegisterSampleTypes(TypeRegistry& reg) {
    RegisterEnum<Kind>(reg, "Kind")
        .Value("Car", Kind::Car)
        .Value("Plane", Kind::Plane)
        .Value("Boss", Kind::Boss);
    RegisterRecord<Inner>(reg, "Inner")
        .Field("level", &Inner::level)
        .Field("step", &Inner::step)
        .Field("target", &Inner::target);
    RegisterRecord<Outer>(reg, "Outer")
        .Field("label", &Outer::label)
        .Field("inner", &Outer::inner)
        .Field("list", &Outer::list);
    // The counters `created` and `totalCreated` are left out, so content cannot set them and they
    // reflect OnCreate calls alone.
    RegisterComponent<Marker>(reg, "Marker")
        .Field("id", &Marker::id)
        .Field("buddy", &Marker::buddy);
    // The names given here are the keys that content uses and that error paths repeat, so renaming
    // one breaks the JSON in the tests. "hidden" alone goes through a getter and a setter.
    RegisterComponent<Everything>(reg, "Everything")
        .Field("i", &Everything::i)
        .Field("byte", &Everything::byte)
        .Field("f", &Everything::f)
        .Field("d", &Everything::d)
        .Field("b", &Everything::b)
        .Field("s", &Everything::s)
        .Field("kind", &Everything::kind)
        .Field("v2", &Everything::v2)
        .Field("v3", &Everything::v3)
        .Field("v4", &Everything::v4)
        .Field("q", &Everything::q)
        .Field("color", &Everything::color)
        .Field("color32", &Everything::color32)
        .Field("ints", &Everything::ints)
        .Field("flags", &Everything::flags)
        .Field("grid", &Everything::grid)
        .Field("kinds", &Everything::kinds)
        .Field("outer", &Everything::outer)
        .Field("object", &Everything::object)
        .Field("xform", &Everything::xform)
        .Field("rawXform", &Everything::rawXform)
        .Field("marker", &Everything::marker)
        .Field("rawMarker", &Everything::rawMarker)
        .Field("objects", &Everything::objects)
        .Field("blob", &Everything::blob)
        .Field("blobs", &Everything::blobs)
        .Property("hidden", &Everything::Hidden, &Everything::SetHidden);
}

}  // namespace rg::test
