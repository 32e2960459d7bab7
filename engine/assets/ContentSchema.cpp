/*
 * Checks the shape of object nodes before anything is built from them, and turns content files
 * into parsed JSON. Text goes through ReadFile and Parse, which bounds the nesting so that later
 * recursion over the tree stays shallow. CheckNode then walks the nodes, loading nested templates
 * as it meets them and keeping the context's object path in step so that a failure names the right
 * object.
 */
#include "engine/assets/ContentSchema.h"

#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

#include "engine/assets/ContentError.h"
#include "engine/assets/FieldContext.h"
#include "engine/assets/JsonReader.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"

namespace rg {

namespace {

bool OneOf(std::string_view key, std::initializer_list<std::string_view> keys) {
    for (std::string_view k : keys) {
        if (k == key) return true;
    }
    return false;
}

// Callers go on to use the value as if the check had passed, so they rely on ctx.Fail not
// returning. That is also why the key is pushed only on failure and never popped.
void RequireKind(bool ok, std::string_view key, std::string_view what, ReadContext& ctx) {
    if (ok) return;
    ctx.PushField(key);
    ctx.Fail("expected " + std::string(what));
}

void CheckComponents(const Json& list, ReadContext& ctx) {
    RequireKind(list.is_array(), "components", "an array of components", ctx);
    for (size_t i = 0; i < list.size(); ++i) {
        const Json& c = list[i];
        // The tests must stay in this order: operator[] on a const Json is undefined for a missing
        // key, so contains has to come first.
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
            ctx.PushField("components");
            ctx.PushIndex(i);
            ctx.Fail("a component is an object with a \"type\" name");
        }
        const std::string type = c["type"].get<std::string>();
        const TypeInfo* info = ctx.registry().Find(type);
        // The registry also holds types that are not components; naming one of those here is
        // refused just like an unknown name.
        if (!info || !info->isComponent) {
            ctx.PushField(type);
            ctx.Fail("unknown component '" + type + "'");
        }
        if (!info->create) {
            ctx.PushField(type);
            ctx.Fail("component '" + type + "' cannot be created from a file");
        }
        // "type" and "enabled" belong to the file format, so they are handled before the lookup
        // among the component's own fields. For those fields only the key is checked here, not the
        // value.
        for (auto it = c.begin(); it != c.end(); ++it) {
            if (it.key() == "type") continue;
            if (it.key() == "enabled") {
                if (!it->is_boolean()) {
                    ctx.PushField(type);
                    ctx.PushField("enabled");
                    ctx.Fail("expected a boolean");
                }
                continue;
            }
            if (!info->FindField(it.key())) {
                ctx.PushField(type);
                ctx.PushField(it.key());
                ctx.Fail("unknown field of " + type);
            }
        }
    }
}

void CheckTransform(const Json& t, ReadContext& ctx) {
    RequireKind(t.is_object(), "transform", "an object", ctx);
    for (auto it = t.begin(); it != t.end(); ++it) {
        if (!OneOf(it.key(), {"position", "rotation", "scale"})) {
            ctx.PushField("transform");
            ctx.PushField(it.key());
            ctx.Fail("unknown transform key (position, rotation, scale)");
        }
    }
}

}  // namespace

// Works depth first. The nested template is loaded before the node's path is set, because a node
// without a name of its own may take the template's.
void ContentSchema::CheckNode(const Json& node, ReadContext& ctx, const std::string& parentPath,
                              NestedMap& nested) {
    if (!node.is_object()) {
        ctx.SetObjectPath(parentPath);
        ctx.Fail("an object node must be a JSON object, got " + std::string(node.type_name()));
    }
    const bool isNested = node.contains("template");
    if (isNested) {
        ctx.SetObjectPath(parentPath);
        RequireKind(node["template"].is_string(), "template", "a template resource path", ctx);
        const std::string path = node["template"].get<std::string>();
        // `nested` is shared by the whole recursion, so a template used by several nodes is
        // requested once, and the map's shared_ptr keeps it loaded.
        if (!nested.count(path)) {
            std::string error;
            std::shared_ptr<Template> t = Resources::Load<Template>(path, &error);
            if (!t) {
                ctx.PushField("template");
                ctx.Fail("cannot load template '" + path + "': " + error);
            }
            nested[path] = std::move(t);
        }
    }
    // With parent "Car" and name "Body" the path is "Car/Body"; at the top of a file it is the
    // name alone.
    const std::string path = JoinPath(parentPath, NodeName(node, nested));
    ctx.SetObjectPath(path);
    for (auto it = node.begin(); it != node.end(); ++it) {
        const std::string& key = it.key();
        const Json& v = it.value();
        if (key == "name" || key == "tag") {
            RequireKind(v.is_string(), key, "a string", ctx);
        } else if (key == "layer") {
            // is_number_integer also covers unsigned values, so 3 passes while 3.0 does not.
            RequireKind(v.is_string() || v.is_number_integer(), key, "a layer name or number", ctx);
        } else if (key == "active") {
            RequireKind(v.is_boolean(), key, "a boolean", ctx);
        } else if (key == "transform") {
            CheckTransform(v, ctx);
        } else if (key == "components") {
            CheckComponents(v, ctx);
        } else if (key == "children") {
            RequireKind(v.is_array(), key, "an array of objects", ctx);
        } else if (key != "template") {
            ctx.PushField(key);
            ctx.Fail("unknown object key");
        }
    }
    // Runs after the key loop, which has already made sure that "children" is an array.
    if (node.contains("children")) {
        for (const Json& child : node["children"]) CheckNode(child, ctx, path, nested);
    }
    // The recursion leaves the path at the last descendant, so it is put back to this node for
    // whatever the caller reports next.
    ctx.SetObjectPath(path);
}

// CheckNode calls this before it has checked the type of "name", so a name that is not a string is
// passed over here and refused there afterwards.
std::string ContentSchema::NodeName(const Json& node, const NestedMap& nested) {
    if (auto it = node.find("name"); it != node.end() && it->is_string())
        return it->get<std::string>();
    if (auto it = node.find("template"); it != node.end() && it->is_string()) {
        auto n = nested.find(it->get<std::string>());
        if (n != nested.end() && n->second) return NodeName(n->second->root(), {});
    }
    return "GameObject";
}

// The root counts as depth 1 and plain values do not count. With limit 2, [[1]] passes, since the
// number at depth 3 is skipped, while [[[]]] has an array at depth 3 and returns true.
bool ContentSchema::NestsDeeperThan(const Json& root, int limit) {
    // An explicit stack: the point is not to recurse as deep as the file.
    std::vector<std::pair<const Json*, int>> open{{&root, 1}};
    while (!open.empty()) {
        // Copies the pair rather than referring to it, because pop_back destroys the element and
        // the loop below may reallocate the vector.
        const auto [value, depth] = open.back();
        open.pop_back();
        if (!value->is_structured()) continue;
        if (depth > limit) return true;
        for (const Json& child : *value) open.emplace_back(&child, depth + 1);
    }
    return false;
}

// Library exceptions are turned into ContentError here, so callers have one failure type to
// handle, with the file named in it.
Json ContentSchema::Parse(std::string_view text, const std::string& file) {
    Json root;
    try {
        root = ParseJson(text);
    } catch (const Json::exception& e) {
        // Syntax errors, and numbers too large for a double (out_of_range).
        std::string what = e.what();
        // Drop the library's "[json.exception.parse_error.101] " prefix.
        if (auto p = what.find("] "); p != std::string::npos) what = what.substr(p + 2);
        throw ContentError(file + ": malformed JSON: " + what);
    }
    // Checking, building and copying a file recurse along its nesting.
    if (NestsDeeperThan(root, kMaxNesting))
        throw ContentError(file + ": nests deeper than " + std::to_string(kMaxNesting) +
                           " levels of objects and arrays");
    return root;
}

// Binary mode keeps the bytes as they are on disk. An empty file gives an empty string, not an
// error, and is left for the parser to judge.
std::string ContentSchema::ReadFile(const std::filesystem::path& path, const std::string& file) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ContentError(file + ": cannot be read");
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Messages name the resource with its extension, not the full path on disk.
Json ContentSchema::ReadJsonResource(std::string_view resource) {
    const std::string file = std::string(resource) + ".json";
    std::string error;
    const auto path = Resources::FindFile(resource, {".json"}, &error);
    if (path.empty()) throw ContentError(error);
    return Parse(ReadFile(path, file), file);
}

}  // namespace rg
