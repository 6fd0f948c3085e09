/*
 * Registers Transform and Template as reflected types; Transform describes no fields, so its
 * Reflect does nothing.
 */
#include "engine/scene/scene_types.h"

#include "engine/scene/reflect.h"
#include "engine/scene/template.h"
#include "engine/scene/transform.h"

namespace engine {

void Transform::Reflect(TypeBuilder<Transform>& type) { (void)type; }

void RegisterSceneTypes() {
    RegisterType<Transform>();
    RegisterType<Template>();
}

}  // namespace engine
