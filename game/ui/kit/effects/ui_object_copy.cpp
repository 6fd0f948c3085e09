/*
 * Copies an object by writing it out as JSON and instantiating that JSON as a template. Snapshot
 * walks the hierarchy recursively and uses Fields to write the registered fields of the rectangle
 * and of each component; CopyObject then feeds the result to the engine. The active flag is copied
 * too, so a copy of a hidden template starts hidden until its user activates it.
 */
#include "game/ui/kit/effects/ui_object_copy.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/registry.h"
#include "engine/scene/template.h"
#include "engine/scene/transform.h"
#include "engine/ui/rect_transform.h"

namespace {

using nlohmann::json;

// Written references name an object by its name alone, which the copy cannot resolve.
bool IsReference(const engine::FieldInfo& field) {
    // The word may stand anywhere in the type name, so a longer type name that contains it is left
    // out as well.
    return field.typeName.find("reference") != std::string::npos;
}

json Fields(const engine::Object& object, const engine::TypeInfo& type) {
    json fields = json::object();
    for (const engine::FieldInfo& field : type.fields) {
        if (!IsReference(field)) {
            // Indexing creates the entry under the field's name, and Write fills it in place.
            field.Write(object, fields[field.name]);
        }
    }
    return fields;
}

json Snapshot(const engine::GameObject& object) {
    const engine::TypeRegistry& registry = engine::TypeRegistry::Get();
    const engine::Transform& transform = object.GetTransform();
    const engine::Vector3 position = transform.LocalPosition();
    const engine::Quaternion rotation = transform.LocalRotation();
    const engine::Vector3 scale = transform.LocalScale();
    // Each inner pair starts with a string, so the JSON library makes the outer list an object,
    // while the number lists stay arrays: a scale of 1, 2, 1 becomes [1,2,1].
    json node = {{"name", object.GetName()},
                 {"tag", object.Tag()},
                 {"layer", object.Layer()},
                 {"active", object.ActiveSelf()},
                 {"position", {position.x, position.y, position.z}},
                 {"rotation", {rotation.x, rotation.y, rotation.z, rotation.w}},
                 {"scale", {scale.x, scale.y, scale.z}}};
    if (const auto* rect = dynamic_cast<const engine::ui::RectTransform*>(&transform)) {
        if (const engine::TypeInfo* type = registry.Find(typeid(engine::ui::RectTransform))) {
            node["rect"] = Fields(*rect, *type);
        }
    }
    json components = json::array();
    for (const auto& component : object.Components()) {
        // The transform is already written as position, rotation, scale and rect, so listing it
        // again would describe it twice. Components waiting for destruction are not carried over.
        if (component.get() == &transform || component->PendingDestroy()) {
            continue;
        }
        // Looks up the dynamic type, so a component is written as its concrete class and not as
        // its base.
        const engine::TypeInfo* type = registry.Find(typeid(*component));
        if (type == nullptr || !type->create) {
            engine::Log::Warning("Copying '" + object.Path() + "' leaves out its " +
                                 std::string(component->ClassName()) + ", which is not registered.");
            continue;
        }
        json entry = Fields(*component, *type);
        // Written after the fields, so these two keys win over a registered field of the same
        // name.
        entry["type"] = type->name;
        entry["enabled"] = component->Enabled();
        components.push_back(std::move(entry));
    }
    node["components"] = std::move(components);
    json children = json::array();
    for (int i = 0; i < transform.ChildCount(); ++i) {
        const engine::GameObject& child = transform.GetChild(i).GetGameObject();
        if (!child.PendingDestroy()) {
            children.push_back(Snapshot(child));
        }
    }
    node["children"] = std::move(children);
    return node;
}

}  // namespace

engine::GameObject& CopyObject(const engine::GameObject& original, engine::Transform& parent) {
    engine::Template source;
    source.SetData(Snapshot(original), original.Path());
    return engine::Instantiate(source, &parent);
}
