/*
 * Checks the JSON of a scene and wraps it, without building its objects. FromText parses a string,
 * while LoadFile reads a file and gets its document through ParsedFiles; both end in FromDocument,
 * which tests the outer shape and then each node, passing along the map of nested templates.
 */
#include "engine/assets/SceneFile.h"

#include "engine/assets/FieldContext.h"
#include "engine/assets/ParsedFiles.h"

namespace rg {

std::shared_ptr<SceneFile> SceneFile::FromDocument(std::shared_ptr<const Json> doc,
                                                   std::string file, const TypeRegistry& registry) {
    static const Json kNoObjects = Json::array();
    std::shared_ptr<SceneFile> s(new SceneFile());
    s->file_ = std::move(file);
    s->registry_ = &registry;
    s->doc_ = std::move(doc);
    const Json& root = *s->doc_;
    ReadContext ctx(registry, s->file_);
    if (!root.is_object()) ctx.Fail("a scene file is an object {\"objects\": [...]}");
    // Refuses keys other than "objects", so a misspelt "object" is an error and not an empty
    // scene.
    for (auto it = root.begin(); it != root.end(); ++it) {
        if (it.key() != "objects") {
            ctx.PushField(it.key());
            ctx.Fail("unknown scene key");
        }
    }
    auto objects = root.find("objects");
    // Points into doc_, which the SceneFile keeps alive, or at the static empty array when the key
    // is absent; a file holding just {} is thus a valid empty scene.
    s->objects_ = objects == root.end() ? &kNoObjects : &*objects;
    if (!s->objects_->is_array()) {
        ctx.PushField("objects");
        ctx.Fail("expected an array of objects");
    }
    for (const Json& node : *s->objects_) ContentSchema::CheckNode(node, ctx, "", s->nested_);
    return s;
}

std::shared_ptr<SceneFile> SceneFile::FromText(std::string_view text, std::string file,
                                               const TypeRegistry& registry) {
    auto doc = std::make_shared<const Json>(ContentSchema::Parse(text, file));
    return FromDocument(std::move(doc), std::move(file), registry);
}

std::shared_ptr<SceneFile> SceneFile::LoadFile(const Resources::LoadRequest& request) {
    const std::string file = request.resourcePath + kExtension;
    const std::string text = ContentSchema::ReadFile(request.file, file);
    auto doc = ParsedFiles::Get<Json>(request.file, text,
                                      [&] { return ContentSchema::Parse(text, file); });
    return FromDocument(std::move(doc), file, TypeRegistry::Global());
}

}  // namespace rg
