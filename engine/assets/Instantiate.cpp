/*
 * Builds object trees from templates or live objects through one shared path. Each overload
 * supplies a builder and a build step to Batched, which opens the creation batch, runs the step,
 * and either closes the batch or frees the partial tree first. ContentError thrown while building
 * ends here as a null result plus a message.
 */
#include "engine/assets/Instantiate.h"

#include "engine/assets/ContentError.h"
#include "engine/assets/ObjectBuilder.h"
#include "engine/assets/ObjectCloner.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace rg {

namespace {

// Runs `build` inside a creation batch; on failure frees what it made before
// the batch closes (so no component of it is ever created) and reports.
template <class Builder, class Build>
GameObject* Batched(Builder& builder, Build build, std::string* error) {
    Engine& engine = Engine::Current();
    engine.BeginCreationBatch();
    GameObject* root = nullptr;
    try {
        root = build();
    } catch (const ContentError& e) {
        // `root` is still null when the build throws, so the partial tree is reached through the
        // builder's own list.
        for (GameObject* r : builder.roots()) engine.DestroyImmediate(r);
        engine.EndCreationBatch();
        if (error) {
            *error = e.what();
        } else {
            log::Error("{}", e.what());
        }
        return nullptr;
    }
    // The handle is taken before the batch closes, because closing it may run code that destroys
    // the root and would leave a raw pointer dangling.
    Ref<GameObject> alive(root);
    engine.EndCreationBatch();
    return alive.get();  // an OnCreate may have destroyed it at once
}

}  // namespace

GameObject* Instantiate(const Template& tmpl, Transform* parent, std::string* error) {
    ObjectBuilder builder(tmpl.registry());
    return Batched(
        builder, [&] { return builder.BuildTemplate(tmpl, parent); }, error);
}

GameObject* Instantiate(const std::shared_ptr<Template>& tmpl, Transform* parent,
                        std::string* error) {
    if (!tmpl) {
        if (error)
            *error = "Instantiate: no template";
        else
            log::Error("Instantiate: no template");
        return nullptr;
    }
    return Instantiate(*tmpl, parent, error);
}

GameObject* Instantiate(const Template& tmpl, Vec3 position, Quat rotation, Transform* parent,
                        std::string* error) {
    ObjectBuilder builder(tmpl.registry());
    return Batched(
        builder,
        [&] {
            GameObject* root = builder.BuildTemplate(tmpl, parent);
            // Set after the build to override the template's root pose, yet inside the batch, so
            // OnCreate already sees the final pose.
            root->transform().SetPosition(position);
            root->transform().SetRotation(rotation);
            return root;
        },
        error);
}

GameObject* Instantiate(const GameObject& original, Transform* parent, std::string* error) {
    ObjectCloner cloner(TypeRegistry::Global());
    return Batched(
        cloner, [&] { return cloner.Clone(original, parent); }, error);
}

Component* InstantiateComponent(const Component& component, Transform* parent, std::string* error) {
    ObjectCloner cloner(TypeRegistry::Global());
    GameObject* copy = Batched(
        cloner, [&] { return cloner.Clone(component.gameObject(), parent); }, error);
    // Null here means the clone failed or its root was destroyed as the batch closed.
    if (!copy) return nullptr;
    Component* c = cloner.CopyOf(component);
    // Getting the original back means no copy was recorded, so null is returned to keep callers
    // from changing the source.
    return c == &component ? nullptr : c;
}

}  // namespace rg
