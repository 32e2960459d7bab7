/*
 * Resolves shader names to a kind and stores the values a surface is drawn with. The kind decides
 * blending and the default draw queue. Property access by name goes first to the dedicated fields
 * for "_Color" and "_MainTex"; other colours and floats live in small lists searched from the
 * front, while other texture names have no storage. Ids come from one process-wide counter, which
 * construction and Clone both draw on.
 */
#include "engine/render/Material.h"

#include <algorithm>
#include <atomic>
#include <cctype>

#include "engine/core/Log.h"

namespace rg {

namespace {

// Atomic, so materials made on different threads still get different ids. Counting starts at 1.
uint64_t NextMaterialId() {
    static std::atomic<uint64_t> next{1};
    return next++;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

// Returns a pointer into the list, or null when the key is absent. Adding to the list may move its
// elements, so use the pointer before the next insertion.
template <class V>
V* FindProperty(std::vector<std::pair<std::string, V>>& list, std::string_view key) {
    for (auto& [k, v] : list) {
        if (k == key) return &v;
    }
    return nullptr;
}
template <class V>
const V* FindProperty(const std::vector<std::pair<std::string, V>>& list, std::string_view key) {
    for (const auto& [k, v] : list) {
        if (k == key) return &v;
    }
    return nullptr;
}

constexpr std::string_view kColor = "_Color";
constexpr std::string_view kMainTex = "_MainTex";

}  // namespace

bool ShaderKindFromName(std::string_view name, ShaderKind& out) {
    static const std::pair<const char*, ShaderKind> kNames[] = {
        {"lit", ShaderKind::Lit},
        {"standard", ShaderKind::Lit},
        {"diffuse", ShaderKind::Lit},
        {"mobile/diffuse", ShaderKind::Lit},
        {"legacy shaders/diffuse", ShaderKind::Lit},
        {"unlit", ShaderKind::Unlit},
        {"unlit/color", ShaderKind::Unlit},
        {"unlit/texture", ShaderKind::Unlit},
        {"transparent", ShaderKind::Transparent},
        {"unlit/transparent", ShaderKind::Transparent},
        {"particles/alpha blended", ShaderKind::Transparent},
        {"additive", ShaderKind::Additive},
        {"particles/additive", ShaderKind::Additive},
        {"sky", ShaderKind::Sky},
        {"skybox/procedural", ShaderKind::Sky},
    };
    // Only the case is folded; the rest must match exactly, so "Unlit/Color" is found but "unlit /
    // color" is not.
    const std::string key = Lower(name);
    for (const auto& [n, k] : kNames) {
        if (key == n) {
            out = k;
            return true;
        }
    }
    return false;
}

const char* ShaderKindName(ShaderKind kind) {
    switch (kind) {
        case ShaderKind::Lit:
            return "lit";
        case ShaderKind::Unlit:
            return "unlit";
        case ShaderKind::Transparent:
            return "transparent";
        case ShaderKind::Additive:
            return "additive";
        case ShaderKind::Sky:
            return "sky";
    }
    // Reached only by a value outside the enum; it gives the same fallback as SetShader.
    return "lit";
}

Material::Material(std::string_view shader) : id_(NextMaterialId()) { SetShader(shader); }

std::shared_ptr<Material> Material::Create(std::string_view shader, Color color) {
    auto m = std::make_shared<Material>(shader);
    m->SetColor(color);
    return m;
}

// The name is kept as given even when it is unknown, so shader() can return a name that is not in
// the table while kind() is Lit.
void Material::SetShader(std::string_view shader) {
    if (!ShaderKindFromName(shader, kind_)) {
        log::Warn("unknown shader '{}', drawing with 'lit'", shader);
        kind_ = ShaderKind::Lit;
    }
    shaderName_ = std::string(shader);
}

bool Material::isTransparent() const {
    return kind_ == ShaderKind::Transparent || kind_ == ShaderKind::Additive;
}

int Material::renderQueue() const {
    // Zero counts as an explicit queue. Setting a negative value hands the choice back to the
    // shader kind.
    if (renderQueue_ >= 0) return renderQueue_;
    if (kind_ == ShaderKind::Sky) return 1000;
    return isTransparent() ? 3000 : 2000;
}

void Material::SetColor(std::string_view property, Color c) {
    // "_Color" must not enter the list: color() reads color_ alone and would miss it there.
    if (property == kColor) {
        color_ = c;
    } else if (Color* v = FindProperty(colors_, property)) {
        *v = c;
    } else {
        colors_.emplace_back(std::string(property), c);
    }
}

Color Material::GetColor(std::string_view property) const {
    if (property == kColor) return color_;
    const Color* v = FindProperty(colors_, property);
    return v ? *v : Color::White();
}

bool Material::HasColor(std::string_view property) const {
    // "_Color" has a value from the start, so it is reported as present even if nobody set it.
    return property == kColor || FindProperty(colors_, property) != nullptr;
}

void Material::SetFloat(std::string_view property, float value) {
    if (float* v = FindProperty(floats_, property)) {
        *v = value;
    } else {
        floats_.emplace_back(std::string(property), value);
    }
}

float Material::GetFloat(std::string_view property, float fallback) const {
    const float* v = FindProperty(floats_, property);
    return v ? *v : fallback;
}

void Material::SetTexture(std::string_view property, std::shared_ptr<Texture> t) {
    if (property == kMainTex) {
        mainTexture = std::move(t);
    } else {
        // The texture is dropped here, and GetTexture returns null for such a name.
        log::Warn("material '{}' has no texture slot '{}'", name, property);
    }
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view property) const {
    return property == kMainTex ? mainTexture : nullptr;
}

void Material::SetTextureOffset(std::string_view property, Vec2 offset) {
    // Other names are ignored without a warning; the getters answer them with offset 0 and scale
    // 1, which leave uvs unchanged.
    if (property == kMainTex) mainTextureOffset = offset;
}
void Material::SetTextureScale(std::string_view property, Vec2 scale) {
    if (property == kMainTex) mainTextureScale = scale;
}
Vec2 Material::GetTextureOffset(std::string_view property) const {
    return property == kMainTex ? mainTextureOffset : Vec2(0);
}
Vec2 Material::GetTextureScale(std::string_view property) const {
    return property == kMainTex ? mainTextureScale : Vec2(1);
}

std::shared_ptr<Material> Material::Clone() const {
    auto m = std::make_shared<Material>(*this);
    // Copying duplicates id_ as well, so the clone needs a fresh one or the renderer would take
    // both for the same material. The texture itself stays shared, since only its pointer is
    // copied.
    m->id_ = NextMaterialId();
    return m;
}

}  // namespace rg
