#pragma once
// A description of the UI as laid out for the current screen, for checks
// from outside the drawing: every element active in the hierarchy of an
// enabled root canvas, with its rectangle in screen pixels (origin at the
// bottom-left, the bounding box of its corners), whether it takes a click,
// whether it can be seen and the text it shows. Needs no GL: the layout is
// worked out on the CPU.
//
// An element "takes a click" when a component on it handles a press or a
// click (a button, an input field, a press/click trigger); a surface that
// follows drags (an aiming pad, a carousel) does not count. It is not
// visible when nothing of it is drawn (transparent, or an empty rectangle)
// or when it lies wholly under an opaque picture drawn after it.
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Screen.h"

namespace rg::ui {

struct UIElementInfo {
    std::string path;  // object names from the root object, joined by '/'
    Rect rect;
    bool button = false;
    bool interactable = false;
    bool visible = false;
    std::optional<std::string> text;
};

std::vector<UIElementInfo> CollectUIElements();
// {"screen":[w,h],"safeArea":[x,y,w,h],"window":[w,h],"viewport":[x,y,w,h],
//  "elements":[{"path":..,"rect":[x,y,w,h],"button":..,"interactable":..,
//  "visible":..,"text":..}, ...]}
std::string UIDumpJson();
// Writes UIDumpJson() to `path`; false (with a log line) when it cannot.
bool WriteUIDump(const std::string& path);

}  // namespace rg::ui
