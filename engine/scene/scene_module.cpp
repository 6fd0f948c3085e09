/*
 * Enters Transform and Template in the type registry, where content finds classes by name.
 */
#include "engine/scene/scene_module.h"

#include "engine/scene/reflection.h"
#include "engine/scene/template.h"
#include "engine/scene/transform.h"

namespace engine {

void RegisterSceneTypes() {
    RegisterType<Transform>();
    RegisterType<Template>();
}

}  // namespace engine
