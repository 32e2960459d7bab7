/*
 * Connects the animation code to the engine: it registers the authored fields of the two player
 * components and the loaders for clip and controller files. A loader reads the file to JSON, then
 * parses it with the file name added to any error. Loading a controller also loads the clips its
 * states name, through Resources.
 */
#include "engine/render/anim/AnimationTypes.h"

#include <fstream>
#include <stdexcept>

#include "engine/assets/Reflection.h"
#include "engine/assets/Resources.h"
#include "engine/render/anim/Animation.h"
#include "engine/render/anim/AnimationJson.h"
#include "engine/render/anim/Animator.h"

namespace rg {

namespace {

// JSON syntax errors do not derive from std::runtime_error, so they are converted to the one type
// the other errors use.
nlohmann::json ReadFile(const Resources::LoadRequest& r) {
    std::ifstream in(r.file);
    if (!in) throw std::runtime_error("cannot open " + r.file.string());
    try {
        return nlohmann::json::parse(in);
    } catch (const nlohmann::json::parse_error& e) {
        throw std::runtime_error(r.file.string() + ": " + e.what());
    }
}

// "UI/Anim/RedTip" -> "RedTip": a clip is known by its file's name.
std::string LastPart(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Wraps the parse step only. ReadFile already puts the file name in its messages, and running it
// in here would repeat it.
template <class F>
auto WithFileName(const Resources::LoadRequest& r, F parse) {
    try {
        return parse();
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(r.file.string() + ": " + e.what());
    }
}

}  // namespace

// The strings are the names used in authored data, so renaming one affects existing content.
// Animation's onEvent is not among them and has to be set from code.
void RegisterAnimationTypes(TypeRegistry& reg) {
    RegisterComponent<Animation>(reg, "Animation")
        .Field("clip", &Animation::clip)
        .Field("clips", &Animation::clips)
        .Field("playAutomatically", &Animation::playAutomatically)
        .Field("useUnscaledTime", &Animation::useUnscaledTime)
        .Field("speed", &Animation::speed);
    RegisterComponent<Animator>(reg, "Animator")
        .Field("controller", &Animator::controller)
        .Field("speed", &Animator::speed)
        .Field("useUnscaledTime", &Animator::useUnscaledTime);
}

void RegisterAnimationLoaders() {
    Resources::RegisterLoader<AnimationClip>(".anim.json", [](const Resources::LoadRequest& r) {
        const nlohmann::json j = ReadFile(r);
        return WithFileName(r, [&] { return ParseAnimationClip(j, LastPart(r.resourcePath)); });
    });
    Resources::RegisterLoader<AnimatorController>(
        ".controller.json", [](const Resources::LoadRequest& r) {
            const nlohmann::json j = ReadFile(r);
            auto resolve = [](std::string_view path) {
                std::string error;
                auto clip = Resources::Load<AnimationClip>(path, &error);
                // Throwing keeps the loader's own reason. The parser adds the state's field and
                // WithFileName the controller's file.
                if (!clip) throw std::runtime_error(error);
                return clip;
            };
            return WithFileName(
                r, [&] { return ParseAnimatorController(j, resolve, LastPart(r.resourcePath)); });
        });
}

}  // namespace rg
