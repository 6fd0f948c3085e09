/*
 * Tags every shadow with a kind bit for as long as it exists, so that On, which text drawing
 * calls, can pick one out of an object's components with a bit test.
 */
#include "engine/ui/shadow.h"

#include "engine/scene/reflect.h"
#include "engine/ui/ui_kinds.h"

namespace engine::ui {

Shadow::Shadow() {
    detail::AddKind(this, detail::KindShadow);
}
Shadow::~Shadow() {
    detail::RemoveKinds(this);
}

void Shadow::Reflect(TypeBuilder<Shadow>& type) {
    type.Field("effectColor", &Shadow::effectColor)
        .Field("effectDistance", &Shadow::effectDistance)
        .Field("blur", &Shadow::blur);
}

const Shadow* Shadow::On(const GameObject& object) {
    for (const auto& component : object.Components()) {
        if ((detail::KindsOf(component.get()) & detail::KindShadow) != 0 && component->Enabled() &&
            !component->PendingDestroy()) {
            // The constructor's kind bit is what makes this unchecked cast valid.
            return static_cast<const Shadow*>(component.get());
        }
    }
    return nullptr;
}

}  // namespace engine::ui
