/*
 * Turns a live object tree into nested JSON nodes. A first walk gives every object its path, and a
 * second writes the nodes, asking that table for the text of each object reference.
 */
#include "engine/assets/ObjectWriter.h"

#include <unordered_map>

#include "engine/assets/ContentError.h"
#include "engine/assets/ContentSchema.h"
#include "engine/assets/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"

namespace rg {

namespace {

void CollectPaths(const GameObject& g, const std::string& path,
                  std::unordered_map<const GameObject*, std::string>& out) {
    out[&g] = path;
    for (Transform* c : g.transform().children())
        CollectPaths(c->gameObject(), ContentSchema::JoinPath(path, c->gameObject().name()), out);
}

Json WriteNode(const GameObject& g, const TypeRegistry& registry, WriteContext& ctx) {
    Json node = Json::object();
    node["name"] = g.name();
    // Tag, layer and active flag are written only when they differ from "Untagged", 0 and true;
    // the transform is written in full every time.
    if (g.tag() != "Untagged") node["tag"] = g.tag();
    if (g.layer() != 0) {
        const std::string& name = Layers::LayerToName(g.layer());
        // A layer without a name is written as its number, a form ObjectBuilder also reads.
        node["layer"] = name.empty() ? Json(g.layer()) : Json(name);
    }
    if (!g.activeSelf()) node["active"] = false;
    const Transform& t = g.transform();
    Json tr = Json::object();
    FieldCodec<Vec3>::Write(t.localPosition(), tr["position"], ctx);
    FieldCodec<Quat>::Write(t.localRotation(), tr["rotation"], ctx);
    FieldCodec<Vec3>::Write(t.localScale(), tr["scale"], ctx);
    node["transform"] = std::move(tr);
    Json comps = Json::array();
    for (const auto& c : g.components()) {
        const TypeInfo* info = registry.Find(*c);
        if (!info)
            throw ContentError("cannot write component '" + registry.NameOf(*c) + "' of '" +
                               g.name() + "': it is not registered for content");
        Json jc = Json::object();
        jc["type"] = info->name;
        if (!c->enabled()) jc["enabled"] = false;
        const void* self = info->fromComponent(c.get());
        for (const FieldInfo& f : info->fields) {
            // Names the field for error messages in the form "Rigidbody.mass".
            ctx.PushField(info->name + "." + f.name);
            // Indexing with the field's name creates its key, which the writer then fills in
            // place.
            f.write(self, jc[f.name], ctx);
            ctx.PopField();
        }
        comps.push_back(std::move(jc));
    }
    if (!comps.empty()) node["components"] = std::move(comps);
    Json children = Json::array();
    for (Transform* child : t.children())
        children.push_back(WriteNode(child->gameObject(), registry, ctx));
    if (!children.empty()) node["children"] = std::move(children);
    return node;
}

}  // namespace

Json ObjectWriter::Write(const GameObject& root, const TypeRegistry& registry) {
    std::unordered_map<const GameObject*, std::string> paths;
    // The table must be complete before writing starts, because a component may refer to an object
    // further on in the tree.
    CollectPaths(root, root.name(), paths);
    // An object outside the tree has no entry and yields nullopt. The lambda holds paths by
    // reference, so the table has to outlive ctx.
    WriteContext ctx(registry, [&paths](const GameObject* g) -> std::optional<std::string> {
        auto it = paths.find(g);
        if (it == paths.end()) return std::nullopt;
        return it->second;
    });
    return WriteNode(root, registry, ctx);
}

}  // namespace rg
