#pragma once
// Small components and records with one field of every reflected kind, shared
// by the content tests.
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Reflection.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace rg::test {

enum class Kind { Car = 0, Plane = 1, Boss = 7 };

struct Inner {
    int level = 0;
    float step = 0;
    Ref<GameObject> target;
};

struct Outer {
    std::string label;
    Inner inner;
    std::vector<Inner> list;
};

class Marker : public Component {
  public:
    int id = 0;
    Ref<GameObject> buddy;
    int created = 0;
    inline static int totalCreated = 0;  // every OnCreate of any Marker
    void OnCreate() override {
        ++created;
        ++totalCreated;
    }
};

// A loadable asset type for asset-reference fields.
struct Blob {
    std::string text;
};

class Everything : public Component {
  public:
    int i = 0;
    unsigned char byte = 0;
    float f = 0;
    double d = 0;
    bool b = false;
    std::string s;
    Kind kind = Kind::Car;
    Vec2 v2{0};
    Vec3 v3{0};
    Vec4 v4{0};
    Quat q{1, 0, 0, 0};
    Color color;
    Color32 color32;
    std::vector<int> ints;
    std::vector<bool> flags;
    std::vector<std::vector<float>> grid;
    std::vector<Kind> kinds;
    Outer outer;
    Ref<GameObject> object;
    Ref<Transform> xform;
    Transform* rawXform = nullptr;
    Ref<Marker> marker;
    Marker* rawMarker = nullptr;
    std::vector<Ref<GameObject>> objects;
    std::shared_ptr<Blob> blob;
    std::vector<std::shared_ptr<Blob>> blobs;

    int hidden = 0;
    int Hidden() const { return hidden; }
    void SetHidden(int v) { hidden = v; }
};

// Registers the sample types into `reg`.
void RegisterSampleTypes(TypeRegistry& reg);

}  // namespace rg::test
