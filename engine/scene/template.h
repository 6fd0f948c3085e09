#pragma once
// Templates: JSON trees of objects that are instantiated into a scene, and scenes themselves.
//
// An object node:
//   { "name": "Wall", "tag": "Untagged", "layer": 0, "active": true,
//     "position": [0, 0, 40], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//     "rect": { ... RectTransform fields ... },          (UI objects)
//     "components": [ { "type": "Wall", "enabled": true, "cubes": [] } ],
//     "children": [ ...object nodes... ] }
// A child may instead be an instance of another template, with overrides:
//   { "template": "templates/obstacles/wall.template.json", "name": "Wall 1", "position": [0, 0, 40],
//     "overrides": [ { "path": "Trigger", "active": false },
//                    { "path": "", "component": "Wall", "fields": { ... } } ],
//     "components": [ ...added... ], "children": [ ...added... ] }
// References in fields name an object of the same file by its path from the file's root object
// ("" is the root, "Body/Leg" a descendant); a scene file ({ "objects": [ ... ] }) names its root
// objects first ("Canvas/Home/Play").

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/math.h"
#include "engine/scene/asset.h"

namespace engine {

class GameObject;
class Transform;
class Scene;
template <class T>
class TypeBuilder;

class Template : public Asset {
public:
    static constexpr std::string_view StaticClassName = "Template";
    static void Reflect(TypeBuilder<Template>& type);
    [[nodiscard]] std::string_view ClassName() const override { return StaticClassName; }

    Template();
    ~Template() override;

    void SetData(nlohmann::json data, const std::string& contentPath);
    // The file's text, parsed on the first use of the template; bad JSON throws ContentError then.
    void SetText(std::string text, const std::string& contentPath);
    // Takes another template's content (a reloaded file). The old prototype is kept alive, since
    // content read from it may still point into it; the next Prototype() builds the new one.
    void Replace(Template& newer);
    // Throws ContentError when the text set by SetText is not good JSON.
    [[nodiscard]] const nlohmann::json& Data() const;
    [[nodiscard]] bool IsScene() const;
    [[nodiscard]] std::string RootName() const;

    // A live copy outside any scene whose components are never awakened: content that refers to a
    // template's components (a collection listing skin templates) reads them here. Built on first
    // use; building it also checks the whole tree, its nested templates and references.
    GameObject& Prototype();
    // Checks the template by building its prototype; throws ContentError.
    void Validate() { (void)Prototype(); }

private:
    mutable std::unique_ptr<nlohmann::json> data;
    mutable std::string text;  // until data is parsed from it
    std::string textPath;
    std::vector<std::unique_ptr<GameObject>> prototypeObjects;
    std::vector<std::unique_ptr<GameObject>> retiredPrototypes;
    GameObject* prototypeRoot = nullptr;
};

// Instantiates into the active scene with the template's own position and rotation; the copy is
// named "<root name>(Clone)". Throws ContentError (and leaves nothing behind) on bad content.
GameObject& Instantiate(Template& source, Transform* parent = nullptr);
GameObject& Instantiate(Template& source, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
GameObject& InstantiateInto(Scene& scene, Template& source, Transform* parent, const Vector3* position,
                            const Quaternion* rotation);
// Builds every root object of a scene file into the scene (Awake and OnEnable run, depth first).
void LoadSceneObjects(Scene& scene, Template& sceneFile);

}  // namespace engine
