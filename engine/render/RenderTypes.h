#pragma once
// Registration of the render library's authored types and asset loaders.
//
// Components: MeshFilter, MeshRenderer, LineRenderer, Light, Camera,
// RenderSettings. Assets by resource path:
//  - textures: ".png";
//  - materials: ".mat.json", e.g.
//      {"shader": "lit", "color": [0.9, 0.1, 0.1], "mainTexture": "Textures/Road",
//       "mainTextureOffset": [0, 0], "mainTextureScale": [1, 8],
//       "colors": {"_HorizonColor": "#DDE6F0"}, "floats": {"_Exponent": 1.5},
//       "renderQueue": 3100}
//  - meshes: ".mesh.json", either a primitive
//      {"primitive": "box", "size": [1, 2, 3]}   (box | cylinder | sphere | plane | quad,
//       with radius/height/segments/rings/width/depth/cells as they apply)
//    or arrays {"vertices": [[x, y, z], ...], "triangles": [i, ...], "normals": ...,
//    "uv": ..., "colors": ...}; and ".obj" (Wavefront: v, vt, vn, f; x is mirrored
//    from the file's right-handed axes into ours and the corners reversed, so
//    models look as in the tool that made them and their fronts stay out).
//  - built-in shared primitives: "Primitives/Cube", "Primitives/Cylinder",
//    "Primitives/Sphere", "Primitives/Plane", "Primitives/Quad" (Unit sizes:
//    a 1 m cube, a 1 m tall 0.5 m radius cylinder, a 0.5 m radius sphere, a
//    10 m plane, a 1 m quad). Sharing them lets the renderer batch freely.
#include <memory>
#include <string>

namespace rg {

class TypeRegistry;
class Material;
class Mesh;

void RegisterRenderTypes(TypeRegistry& registry);
// Adds the loaders and the built-in primitives to Resources (idempotent).
void RegisterRenderAssets();

// The parsers behind the loaders; they throw std::runtime_error with a
// message naming what is wrong.
std::shared_ptr<Material> ParseMaterialJson(const std::string& text);
std::shared_ptr<Mesh> ParseMeshJson(const std::string& text);
std::shared_ptr<Mesh> ParseObj(const std::string& text);

}  // namespace rg
