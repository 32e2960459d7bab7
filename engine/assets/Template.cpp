/*
 * Turns template JSON into checked Template objects. The ways in, from text, from JSON and from a
 * file, meet in FromDocument, which checks the node, collects nested templates and then builds the
 * tree once on trial. LoadFile also keeps a stack of the paths being loaded, so that a template
 * nesting itself is caught. Prototypes makes component instances on first demand, with their
 * fields read but no object tree.
 */
#include "engine/assets/Template.h"

#include <algorithm>

#include "engine/assets/ContentError.h"
#include "engine/assets/FieldContext.h"
#include "engine/assets/ObjectBuilder.h"
#include "engine/assets/ParsedFiles.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace rg {

namespace {

// Templates being loaded right now, to refuse one that nests itself.
std::vector<std::string>& LoadingStack() {
    static std::vector<std::string> stack;
    return stack;
}

// Builds the tree once inside a creation batch and frees it before the batch
// closes, so no component is ever created: the values and references of the
// whole file are checked without side effects.
void TrialBuild(const Template& t) {
    Engine* engine = Engine::TryCurrent();
    // Without an engine there is nothing to build into, so the trial is skipped and only the shape
    // of the file gets checked.
    if (!engine) return;
    ObjectBuilder builder(t.registry());
    engine->BeginCreationBatch();
    // Whatever is thrown, the objects are freed and the batch is closed before the exception
    // travels on, so that each BeginCreationBatch keeps its matching end.
    try {
        builder.BuildTemplate(t, nullptr);
    } catch (...) {
        for (GameObject* root : builder.roots()) engine->DestroyImmediate(root);
        engine->EndCreationBatch();
        throw;
    }
    for (GameObject* root : builder.roots()) engine->DestroyImmediate(root);
    engine->EndCreationBatch();
}

}  // namespace

std::shared_ptr<Template> Template::FromDocument(std::shared_ptr<const Json> root, std::string file,
                                                 std::string resourcePath,
                                                 const TypeRegistry& registry) {
    std::shared_ptr<Template> t(new Template());
    t->root_ = std::move(root);
    t->file_ = std::move(file);
    t->resourcePath_ = std::move(resourcePath);
    t->registry_ = &registry;
    ReadContext ctx(registry, t->file_);
    if (!t->root_->is_object()) ctx.Fail("a template file holds one object node");
    ContentSchema::CheckNode(*t->root_, ctx, "", t->nested_);
    // Comes last: the build needs the registry and the nested templates set up above.
    TrialBuild(*t);
    return t;
}

std::shared_ptr<Template> Template::FromJson(Json root, std::string file, std::string resourcePath,
                                             const TypeRegistry& registry) {
    return FromDocument(std::make_shared<const Json>(std::move(root)), std::move(file),
                        std::move(resourcePath), registry);
}

std::shared_ptr<Template> Template::FromText(std::string_view text, std::string file,
                                             std::string resourcePath,
                                             const TypeRegistry& registry) {
    Json root = ContentSchema::Parse(text, file);
    return FromJson(std::move(root), std::move(file), std::move(resourcePath), registry);
}

std::shared_ptr<Template> Template::LoadFile(const Resources::LoadRequest& request) {
    const std::string file = request.resourcePath + kExtension;
    auto& stack = LoadingStack();
    // With "A" and "B" on the stack, a request for "A" fails with the chain "A -> B -> A"; without
    // this test the two would load each other until the call stack ran out.
    if (std::find(stack.begin(), stack.end(), request.resourcePath) != stack.end()) {
        std::string chain;
        for (const std::string& s : stack) chain += s + " -> ";
        throw ContentError(file + ": template nests itself (" + chain + request.resourcePath + ")");
    }
    if (stack.size() >= size_t(ContentSchema::kMaxTemplateNesting)) {
        throw ContentError(file + ": templates nest deeper than " +
                           std::to_string(ContentSchema::kMaxTemplateNesting) + " files (" +
                           stack.front() + " -> ... -> " + request.resourcePath + ")");
    }
    // Pushed only after both tests, and popped on success and on failure alike; a path left behind
    // would make its next load look like self-nesting.
    stack.push_back(request.resourcePath);
    try {
        const std::string text = ContentSchema::ReadFile(request.file, file);
        auto root = ParsedFiles::Get<Json>(request.file, text,
                                           [&] { return ContentSchema::Parse(text, file); });
        auto t = FromDocument(std::move(root), file, request.resourcePath, TypeRegistry::Global());
        stack.pop_back();
        return t;
    } catch (...) {
        stack.pop_back();
        throw;
    }
}

std::shared_ptr<Template> Template::Nested(const std::string& path) const {
    auto it = nested_.find(path);
    return it == nested_.end() ? nullptr : it->second;
}

// The pointers belong to this template or to the ones it nests, so callers may use them only while
// the owners live: nested_ holds the inner templates and ownPrototypes_ the components made here.
const std::vector<const Component*>& Template::Prototypes() const {
    if (prototypesBuilt_) return prototypes_;
    prototypesBuilt_ = true;
    // A nested template at the root brings its root components first.
    if (auto it = root_->find("template"); it != root_->end()) {
        if (auto n = Nested(it->get<std::string>())) {
            const auto& inner = n->Prototypes();
            prototypes_.insert(prototypes_.end(), inner.begin(), inner.end());
        }
    }
    auto list = root_->find("components");
    if (list == root_->end()) return prototypes_;
    ReadContext ctx(*registry_, file_);
    ctx.SetObjectPath(ContentSchema::NodeName(*root_, nested_));
    for (const Json& c : *list) {
        const TypeInfo* info = registry_->Find(c["type"].get<std::string>());
        if (!info || !info->create) continue;
        std::unique_ptr<Component> comp = info->create();
        void* self = info->fromComponent(comp.get());
        // A key with no matching field is passed over. A bad value drops only this component: the
        // error is logged and the rest of the list goes on.
        try {
            for (auto it = c.begin(); it != c.end(); ++it) {
                if (const FieldInfo* f = info->FindField(it.key())) f->read(self, it.value(), ctx);
            }
        } catch (const ContentError& e) {
            log::Error("{}", e.what());
            continue;
        }
        // Object references are never resolved: a prototype has no tree.
        prototypes_.push_back(comp.get());
        // The pointer stored above stays good, since moving a unique_ptr leaves the component
        // where it is.
        ownPrototypes_.push_back(std::move(comp));
    }
    return prototypes_;
}

}  // namespace rg
