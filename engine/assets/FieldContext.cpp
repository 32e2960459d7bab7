/*
 * Keeps the location and lookups a field needs while it is read, written or copied, and turns a
 * failure into a ContentError naming that location. In a read, assets load at once, but object
 * references are queued by DeferObjectRef and bound by ResolveDeferred after the tree exists. In a
 * copy, the two maps must hold the source tree's entries before references are remapped.
 */
#include "engine/assets/FieldContext.h"

#include "engine/assets/ContentError.h"
#include "engine/assets/Resources.h"

namespace rg {

namespace {
std::string JoinFields(const std::vector<std::string>& fields) {
    std::string out;
    for (const std::string& f : fields) {
        // Index parts attach without a dot: "wheels", "[2]", "radius" joins to "wheels[2].radius".
        if (!out.empty() && f.front() != '[') out += '.';
        out += f;
    }
    return out;
}
}  // namespace

ReadContext::ReadContext(const TypeRegistry& registry, std::string file)
    : registry_(registry), file_(std::move(file)) {}

void ReadContext::PushField(std::string_view name) { fields_.emplace_back(name); }
void ReadContext::PushIndex(size_t index) {
    std::string part(1, '[');
    part.append(std::to_string(index));
    part.push_back(']');
    fields_.push_back(std::move(part));
}
void ReadContext::PopField() {
    if (!fields_.empty()) fields_.pop_back();
}
std::string ReadContext::fieldPath() const { return JoinFields(fields_); }

void ReadContext::Fail(std::string_view what) const {
    std::string msg = file_;
    std::string where;
    if (!objectPath_.empty()) where = "object '" + objectPath_ + "'";
    if (!fields_.empty()) {
        if (!where.empty()) where += ", ";
        where += "field '" + fieldPath() + "'";
    }
    if (!where.empty()) msg += ": " + where;
    msg += ": ";
    msg += what;
    throw ContentError(msg);
}

void ReadContext::DeferObjectRef(std::string path, Assign assign) {
    // The object path and field stack are copied, since both will have changed by the time the
    // reference is resolved.
    deferred_.push_back({std::move(path), objectPath_, fields_, std::move(assign)});
}

void ReadContext::ResolveDeferred(const std::function<GameObject*(std::string_view)>& find) {
    std::vector<Deferred> pending;
    // Taking the queue first lets an assignment defer another reference without disturbing this
    // loop; such an addition waits for the next call.
    pending.swap(deferred_);
    const std::string savedObject = objectPath_;
    const std::vector<std::string> savedFields = fields_;
    for (Deferred& d : pending) {
        // Puts back the location saved at deferral, so a failure here or inside `assign` names the
        // referencing field.
        objectPath_ = d.objectPath;
        fields_ = d.fields;
        GameObject* target = find(d.path);
        if (!target) Fail("dangling reference: no object '" + d.path + "' in this file");
        d.assign(*target, *this);
    }
    objectPath_ = savedObject;
    fields_ = savedFields;
}

std::shared_ptr<void> ReadContext::LoadAsset(std::type_index type, const std::string& path) {
    std::string error;
    std::shared_ptr<void> asset = Resources::LoadUntyped(type, path, &error);
    if (!asset) Fail(error);
    return asset;
}

WriteContext::WriteContext(const TypeRegistry& registry,
                           std::function<std::optional<std::string>(const GameObject*)> pathOf)
    : registry_(registry), pathOf_(std::move(pathOf)) {}

std::string WriteContext::AssetPath(const void* asset) const { return Resources::PathOf(asset); }

void WriteContext::Fail(std::string_view what) const {
    std::string msg = "writing";
    if (!fields_.empty()) msg += " field '" + JoinFields(fields_) + "'";
    msg += ": ";
    msg += what;
    throw ContentError(msg);
}

GameObject* CopyContext::Object(GameObject* from) const {
    auto it = objects_.find(from);
    // Returning `from` when unmapped keeps a non-null input from becoming null here, which
    // codec::Remap relies on when it dereferences the result for its transform.
    return it == objects_.end() ? from : it->second;
}

Component* CopyContext::ComponentOf(Component* from) const {
    auto it = components_.find(from);
    return it == components_.end() ? from : it->second;
}

}  // namespace rg
