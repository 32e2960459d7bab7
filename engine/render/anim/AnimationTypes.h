#pragma once
// Content hooks of the animation library, called once at start-up:
// RegisterAnimationTypes declares the authored fields of Animation and
// Animator; RegisterAnimationLoaders lets Resources load clips
// (".anim.json" -> AnimationClip) and controllers (".controller.json" ->
// AnimatorController, whose states name clips by resource path).
//
// In a template:
//   { "type": "Animation", "clip": "UI/Anim/RedTip",
//     "clips": ["UI/Anim/RedTip", "UI/Anim/RedTipLoop", "UI/Anim/RedTipHide"],
//     "playAutomatically": false }
//   { "type": "Animator", "controller": "Gun/Anim/Gun1" }
namespace rg {

class TypeRegistry;

void RegisterAnimationTypes(TypeRegistry& registry);
void RegisterAnimationLoaders();

}  // namespace rg
