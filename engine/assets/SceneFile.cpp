#include "engine/assets/SceneFile.h"

#include "engine/assets/FieldContext.h"

namespace rg {

std::shared_ptr<SceneFile> SceneFile::FromText(std::string_view text, std::string file,
                                               const TypeRegistry& registry) {
    std::shared_ptr<SceneFile> s(new SceneFile());
    s->file_ = std::move(file);
    s->registry_ = &registry;
    Json doc = ContentSchema::Parse(text, s->file_);
    ReadContext ctx(registry, s->file_);
    if (!doc.is_object()) ctx.Fail("a scene file is an object {\"objects\": [...]}");
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        if (it.key() != "objects") {
            ctx.PushField(it.key());
            ctx.Fail("unknown scene key");
        }
    }
    s->objects_ = doc.value("objects", Json::array());
    if (!s->objects_.is_array()) {
        ctx.PushField("objects");
        ctx.Fail("expected an array of objects");
    }
    for (const Json& node : s->objects_) ContentSchema::CheckNode(node, ctx, "", s->nested_);
    return s;
}

std::shared_ptr<SceneFile> SceneFile::LoadFile(const Resources::LoadRequest& request) {
    const std::string file = request.resourcePath + kExtension;
    return FromText(ContentSchema::ReadFile(request.file, file), file);
}

}  // namespace rg
