/*
 * Binds the UI's enums, records and components to the names that content files use, and sets up
 * how font and sprite files become objects. RegisterUITypes fills the registry it is given, while
 * RegisterUILoaders works on the shared Resources tables. Loaders either return a finished object
 * or throw with a reason; the two helpers in between read the JSON descriptions and their sprite
 * borders. The built-in fonts and sprites are added under fixed names, without a loader.
 */
#include "engine/ui/UITypes.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/assets/Reflection.h"
#include "engine/assets/Resources.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIAnimatedProperties.h"

namespace rg::ui {

void RegisterUITypes(TypeRegistry& reg) {
    // The strings are the content side of each binding and are separate from the C++ names, so an
    // enumerator can be renamed in code freely, while changing a string breaks files that spell it
    // the old way.
    RegisterEnum<RenderMode>(reg, "RenderMode")
        .Value("ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay)
        .Value("ScreenSpaceCamera", RenderMode::ScreenSpaceCamera)
        .Value("WorldSpace", RenderMode::WorldSpace);
    RegisterEnum<ScaleMode>(reg, "ScaleMode")
        .Value("ConstantPixelSize", ScaleMode::ConstantPixelSize)
        .Value("ScaleWithScreenSize", ScaleMode::ScaleWithScreenSize);
    RegisterEnum<ImageType>(reg, "ImageType")
        .Value("Simple", ImageType::Simple)
        .Value("Sliced", ImageType::Sliced)
        .Value("Filled", ImageType::Filled);
    RegisterEnum<FillMethod>(reg, "FillMethod")
        .Value("Horizontal", FillMethod::Horizontal)
        .Value("Vertical", FillMethod::Vertical)
        .Value("Radial360", FillMethod::Radial360);
    RegisterEnum<TextAnchor>(reg, "TextAnchor")
        .Value("UpperLeft", TextAnchor::UpperLeft)
        .Value("UpperCenter", TextAnchor::UpperCenter)
        .Value("UpperRight", TextAnchor::UpperRight)
        .Value("MiddleLeft", TextAnchor::MiddleLeft)
        .Value("MiddleCenter", TextAnchor::MiddleCenter)
        .Value("MiddleRight", TextAnchor::MiddleRight)
        .Value("LowerLeft", TextAnchor::LowerLeft)
        .Value("LowerCenter", TextAnchor::LowerCenter)
        .Value("LowerRight", TextAnchor::LowerRight);
    RegisterEnum<HorizontalWrapMode>(reg, "HorizontalWrapMode")
        .Value("Wrap", HorizontalWrapMode::Wrap)
        .Value("Overflow", HorizontalWrapMode::Overflow);
    RegisterEnum<VerticalWrapMode>(reg, "VerticalWrapMode")
        .Value("Truncate", VerticalWrapMode::Truncate)
        .Value("Overflow", VerticalWrapMode::Overflow);
    RegisterEnum<Transition>(reg, "Transition")
        .Value("None", Transition::None)
        .Value("ColorTint", Transition::ColorTint);
    RegisterEnum<ContentType>(reg, "ContentType")
        .Value("Standard", ContentType::Standard)
        .Value("IntegerNumber", ContentType::IntegerNumber);
    RegisterEnum<EventTriggerType>(reg, "EventTriggerType")
        .Value("PointerDown", EventTriggerType::PointerDown)
        .Value("PointerUp", EventTriggerType::PointerUp)
        .Value("PointerClick", EventTriggerType::PointerClick)
        .Value("BeginDrag", EventTriggerType::BeginDrag)
        .Value("Drag", EventTriggerType::Drag)
        .Value("EndDrag", EventTriggerType::EndDrag);

    RegisterRecord<ColorBlock>(reg, "ColorBlock")
        .Field("normalColor", &ColorBlock::normalColor)
        .Field("highlightedColor", &ColorBlock::highlightedColor)
        .Field("pressedColor", &ColorBlock::pressedColor)
        .Field("selectedColor", &ColorBlock::selectedColor)
        .Field("disabledColor", &ColorBlock::disabledColor)
        .Field("colorMultiplier", &ColorBlock::colorMultiplier)
        .Field("fadeDuration", &ColorBlock::fadeDuration);
    // The authored half of a binding: UIEvent::Invoke resolves the target, then passes the method
    // name and these three arguments to UIActions. All three are passed whichever one the
    // operation reads, so the others can keep their defaults.
    RegisterRecord<PersistentCall>(reg, "PersistentCall")
        .Field("target", &PersistentCall::target)
        .Field("method", &PersistentCall::method)
        .Field("intArgument", &PersistentCall::intArgument)
        .Field("floatArgument", &PersistentCall::floatArgument)
        .Field("stringArgument", &PersistentCall::stringArgument);
    // Only the authored calls are content. Listeners sit in private lists that are not registered
    // here, so code has to add them in each run.
    RegisterRecord<UIEvent>(reg, "UIEvent").Field("calls", &UIEvent::calls);
    RegisterRecord<EventTriggerEntry>(reg, "EventTriggerEntry")
        .Field("eventID", &EventTriggerEntry::eventID)
        .Field("callback", &EventTriggerEntry::callback);

    RegisterComponent<RectTransform>(reg, "RectTransform")
        .Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta)
        .Field("pivot", &RectTransform::pivot);
    RegisterComponent<Canvas>(reg, "Canvas")
        .Field("renderMode", &Canvas::renderMode)
        .Field("worldCamera", &Canvas::worldCamera)
        .Field("planeDistance", &Canvas::planeDistance)
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("overrideSorting", &Canvas::overrideSorting)
        .Field("scaleFactor", &Canvas::scaleFactor);
    RegisterComponent<CanvasScaler>(reg, "CanvasScaler")
        .Field("uiScaleMode", &CanvasScaler::uiScaleMode)
        .Field("referenceResolution", &CanvasScaler::referenceResolution)
        .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
        .Field("scaleFactor", &CanvasScaler::scaleFactor);
    // CollectDrawOrder reads alpha, blocksRaycasts and ignoreParentGroups to work out each
    // graphic's draw item; interactable plays no part there.
    RegisterComponent<CanvasGroup>(reg, "CanvasGroup")
        .Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
    // Graphic and MaskableGraphic are registered in their own right so that Image and Text can
    // name a base and list just the fields they add. A field put on Graphic here therefore has one
    // registration, not one for each kind.
    RegisterComponent<Graphic>(reg, "Graphic")
        .Field("color", &Graphic::color)
        .Field("raycastTarget", &Graphic::raycastTarget);
    RegisterComponent<MaskableGraphic>(reg, "MaskableGraphic")
        .Base<Graphic>()
        .Field("maskable", &MaskableGraphic::maskable);
    RegisterComponent<Image>(reg, "Image")
        .Base<MaskableGraphic>()
        .Field("sprite", &Image::sprite)
        .Field("imageType", &Image::type)  // "type" names the component in content files
        .Field("preserveAspect", &Image::preserveAspect)
        .Field("fillCenter", &Image::fillCenter)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillAmount", &Image::fillAmount)
        .Field("fillClockwise", &Image::fillClockwise);
    RegisterComponent<Text>(reg, "Text")
        .Base<MaskableGraphic>()
        .Field("text", &Text::text)
        .Field("font", &Text::font)
        .Field("fontSize", &Text::fontSize)
        .Field("lineSpacing", &Text::lineSpacing)
        .Field("alignment", &Text::alignment)
        .Field("horizontalOverflow", &Text::horizontalOverflow)
        .Field("verticalOverflow", &Text::verticalOverflow)
        .Field("resizeTextForBestFit", &Text::resizeTextForBestFit);
    RegisterComponent<Mask>(reg, "Mask").Field("showMaskGraphic", &Mask::showMaskGraphic);
    RegisterComponent<Selectable>(reg, "Selectable")
        .Field("interactable", &Selectable::interactable)
        .Field("transition", &Selectable::transition)
        .Field("colors", &Selectable::colors)
        .Field("targetGraphic", &Selectable::targetGraphic);
    RegisterComponent<Button>(reg, "Button").Base<Selectable>().Field("onClick", &Button::onClick);
    RegisterComponent<InputField>(reg, "InputField")
        .Base<Selectable>()
        .Field("textComponent", &InputField::textComponent)
        .Field("placeholder", &InputField::placeholder)
        .Field("contentType", &InputField::contentType)
        .Field("characterLimit", &InputField::characterLimit)
        .Field("text", &InputField::text)
        .Field("onValueChanged", &InputField::onValueChanged)
        .Field("onEndEdit", &InputField::onEndEdit);
    RegisterComponent<EventTrigger>(reg, "EventTrigger").Field("triggers", &EventTrigger::triggers);
    RegisterComponent<EventSystem>(reg, "EventSystem")
        .Field("pixelDragThreshold", &EventSystem::pixelDragThreshold);
    // Clips animate UI values through the same start-up call.
    RegisterUIAnimatedProperties();
}

namespace {
nlohmann::json ReadJson(const std::filesystem::path& file) {
    // Failures leave as exceptions of two kinds: runtime_error when the file does not open, and
    // the JSON library's own type, also derived from std::exception, on bad syntax. A caller that
    // wants both has to catch std::exception.
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot open " + file.string());
    return nlohmann::json::parse(in);  // throws with the position on bad syntax
}

Vec4 BorderOf(const nlohmann::json& j) {
    // No border means four zeros. A present one must have exactly four entries, so [8, 8, 12, 12]
    // gives left 8, bottom 8, right 12 and top 12, while [8, 8, 8] throws. A string among the
    // entries makes get<float> throw as well.
    if (!j.contains("border")) return {0, 0, 0, 0};
    const auto& b = j.at("border");
    if (!b.is_array() || b.size() != 4) throw std::runtime_error("\"border\" must be [l, b, r, t]");
    return {b[0].get<float>(), b[1].get<float>(), b[2].get<float>(), b[3].get<float>()};
}
}  // namespace

void RegisterUILoaders() {
    // TrueType and OpenType files (the build's cut fonts are OpenType).
    for (const char* ext : {".ttf", ".otf"}) {
        // Load reports failure by returning null, and the loader turns that into an exception, so
        // a null font is not handed back as a loaded one.
        Resources::RegisterLoader<Font>(ext, [](const Resources::LoadRequest& r) {
            auto f = Font::Load(r.file.string());
            if (!f) throw std::runtime_error("not a readable font");
            return f;
        });
    }
    Resources::RegisterLoader<Font>(".ttc", [](const Resources::LoadRequest& r) {
        // A collection file can hold several faces; this takes face 0. Another face can be had
        // through a .font.json with "file" and "face".
        auto f = Font::Load(r.file.string(), 0);
        if (!f) throw std::runtime_error("not a readable font collection");
        return f;
    });
    // {"builtin": "WenQuanYiMicroHei"} or {"file": "/usr/share/fonts/...", "face": 0}.
    Resources::RegisterLoader<Font>(".font.json", [](const Resources::LoadRequest& r) {
        const auto j = ReadJson(r.file);
        // "builtin" wins when both keys are present. With neither, at("file") throws, so a
        // description that names no font fails here. The path in "file" is passed on as written,
        // not joined to the folder of the description, and a missing "face" means 0.
        std::shared_ptr<Font> f;
        if (j.contains("builtin"))
            f = Font::Builtin(j.at("builtin").get<std::string>());
        else
            f = Font::Load(j.at("file").get<std::string>(), j.value("face", 0));
        if (!f) throw std::runtime_error("the font it names cannot be opened");
        return f;
    });
    Resources::RegisterLoader<Sprite>(".png", [](const Resources::LoadRequest& r) {
        auto s = Sprite::LoadPng(r.file.string());
        if (!s) throw std::runtime_error("not a readable PNG");
        return s;
    });
    // {"image": "Name.png", "border": [l, b, r, t]} next to the picture, or a
    // generated shape: {"shape": "roundedRect", "width": 128, "height": 128,
    // "radius": 32} / {"shape": "circle", "diameter": 256} /
    // {"shape": "ring", "diameter": 256, "thickness": 24}.
    Resources::RegisterLoader<Sprite>(".sprite.json", [](const Resources::LoadRequest& r) {
        const auto j = ReadJson(r.file);
        std::shared_ptr<Sprite> s;
        // An "image" key decides the branch: "shape" and its sizes are then ignored, and "border"
        // is read only for a picture.
        if (j.contains("image")) {
            const std::string image = j.at("image").get<std::string>();
            // The name is joined to the description's folder, and a join with a path that starts
            // with '/' would drop that folder. The test is on plain text: "../a.png" and
            // "icons/a.png" are refused, and so is "a..b.png".
            if (image.find("..") != std::string::npos || image.find('/') != std::string::npos) {
                throw std::runtime_error("\"image\" must name a file in the same folder");
            }
            s = Sprite::LoadPng((r.file.parent_path() / image).string(), BorderOf(j));
        } else {
            const std::string shape = j.value("shape", "");
            // Sizes left out take the defaults given here: {"shape": "roundedRect", "width": 200}
            // makes a 200 by 128 shape with radius 32. A value of the wrong type, such as a string
            // for a width, throws instead of falling back.
            if (shape == "roundedRect") {
                s = Sprite::RoundedRect(j.value("width", 128), j.value("height", 128),
                                        j.value("radius", 32));
            } else if (shape == "circle") {
                s = Sprite::Circle(j.value("diameter", 256));
            } else if (shape == "ring") {
                s = Sprite::Ring(j.value("diameter", 256), j.value("thickness", 24));
            } else {
                throw std::runtime_error(
                    "needs \"image\" or a \"shape\" of roundedRect, circle, ring");
            }
        }
        if (!s) throw std::runtime_error("the picture cannot be read");
        // Set after the null check, as it writes through the pointer. The sprite is named after
        // its resource path, not after the picture or shape it came from.
        s->name = r.resourcePath;
        return s;
    });
    for (const char* name :
         {"DejaVuSans", "DejaVuSans-Bold", "DejaVuSansMono", "WenQuanYiMicroHei"}) {
        // Unlike in the loaders, a built-in that cannot be had is passed over without an error, so
        // start-up goes on. The prefix makes the key, for example Fonts/DejaVuSans.
        if (auto f = Font::Builtin(name)) Resources::Add<Font>(std::string("Fonts/") + name, f);
    }
    for (const char* name :
         {"UI/RoundedRect", "UI/RoundedRectSmall", "UI/Circle", "UI/Ring", "UI/White"}) {
        // These names already carry their UI/ prefix, so the same string asks for the sprite and
        // serves as its key.
        if (auto s = Sprite::Builtin(name)) Resources::Add<Sprite>(name, s);
    }
}

}  // namespace rg::ui
