/*
 * Keeps enabled lights in a shared EnabledList, which Main searches for the first one whose object
 * is also active.
 */
#include "engine/render/components/light.h"

#include <algorithm>
#include <vector>

#include "engine/render/components/enabled_list.h"
#include "engine/scene/reflect.h"

namespace engine {
void Light::Reflect(TypeBuilder<Light>& type) {
    type.Field("color", &Light::color).Field("intensity", &Light::intensity);
}

Light::~Light() {
    // Leaving the list here too keeps Main from visiting a destroyed light.
    EnabledList<Light>::Remove(this);
}

void Light::OnEnable() {
    EnabledList<Light>::Add(this);
}

void Light::OnDisable() {
    EnabledList<Light>::Remove(this);
}

Light* Light::Main() {
    for (Light* light : EnabledList<Light>::Items()) {
        if (light->IsActiveAndEnabled()) {
            return light;
        }
    }
    return nullptr;
}

Vector3 Light::Direction() const {
    return GetTransform().Forward();
}

}  // namespace engine
