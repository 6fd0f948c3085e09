/*
 * Registers the Value member of each variable asset under the field name "Value", the key that
 * asset texts use, so renaming the string would break existing assets.
 */
#include "game/core/variables.h"

#include "engine/scene/reflection.h"

void FloatVariable::Reflect(engine::TypeBuilder<FloatVariable>& type) {
    type.Field("Value", &FloatVariable::Value);
}

void IntVariable::Reflect(engine::TypeBuilder<IntVariable>& type) {
    type.Field("Value", &IntVariable::Value);
}

void StringVariable::Reflect(engine::TypeBuilder<StringVariable>& type) {
    type.Field("Value", &StringVariable::Value);
}

void CurveVariable::Reflect(engine::TypeBuilder<CurveVariable>& type) {
    type.Field("Value", &CurveVariable::Value);
}
