/*
 * Registers UI values under the names clips use, each with its channel names, a getter that copies
 * the component's value into a float array and a setter that writes it back. The array order must
 * match the channel names in both directions, or channels would swap.
 */
#include "engine/ui/UIAnimatedProperties.h"

#include "engine/render/anim/AnimatedProperties.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace rg::ui {

void RegisterUIAnimatedProperties() {
    AnimatedProperties::RegisterComponent<Graphic>(
        "Graphic.color", {"r", "g", "b", "a"},
        [](Graphic& g, float* v) {
            v[0] = g.color.r, v[1] = g.color.g, v[2] = g.color.b, v[3] = g.color.a;
        },
        [](Graphic& g, const float* v) { g.color = Color(v[0], v[1], v[2], v[3]); });
    // An empty channel list goes with a single value in v[0]. Writing goes through SetFillAmount
    // rather than the field, so whatever that setter does also applies to animated values.
    AnimatedProperties::RegisterComponent<Image>(
        "Image.fillAmount", {}, [](Image& i, float* v) { v[0] = i.fillAmount; },
        [](Image& i, const float* v) { i.SetFillAmount(v[0]); });
    AnimatedProperties::RegisterComponent<RectTransform>(
        "RectTransform.anchoredPosition", {"x", "y"},
        [](RectTransform& r, float* v) {
            v[0] = r.anchoredPosition.x, v[1] = r.anchoredPosition.y;
        },
        [](RectTransform& r, const float* v) {
            r.anchoredPosition = {v[0], v[1]};
        });
    AnimatedProperties::RegisterComponent<RectTransform>(
        "RectTransform.sizeDelta", {"x", "y"},
        [](RectTransform& r, float* v) { v[0] = r.sizeDelta.x, v[1] = r.sizeDelta.y; },
        [](RectTransform& r, const float* v) {
            r.sizeDelta = {v[0], v[1]};
        });
    // Group alpha multiplies into what lies below the group, so one curve can fade a whole panel.
    AnimatedProperties::RegisterComponent<CanvasGroup>(
        "CanvasGroup.alpha", {}, [](CanvasGroup& g, float* v) { v[0] = g.alpha; },
        [](CanvasGroup& g, const float* v) { g.alpha = v[0]; });
}

}  // namespace rg::ui
