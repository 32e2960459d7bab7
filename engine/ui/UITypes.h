#pragma once
// Registration of the UI's authored types and asset loaders. The app calls
// both once at start-up; tests call what they need.
namespace rg {
class TypeRegistry;
}

namespace rg::ui {

// Components, records and enums of the UI, for content files, and the UI
// values that animation clips may drive.
void RegisterUITypes(TypeRegistry& registry);
// Loaders for fonts (".ttf", ".ttc", ".otf", ".font.json") and sprites (".png",
// ".sprite.json"), and the built-in fonts and generated sprites under
// "Fonts/..." and "UI/...".
void RegisterUILoaders();

}  // namespace rg::ui
