/*
 * Lets templates name the Animator component by registering its type under "Animator".
 */
#include "engine/anim/AnimationModule.h"

#include "engine/anim/Animator.h"
#include "engine/content/Template.h"

namespace Engine {

void RegisterAnimationComponents() { ComponentRegistry::Register<Animator>("Animator"); }

}  // namespace Engine
