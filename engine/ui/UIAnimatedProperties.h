#pragma once
// Makes UI values animatable by clips: "Graphic.color" (r, g, b, a) on the
// first graphic (image or text) of the target object, "Image.fillAmount",
// "RectTransform.anchoredPosition" and "RectTransform.sizeDelta" (x, y),
// and "CanvasGroup.alpha". RegisterUITypes calls it.
namespace rg::ui {

void RegisterUIAnimatedProperties();

}  // namespace rg::ui
