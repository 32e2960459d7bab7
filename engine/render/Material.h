#pragma once
// How a surface is drawn: a shader chosen by name plus its properties.
// Shaders: "lit" (diffuse lighting from the scene's light and ambient),
// "unlit" (flat colour), "transparent" (unlit, alpha-blended), "additive"
// (unlit, added onto what is behind: glows, flashes), "sky" (a gradient
// drawn behind everything; "_SkyColor", "_HorizonColor", "_GroundColor",
// "_Exponent"). Every shader reads "_Color" (tint) and "_MainTex" (texture,
// with offset and scale), multiplied by the mesh's vertex colours.
//
// Materials are shared assets: changing one changes every renderer that uses
// it. Renderer::material() gives a renderer its own copy; a property block
// (MaterialPropertyBlock) overrides values for one renderer without a copy.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace rg {

enum class ShaderKind { Lit, Unlit, Transparent, Additive, Sky };

// Shader names the content may use; a few common aliases ("Mobile/Diffuse",
// "Unlit/Color", "Particles/Additive", ...) map onto the same kinds.
// Returns false for an unknown name and leaves `out` untouched.
bool ShaderKindFromName(std::string_view name, ShaderKind& out);
const char* ShaderKindName(ShaderKind kind);

class Material {
  public:
    explicit Material(std::string_view shader = "lit");
    static std::shared_ptr<Material> Create(std::string_view shader, Color color = Color::White());

    std::string name;

    // Unknown shader names fall back to "lit" with a warning.
    void SetShader(std::string_view shader);
    const std::string& shader() const { return shaderName_; }
    ShaderKind kind() const { return kind_; }
    bool isTransparent() const;
    // 2000 for opaque shaders, 3000 for blended ones, 1000 for the sky;
    // higher queues draw later.
    int renderQueue() const;
    void SetRenderQueue(int queue) { renderQueue_ = queue; }

    // "_Color".
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    // "_MainTex".
    std::shared_ptr<Texture> mainTexture;
    Vec2 mainTextureOffset{0, 0};
    Vec2 mainTextureScale{1, 1};

    // Named properties. "_Color" and "_MainTex" reach the fields above.
    void SetColor(std::string_view property, Color c);
    Color GetColor(std::string_view property) const;  // white when unset
    bool HasColor(std::string_view property) const;
    void SetFloat(std::string_view property, float v);
    float GetFloat(std::string_view property, float fallback = 0) const;
    void SetTexture(std::string_view property, std::shared_ptr<Texture> t);
    std::shared_ptr<Texture> GetTexture(std::string_view property) const;
    void SetTextureOffset(std::string_view property, Vec2 offset);
    void SetTextureScale(std::string_view property, Vec2 scale);
    Vec2 GetTextureOffset(std::string_view property) const;
    Vec2 GetTextureScale(std::string_view property) const;

    // Unique per material object (copies get a new one); the renderer
    // batches and sorts by it.
    uint64_t id() const { return id_; }
    std::shared_ptr<Material> Clone() const;

  private:
    std::string shaderName_;
    ShaderKind kind_ = ShaderKind::Lit;
    int renderQueue_ = -1;  // -1: from the shader
    Color color_ = Color::White();
    std::vector<std::pair<std::string, Color>> colors_;
    std::vector<std::pair<std::string, float>> floats_;
    uint64_t id_;
};

}  // namespace rg
