/*
 * Stores a scene's ambient, fog and sky values as separate reflected fields, while the setters
 * take them as whole groups. Enabled components register in a shared list, from which Current
 * picks the one that applies.
 */
#include "engine/render/components/render_settings.h"

#include <algorithm>
#include <vector>

#include "engine/render/components/enabled_list.h"
#include "engine/scene/reflect.h"

namespace engine {
void RenderSettings::Reflect(TypeBuilder<RenderSettings>& type) {
    type.Field("ambientSkyColor", &RenderSettings::ambientSkyColor)
        .Field("ambientGroundColor", &RenderSettings::ambientGroundColor)
        .Field("fog", &RenderSettings::fog)
        .Field("fogColor", &RenderSettings::fogColor)
        .Field("fogStartDistance", &RenderSettings::fogStartDistance)
        .Field("fogEndDistance", &RenderSettings::fogEndDistance)
        .Field("skyTopColor", &RenderSettings::skyTopColor)
        .Field("skyHorizonColor", &RenderSettings::skyHorizonColor)
        .Field("skyBottomColor", &RenderSettings::skyBottomColor);
}

// Copies the group into the single fields that Reflect exposes, so values set by code and values
// loaded from content end up in the same place.
void RenderSettings::SetAmbient(const AmbientLight& value) {
    ambientSkyColor = value.sky;
    ambientGroundColor = value.ground;
}

void RenderSettings::SetFog(const FogSettings& value) {
    fog = value.enabled;
    fogColor = value.color;
    fogStartDistance = value.start;
    fogEndDistance = value.end;
}

void RenderSettings::SetSky(const SkyGradient& value) {
    skyTopColor = value.top;
    skyHorizonColor = value.horizon;
    skyBottomColor = value.bottom;
}

RenderSettings::~RenderSettings() {
    // Current dereferences each entry it visits, so a destroyed component must not stay listed.
    EnabledList<RenderSettings>::Remove(this);
}

void RenderSettings::OnEnable() {
    EnabledList<RenderSettings>::Add(this);
}

void RenderSettings::OnDisable() {
    EnabledList<RenderSettings>::Remove(this);
}

// Being enabled is not enough: entries on inactive objects are passed over. Callers must handle
// null.
RenderSettings* RenderSettings::Current() {
    for (RenderSettings* settings : EnabledList<RenderSettings>::Items()) {
        if (settings->IsActiveAndEnabled()) {
            return settings;
        }
    }
    return nullptr;
}

}  // namespace engine
