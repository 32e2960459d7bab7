/*
 * Turns JSON object nodes into live GameObjects, recursing from each node into its children. The
 * objects of one file share a Scope, whose path table fills as nodes are built and is consulted by
 * Resolve once the whole file stands, so a reference may name an object that comes later. A node
 * that names a template is built in an inner Scope, then entered into the outer one and overridden
 * by the node's own keys. Roots are recorded as soon as they are created, so a throw midway still
 * leaves them reachable.
 */
#include "engine/assets/ObjectBuilder.h"

#include "engine/assets/FieldCodec.h"
#include "engine/assets/Template.h"
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"

namespace rg {

namespace {

// Calls reg(path, object) for `g` and every descendant, by their built names.
void RegisterTree(GameObject& g, const std::string& path, auto&& reg) {
    reg(path, &g);
    for (Transform* child : g.transform().children()) {
        RegisterTree(child->gameObject(), ContentSchema::JoinPath(path, child->gameObject().name()),
                     reg);
    }
}

template <class V>
V ReadValue(const Json& j, ReadContext& ctx, std::string_view key) {
    V v{};
    ctx.PushField(key);
    FieldCodec<V>::Read(j, v, ctx);
    ctx.PopField();
    return v;
}

}  // namespace

// A third object on the same path finds the null entry and leaves it null, so a path once marked
// ambiguous stays that way.
void ObjectBuilder::Scope::Register(const std::string& path, GameObject* obj) {
    auto [it, fresh] = paths.emplace(path, obj);
    if (!fresh) it->second = nullptr;  // two objects share the path
}

// An unknown path goes back as null for ResolveDeferred to deal with, while an ambiguous one fails
// here. Duplicate paths therefore go unreported until a reference uses one.
void ObjectBuilder::Scope::Resolve() {
    ctx.ResolveDeferred([this](std::string_view path) -> GameObject* {
        auto it = paths.find(std::string(path));
        if (it == paths.end()) return nullptr;
        if (!it->second)
            ctx.Fail("ambiguous reference: more than one object is '" + std::string(path) + "'");
        return it->second;
    });
}

GameObject* ObjectBuilder::BuildTemplate(const Template& tmpl, Transform* parent) {
    Scope scope{ReadContext(registry_, tmpl.file()), tmpl.nestedMap(), {}};
    GameObject* root = BuildNode(tmpl.root(), parent, scope, "");
    scope.Resolve();
    return root;
}

void ObjectBuilder::BuildRoots(const Json& objects, const std::string& file,
                               const ContentSchema::NestedMap& nested) {
    Scope scope{ReadContext(registry_, file), nested, {}};
    // All roots share one scope, so a reference in the first root can name an object under the
    // last.
    for (const Json& node : objects) BuildNode(node, nullptr, scope, "");
    scope.Resolve();
}

void ObjectBuilder::Track(GameObject* obj, Transform* parent) {
    // depth_ is above zero only inside BuildChildren, so children are not listed and are reached
    // through their root. A template used as a root node is listed once, by the BuildNode call
    // that creates its object.
    if (depth_ == 0) roots_.push_back(obj);
    if (parent) obj->transform().SetParent(parent, false);
}

GameObject* ObjectBuilder::BuildNode(const Json& node, Transform* parent, Scope& scope,
                                     const std::string& parentPath) {
    if (node.contains("template")) return BuildNested(node, parent, scope, parentPath);
    const std::string name = ContentSchema::NodeName(node, scope.nested);
    const std::string path = ContentSchema::JoinPath(parentPath, name);
    GameObject* obj = Engine::Current().CreateObject(name);
    Track(obj, parent);
    scope.Register(path, obj);
    scope.ctx.SetObjectPath(path);
    // This object's keys and components are read before its children are built, because each child
    // moves the context's object path on to itself.
    ApplyObjectKeys(node, *obj, scope);
    if (auto it = node.find("components"); it != node.end()) AddComponents(*it, *obj, scope);
    BuildChildren(node, *obj, scope, path);
    return obj;
}

GameObject* ObjectBuilder::BuildNested(const Json& node, Transform* parent, Scope& scope,
                                       const std::string& parentPath) {
    const std::string templatePath = node["template"].get<std::string>();
    auto found = scope.nested.find(templatePath);
    if (found == scope.nested.end() || !found->second) {
        // No object exists yet, so the failure is placed at the parent's path. Fail must throw,
        // since the entry is dereferenced just below.
        scope.ctx.SetObjectPath(parentPath);
        scope.ctx.Fail("template '" + templatePath + "' was not loaded");
    }
    const Template& tmpl = *found->second;
    // The nested file's own references resolve among its own objects.
    Scope inner{ReadContext(registry_, tmpl.file()), tmpl.nestedMap(), {}};
    GameObject* obj = BuildNode(tmpl.root(), parent, inner, "");
    inner.Resolve();

    if (auto it = node.find("name"); it != node.end()) obj->SetName(it->get<std::string>());
    const std::string path = ContentSchema::JoinPath(parentPath, obj->name());
    // Runs after the rename, so the outer file finds these objects under the new root name, and
    // before BuildChildren, which registers the added children itself; entering those twice would
    // make their paths ambiguous.
    RegisterTree(*obj, path, [&](const std::string& p, GameObject* g) { scope.Register(p, g); });
    scope.ctx.SetObjectPath(path);
    ApplyObjectKeys(node, *obj, scope);
    if (auto it = node.find("components"); it != node.end()) AddComponents(*it, *obj, scope);
    BuildChildren(node, *obj, scope, path);
    return obj;
}

// A key absent from the node changes nothing, which lets a nested node override only part of what
// its template set.
void ObjectBuilder::ApplyObjectKeys(const Json& node, GameObject& obj, Scope& scope) {
    ReadContext& ctx = scope.ctx;
    if (auto it = node.find("tag"); it != node.end()) obj.SetTag(it->get<std::string>());
    if (auto it = node.find("layer"); it != node.end()) {
        int layer = -1;
        ctx.PushField("layer");
        if (it->is_string()) {
            layer = Layers::NameToLayer(it->get<std::string>());
            if (layer < 0)
                ctx.Fail("unknown layer '" + it->get<std::string>() +
                         "' (layers are named in project.json)");
        } else {
            layer = it->get<int>();
            if (layer < 0 || layer >= Layers::kCount) ctx.Fail("layer numbers are 0..31");
        }
        ctx.PopField();
        obj.SetLayer(layer);
    }
    if (auto it = node.find("transform"); it != node.end()) {
        Transform& t = obj.transform();
        ctx.PushField("transform");
        if (auto p = it->find("position"); p != it->end())
            t.SetLocalPosition(ReadValue<Vec3>(*p, ctx, "position"));
        if (auto r = it->find("rotation"); r != it->end())
            t.SetLocalRotation(ReadValue<Quat>(*r, ctx, "rotation"));
        if (auto s = it->find("scale"); s != it->end()) {
            // A lone number such as 2 is read as one float and passed to Vec3's single-value
            // constructor; other forms are read as a full Vec3.
            if (s->is_number()) {
                t.SetLocalScale(Vec3(ReadValue<float>(*s, ctx, "scale")));
            } else {
                t.SetLocalScale(ReadValue<Vec3>(*s, ctx, "scale"));
            }
        }
        ctx.PopField();
    }
    if (auto it = node.find("active"); it != node.end()) obj.SetActive(it->get<bool>());
}

void ObjectBuilder::AddComponents(const Json& list, GameObject& obj, Scope& scope) {
    ReadContext& ctx = scope.ctx;
    for (const Json& c : list) {
        const std::string type = c["type"].get<std::string>();
        const TypeInfo* info = registry_.Find(type);
        std::unique_ptr<Component> comp = info->create();
        // The field readers cast their untyped owner back to the registered type, so they need
        // this pointer and not the Component pointer, whose address may differ.
        void* self = info->fromComponent(comp.get());
        ctx.PushField(type);
        for (auto it = c.begin(); it != c.end(); ++it) {
            if (it.key() == "type") continue;
            if (it.key() == "enabled") {
                comp->SetEnabled(it->get<bool>());
                continue;
            }
            const FieldInfo* f = info->FindField(it.key());
            ctx.PushField(it.key());
            // Fail must throw here too, as f is used on the next line.
            if (!f) ctx.Fail("unknown field of " + type);
            f->read(self, it.value(), ctx);
            ctx.PopField();
        }
        ctx.PopField();
        // Attached only after its fields are read. The move hands over ownership without
        // relocating the component.
        obj.AddComponent(std::move(comp));
    }
}

void ObjectBuilder::BuildChildren(const Json& node, GameObject& obj, Scope& scope,
                                  const std::string& path) {
    auto it = node.find("children");
    if (it == node.end()) return;
    ++depth_;
    for (const Json& child : *it) BuildNode(child, &obj.transform(), scope, path);
    --depth_;
}

}  // namespace rg
