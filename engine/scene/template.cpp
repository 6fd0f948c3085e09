/*
 * Turns JSON templates and scene files into trees of game objects. Instantiator walks the nodes
 * recursively, makes each object through a callback that decides where it lives, and reads keys,
 * components and children in that order. References between objects are only noted during reading
 * and are resolved once their file is fully built, each against the names of its own file. A
 * nested template is built and resolved before the enclosing node's changes are laid over it. For
 * a scene, hooks run last, through FinishConstruction, while a template's prototype stays outside
 * any scene. The JSON text itself is parsed on first use.
 */
#include "engine/scene/template.h"

#include <functional>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/content_error.h"
#include "engine/scene/assets.h"
#include "engine/scene/content_json.h"
#include "engine/scene/reflect.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"

namespace engine {
namespace {

using json = nlohmann::json;

// CheckKeys rejects a key that is not listed, so a misspelled key stops the load instead of being
// ignored. "comment" is accepted and not read.
const std::set<std::string, std::less<>> ObjectKeys = {"name", "tag", "layer", "active", "position", "rotation",
                                                       "scale", "rect", "components", "children", "comment"};
const std::set<std::string, std::less<>> InstanceKeys = {"template", "name", "tag", "layer", "active", "position",
                                                         "rotation", "scale", "rect", "components", "children",
                                                         "overrides", "comment"};
// An override changes one existing component, so it has "component" and "fields" in place of the
// list "components", and it cannot add children.
const std::set<std::string, std::less<>> OverrideKeys = {"path", "name", "tag", "layer", "active", "position",
                                                         "rotation", "scale", "rect", "component", "fields",
                                                         "enabled", "comment"};

// What one instantiation may build. Content nested or fanned out without end (a template holding
// the next one twice, twenty times over) would otherwise take the machine's stack or memory. The
// shipped content stays far below each: 11 levels deep, 2,100 objects and 200 instances at most.
constexpr int MaxObjectDepth = 64;
// Counted over one Instantiator, nested files included, not for each file.
constexpr int MaxObjectsPerBuild = 50000;
constexpr int MaxTemplateInstancesPerBuild = 5000;

// Crossing a limit is reported once, from where it was crossed, not re-wrapped by every enclosing file.
class BuildLimitError : public ContentError {
public:
    using ContentError::ContentError;
};

struct FileScope;

// A reference read but not yet resolved. owner and ownerField tell which field it belongs to, so
// that a later read of that field can drop it; field and objectPath serve the error message.
struct Deferred {
    const FileScope* scope;
    const Object* owner;
    std::string ownerField;
    std::string path;
    std::function<void(GameObject*)> assign;
    std::string field;
    std::string objectPath;
};

// Where references of one file resolve: its root object, or the root objects of a scene file.
struct FileScope final : ReferenceScope {
    std::string file;
    // Stays null until the file's top object exists. Scene files use sceneRoots instead.
    GameObject* root = nullptr;
    std::vector<GameObject*> sceneRoots;
    bool isScene = false;
    // Shared by every file of one instantiation, in reading order, so that an override read later
    // both wins and drops what a nested file's own read of the same field left pending.
    std::vector<Deferred>* pending = nullptr;
    // The field being read now: BeginField sets it and Defer copies it into each entry.
    const Object* owner = nullptr;
    std::string ownerField;

    // When two overrides set the same field of the same object, the first one's references are
    // erased here and only the second's remain. Without this both would be assigned, and a path
    // that no longer matters could still fail the load.
    void BeginField(const Object& object, const std::string& field) override {
        owner = &object;
        ownerField = field;
        std::erase_if(*pending, [&](const Deferred& d) { return d.owner == owner && d.ownerField == field; });
    }

    void Defer(const std::string& path, std::function<void(GameObject*)> assign, const std::string& field,
               const std::string& objectPath) override {
        pending->push_back({this, owner, ownerField, path, std::move(assign), field, objectPath});
    }

    // In a template file the path starts below the root: "Body/Lamp" is the Lamp under the root's
    // child Body, and "", "." or "/" is the root itself. In a scene file the first part names a
    // root object, so "House/Door" starts at the root House.
    GameObject* Resolve(const std::string& path) const {
        std::string_view rest = path;
        if (rest == "." || rest == "/") {
            rest = {};
        }
        if (isScene) {
            const size_t slash = rest.find('/');
            const std::string_view head = rest.substr(0, slash);
            for (GameObject* candidate : sceneRoots) {
                // Root names need not be unique, so the search goes on when a root of that name
                // lacks the rest of the path.
                if (candidate->GetName() != head) {
                    continue;
                }
                if (slash == std::string_view::npos) {
                    return candidate;
                }
                if (Transform* found = candidate->GetTransform().Find(rest.substr(slash + 1))) {
                    return &found->GetGameObject();
                }
            }
            return nullptr;
        }
        if (root == nullptr) {
            return nullptr;
        }
        Transform* found = root->GetTransform().Find(rest);
        return found != nullptr ? &found->GetGameObject() : nullptr;
    }
};

// Builds one template or scene with everything nested in it. It is made for a single build:
// scopes, pending references and the limit counters add up over its whole life and are not reset.
class Instantiator {
public:
    using Create = std::function<GameObject&(std::string name, std::unique_ptr<Transform> transform, Transform* parent)>;

    explicit Instantiator(Create create) : create(std::move(create)) {}

    // Leaves the file's own references pending. The caller must follow with ResolveReferences
    // before anything uses the objects.
    GameObject& BuildTemplate(Template& source, Transform* parent) {
        FileScope& scope = NewScope(source.Path());
        return BuildNode(source.Data(), parent, scope, "");
    }

    std::vector<GameObject*> BuildScene(Template& source) {
        FileScope& scope = NewScope(source.Path());
        // Set before the first node, since BuildNode would otherwise take the first object as the
        // root of the whole file.
        scope.isScene = true;
        const json& data = source.Data();
        ReadContext context{source.Path(), "", "objects", nullptr};
        if (!data.is_object() || !data.contains("objects") || !data["objects"].is_array()) {
            context.Fail("a scene file holds { \"objects\": [ ... ] }");
        }
        for (const json& node : data["objects"]) {
            scope.sceneRoots.push_back(&BuildNode(node, nullptr, scope, ""));
        }
        return scope.sceneRoots;
    }

    // Resolves the references left pending since the given point of the reading.
    void ResolveReferences(size_t first = 0) {
        // Entries before first belong to enclosing files that are still being read. If an outer
        // file left 3 and the nested one added 2, first is 3: entries 3 and 4 are resolved and
        // removed, and the outer 3 stay.
        for (size_t i = first; i < pending.size(); ++i) {
            const Deferred& ref = pending[i];
            GameObject* object = ref.scope->Resolve(ref.path);
            if (object == nullptr) {
                throw ContentError(ref.scope->file, ref.objectPath, ref.field,
                                   "no object at the path '" + ref.path + "' in this file");
            }
            ref.assign(object);
        }
        pending.erase(pending.begin() + static_cast<std::ptrdiff_t>(first), pending.end());
    }

    [[nodiscard]] const std::vector<GameObject*>& Built() const { return built; }

private:
    FileScope& NewScope(const std::string& file) {
        // Held by pointer because Deferred entries and running BuildNode calls keep the scope's
        // address while more scopes are added.
        scopes.push_back(std::make_unique<FileScope>());
        scopes.back()->file = file;
        scopes.back()->pending = &pending;
        return *scopes.back();
    }

    // The caller must have checked that node is an object. The failure names the offending key as
    // the field and lists the allowed ones.
    static void CheckKeys(const json& node, const std::set<std::string, std::less<>>& allowed, ReadContext& context,
                          const char* what) {
        for (auto it = node.begin(); it != node.end(); ++it) {
            if (!allowed.contains(it.key())) {
                std::string keys;
                for (const auto& key : allowed) {
                    keys += (keys.empty() ? "" : ", ") + key;
                }
                context.field = it.key();
                context.Fail(std::string("unknown key in ") + what + " (expected " + keys + ")");
            }
        }
    }

    // Joins paths for messages: "" and "House" give "House", "House" and "Door" give "House/Door".
    static std::string Child(const std::string& path, const std::string& name) {
        return path.empty() ? name : path + "/" + name;
    }

    // The kind of transform is fixed when the object is made, so the node is searched for "rect"
    // here, before ApplyObjectKeys fills in the values.
    std::unique_ptr<Transform> MakeTransform(const json& node, ReadContext& context) {
        if (!node.contains("rect")) {
            return std::make_unique<Transform>();
        }
        const TypeInfo* rect = TypeRegistry::Get().Find("RectTransform");
        if (rect == nullptr || !rect->create) {
            context.field = "rect";
            context.Fail("UI rectangles need the UI module, which is not registered");
        }
        std::unique_ptr<Object> made = rect->create();
        // The cast is unchecked: it relies on the class registered under this name deriving from
        // Transform. Ownership passes from the first pointer to the second.
        return std::unique_ptr<Transform>(static_cast<Transform*>(made.release()));
    }

    // Serves plain objects, template instances and overrides alike. Only keys that are present are
    // applied, so an instance keeps the nested file's value for whatever it does not mention.
    // context.field is set before each read so that a failure names the right key.
    void ApplyObjectKeys(GameObject& object, const json& node, ReadContext& context, FileScope& scope) {
        if (node.contains("tag")) {
            context.field = "tag";
            std::string tag;
            FieldCodec<std::string>::Read(node["tag"], tag, context);
            object.SetTag(tag);
        }
        if (node.contains("layer")) {
            context.field = "layer";
            int layer = 0;
            FieldCodec<int>::Read(node["layer"], layer, context);
            object.SetLayer(layer);
        }
        if (node.contains("active")) {
            context.field = "active";
            bool active = true;
            FieldCodec<bool>::Read(node["active"], active, context);
            // Inside a scene the object is still under construction, and OnActivated refuses such
            // objects, so no hook runs from here.
            object.SetActive(active);
        }
        Transform& transform = object.GetTransform();
        if (node.contains("position")) {
            context.field = "position";
            Vector3 position{0.0f};
            FieldCodec<Vector3>::Read(node["position"], position, context);
            transform.SetLocalPosition(position);
        }
        if (node.contains("rotation")) {
            context.field = "rotation";
            Quaternion rotation = math::Identity();
            FieldCodec<Quaternion>::Read(node["rotation"], rotation, context);
            transform.SetLocalRotation(rotation);
        }
        if (node.contains("scale")) {
            context.field = "scale";
            Vector3 scale{1.0f};
            // A single number scales evenly: 2 becomes (2, 2, 2).
            if (node["scale"].is_number()) {
                scale = Vector3(node["scale"].get<float>());
            } else {
                FieldCodec<Vector3>::Read(node["scale"], scale, context);
            }
            transform.SetLocalScale(scale);
        }
        if (node.contains("rect")) {
            // An instance or override can ask for "rect" on an object whose own node had none.
            // That object already has a plain transform, which cannot be changed into a rectangle.
            const TypeInfo* rect = TypeRegistry::Get().Find(transform.ClassName());
            if (rect == nullptr || rect->name != "RectTransform") {
                context.field = "rect";
                context.Fail("this object was not made as a UI rectangle, so it cannot take \"rect\" values");
            }
            context.field = "rect";
            ReadFields(transform, *rect, node["rect"], context);
        }
        context.field.clear();
        (void)scope;
    }

    void AddComponents(GameObject& object, const json& list, ReadContext& context, FileScope& scope) {
        context.field = "components";
        if (!list.is_array()) {
            context.Fail("expected a list of components [ { \"type\": ... } ]");
        }
        for (size_t i = 0; i < list.size(); ++i) {
            const json& entry = list[i];
            // Gives for example "components[2]" for the third entry, so that a failure before the
            // class is known still points at its place.
            context.field = "components[" + std::to_string(i) + "]";
            if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
                context.Fail("a component is written { \"type\": \"ClassName\", ...fields }");
            }
            const std::string typeName = entry["type"].get<std::string>();
            const TypeInfo* type = TypeRegistry::Get().Find(typeName);
            // Asset classes share the registry, so finding the name is not enough.
            if (type == nullptr || type->kind != TypeKind::Component) {
                context.Fail("unknown component '" + typeName + "'");
            }
            if (!type->create) {
                context.Fail("'" + typeName + "' is abstract and cannot be added");
            }
            // Both are registered classes and would pass the checks above, giving the object a
            // second transform.
            if (typeName == "Transform" || typeName == "RectTransform") {
                context.Fail("the transform is part of every object; set it with position, rotation, scale or rect");
            }
            std::unique_ptr<Object> made = type->create();
            // The component is attached before its fields are read. The hook bits of its class go
            // with it, and the object now owns it.
            Component& component =
                object.AddComponent(std::unique_ptr<Component>(static_cast<Component*>(made.release())), type->hooks);
            ReadComponentFields(component, *type, entry, context, scope, typeName);
        }
        context.field.clear();
    }

    void ReadComponentFields(Component& component, const TypeInfo& type, const json& fields, ReadContext& context,
                             FileScope& scope, const std::string& label) {
        // A copy, so the caller's field name is left alone. It also carries the scope, through
        // which reference fields are deferred.
        ReadContext fieldContext = context;
        fieldContext.scope = &scope;
        fieldContext.field = label;
        if (fields.contains("enabled")) {
            bool enabled = true;
            fieldContext.field = label + ".enabled";
            FieldCodec<bool>::Read(fields["enabled"], enabled, fieldContext);
            component.SetEnabled(enabled);
            fieldContext.field = label;
        }
        // The listed keys are not fields of the class: "type" chose it, "enabled" was handled
        // above and "comment" is for readers.
        ReadFields(component, type, fields, fieldContext, {"type", "enabled", "comment"});
    }

    void AddChildren(GameObject& object, const json& list, ReadContext& context, FileScope& scope,
                     const std::string& path) {
        context.field = "children";
        if (!list.is_array()) {
            context.Fail("expected a list of child objects");
        }
        context.field.clear();
        for (const json& child : list) {
            // Children belong to the same file, so they share its scope and their references
            // resolve from the same root.
            BuildNode(child, &object.GetTransform(), scope, path);
        }
    }

    // Changes one object inside a finished instance. Paths go by the names the objects have at
    // this moment, so an earlier override that renames an object changes the path later ones must
    // use. References in the new values resolve by the names of the enclosing file, which is why
    // the outer scope is passed.
    void ApplyOverride(GameObject& instance, const json& entry, FileScope& outer, ReadContext& context) {
        if (!entry.is_object()) {
            context.field = "overrides";
            context.Fail("an override is written { \"path\": \"Child/Path\", ...keys to change }");
        }
        CheckKeys(entry, OverrideKeys, context, "an override");
        std::string path;
        if (entry.contains("path")) {
            context.field = "overrides.path";
            FieldCodec<std::string>::Read(entry["path"], path, context);
        }
        // Without "path", or with ".", the override is for the instance's top object.
        Transform* found = instance.GetTransform().Find(path == "." ? "" : path);
        if (found == nullptr) {
            context.field = "overrides.path";
            context.Fail("the instance has no object at '" + path + "'");
        }
        GameObject& target = found->GetGameObject();
        // The copy lets messages name the overridden object while the caller's context still
        // points at the instance.
        ReadContext targetContext = context;
        targetContext.objectPath = Child(context.objectPath, path);
        if (entry.contains("name")) {
            targetContext.field = "name";
            std::string name;
            FieldCodec<std::string>::Read(entry["name"], name, targetContext);
            target.SetName(name);
        }
        ApplyObjectKeys(target, entry, targetContext, outer);
        if (!entry.contains("component")) {
            if (entry.contains("fields") || entry.contains("enabled")) {
                targetContext.field = "component";
                targetContext.Fail("an override of fields names its \"component\"");
            }
            return;
        }
        std::string componentName;
        targetContext.field = "component";
        FieldCodec<std::string>::Read(entry["component"], componentName, targetContext);
        int index = 0;
        std::string className = componentName;
        // "Light#1" means the second Light on the object: className becomes "Light" and index 1.
        // Plain "Light" leaves index at 0, the first.
        if (const size_t hash = componentName.find('#'); hash != std::string::npos) {
            className = componentName.substr(0, hash);
            index = std::atoi(componentName.c_str() + hash + 1);
        }
        Component* component = nullptr;
        int seen = 0;
        for (const auto& candidate : target.Components()) {
            // seen grows only when the class name matches, since && stops before it otherwise, so
            // other components in between do not count. The class must match exactly; a derived
            // class does not.
            if (candidate->ClassName() == className && seen++ == index) {
                component = candidate.get();
                break;
            }
        }
        if (component == nullptr) {
            targetContext.Fail("the object has no " + componentName);
        }
        const TypeInfo* type = TypeRegistry::Get().Find(className);
        if (entry.contains("fields") && !entry["fields"].is_object()) {
            targetContext.field = "fields";
            targetContext.Fail("expected the overridden fields of " + componentName + " as an object { ... }");
        }
        // Copied so that "enabled" can be added without touching the template's own data. An
        // "enabled" beside "fields" replaces one written inside it.
        json fields = entry.contains("fields") ? entry["fields"] : json::object();
        if (entry.contains("enabled")) {
            fields["enabled"] = entry["enabled"];
        }
        ReadComponentFields(*component, *type, fields, targetContext, outer, componentName);
    }

    // "a.template.json > b.template.json > ..." from the outermost file to the one being read.
    [[nodiscard]] std::string Chain() const {
        // The first scope is the file the build began with; stack holds the templates entered
        // since then and not yet left.
        std::string chain = scopes.front()->file;
        for (const Template* nested : stack) {
            chain += " > " + nested->Path();
        }
        return chain;
    }

    // The error is filed under the outermost file, so the object path is given only when the limit
    // was crossed there; a path inside a nested file would mean nothing in it.
    [[noreturn]] void FailLimit(const FileScope& scope, const std::string& path, const std::string& problem) const {
        const std::string& outermost = scopes.front()->file;
        throw BuildLimitError(outermost, scope.file == outermost ? path : std::string(), "",
                              problem + "; the template chain: " + Chain());
    }

    // Counts one level for as long as a BuildNode call lasts and gives it back when the call
    // returns or throws.
    struct DepthStep {
        int& depth;
        explicit DepthStep(int& d) : depth(d) { ++depth; }
        ~DepthStep() { --depth; }
        DepthStep(const DepthStep&) = delete;
        DepthStep& operator=(const DepthStep&) = delete;
    };

    // Builds one node and everything below it, calling itself for children and nested templates.
    // An empty parentPath marks the top of a file. A node with "template" creates no object of its
    // own: it takes the nested file's root and lays its own keys over it.
    GameObject& BuildNode(const json& node, Transform* parent, FileScope& scope, const std::string& parentPath) {
        ReadContext context{scope.file, parentPath, "", nullptr};
        if (!node.is_object()) {
            context.Fail("expected an object node { \"name\": ... }");
        }
        const DepthStep step(depth);
        // A template instance costs two levels, one for its node and one for the nested file's top
        // node. Level 64 still passes and level 65 fails.
        if (depth > MaxObjectDepth) {
            FailLimit(scope, parentPath,
                      "objects nest deeper than " + std::to_string(MaxObjectDepth) + " levels (children and templates together)");
        }
        std::string name = "GameObject";
        if (node.contains("name")) {
            context.field = "name";
            FieldCodec<std::string>::Read(node["name"], name, context);
        }
        const std::string path = Child(parentPath, name);
        context.objectPath = path;
        context.field.clear();

        if (node.contains("template")) {
            CheckKeys(node, InstanceKeys, context, "a template instance");
            context.field = "template";
            std::string templatePath;
            FieldCodec<std::string>::Read(node["template"], templatePath, context);
            Template* nested = nullptr;
            try {
                nested = AssetDatabase::Load<Template>(templatePath);
            } catch (const ContentError& error) {
                // The template's path is already in the message, so an error filed under that same
                // path is quoted without its file name.
                context.Fail("template '" + templatePath + "': " +
                             (error.File() == templatePath ? error.WithoutFile() : std::string(error.what())));
            }
            // The file the build began with is not on the stack, so a cycle through it is caught
            // one round later. When a holds b and b holds a, the stack grows to [b, a], and the
            // next b is found on it.
            if (std::find(stack.begin(), stack.end(), nested) != stack.end()) {
                context.Fail("template '" + templatePath + "' contains itself");
            }
            // Counts the whole build and does not fall when an instance is finished, which stops
            // wide nesting that the depth limit lets through. The template is pushed first so that
            // the chain in the message ends with it.
            if (++templateInstances > MaxTemplateInstancesPerBuild) {
                stack.push_back(nested);
                FailLimit(scope, path,
                          "builds more than " + std::to_string(MaxTemplateInstancesPerBuild) +
                              " template instances at once (templates that each hold the next several times?)");
            }
            stack.push_back(nested);
            // The nested file gets a scope of its own, so equal names in the enclosing file do not
            // interfere with its references.
            FileScope& inner = NewScope(nested->Path());
            GameObject* instance = nullptr;
            try {
                // The nested file's own references resolve now, by its own names, before the
                // overrides below rename or move its objects.
                const size_t firstPending = pending.size();
                instance = &BuildNode(nested->Data(), parent, inner, "");
                ResolveReferences(firstPending);
            } catch (const BuildLimitError&) {
                // A limit error is also a ContentError, so without this handler the next one would
                // wrap it again at each level.
                throw;
            } catch (const ContentError& error) {
                stack.pop_back();
                if (error.File() == scope.file) {
                    throw;
                }
                // Name the innermost file once: "in 'inner.template.json': object ..., field ...: problem".
                const std::string inside = error.File() == nested->Path() ? error.WithoutFile() : error.what();
                throw ContentError(scope.file, path, "template", "in '" + error.File() + "': " + inside);
            }
            stack.pop_back();
            // Without a "name" here the instance keeps the name given in the nested file.
            if (node.contains("name")) {
                instance->SetName(name);
            }
            context.field.clear();
            // The order matters: the instance's own keys come first, then its added components and
            // children, and overrides last, so an override can also reach what was just added.
            ApplyObjectKeys(*instance, node, context, scope);
            if (node.contains("components")) {
                AddComponents(*instance, node["components"], context, scope);
            }
            if (node.contains("children")) {
                AddChildren(*instance, node["children"], context, scope, path);
            }
            if (node.contains("overrides")) {
                context.field = "overrides";
                if (!node["overrides"].is_array()) {
                    context.Fail("expected a list of overrides");
                }
                for (const json& entry : node["overrides"]) {
                    ApplyOverride(*instance, entry, scope, context);
                }
            }
            // Happens when a template file consists of an instance of another one. References of
            // this file are resolved after this point, so setting the root this late is early
            // enough.
            if (parentPath.empty() && scope.root == nullptr && !scope.isScene) {
                scope.root = instance;
            }
            return *instance;
        }

        CheckKeys(node, ObjectKeys, context, "an object");
        // Checked before the object is made: number 50,000 is still built and the next one fails.
        // Instance nodes do not count themselves, only the objects of the files they name.
        if (static_cast<int>(built.size()) >= MaxObjectsPerBuild) {
            FailLimit(scope, path, "builds more than " + std::to_string(MaxObjectsPerBuild) + " objects at once");
        }
        // The callback attaches the object to its parent before any key is read, so a failure at
        // any later step leaves no loose object beside the tree.
        GameObject& object = create(name, MakeTransform(node, context), parent);
        built.push_back(&object);
        if (parentPath.empty() && scope.root == nullptr && !scope.isScene) {
            // Set before the children are read, so the first top object is the one that the file's
            // references start from.
            scope.root = &object;
        }
        ApplyObjectKeys(object, node, context, scope);
        if (node.contains("components")) {
            AddComponents(object, node["components"], context, scope);
        }
        if (node.contains("children")) {
            AddChildren(object, node["children"], context, scope, path);
        }
        return object;
    }

    Create create;
    // Kept until the Instantiator goes, because pending references point into them.
    std::vector<std::unique_ptr<FileScope>> scopes;
    std::vector<Deferred> pending;
    std::vector<GameObject*> built;
    // Templates entered and not yet left, outermost first; used for the cycle check and for Chain.
    std::vector<const Template*> stack;
    int depth = 0;
    int templateInstances = 0;
};

}  // namespace

// Registers no fields: a template gets its content through SetText or SetData.
void Template::Reflect(TypeBuilder<Template>& type) { (void)type; }

Template::Template() = default;

Template::~Template() {
    // Children before parents, as in a scene.
    while (!prototypeObjects.empty()) {
        // A vector does not promise the order in which it destroys its elements. Objects were
        // added parents first, so taking them from the back removes children first.
        prototypeObjects.pop_back();
    }
    while (!retiredPrototypes.empty()) {
        retiredPrototypes.pop_back();
    }
}

// Parses the newer content before changing anything, so bad JSON throws and leaves this template
// as it was. Afterwards newer has given up its data and must not be read again.
void Template::Replace(Template& newer) {
    (void)newer.Data();
    data = std::move(newer.data);
    text.clear();
    for (auto& object : prototypeObjects) {
        // Fields may still hold pointers to objects of the old prototype, as handed out by
        // ResolveTemplateObjectForField, so these live on until the template is destroyed. The
        // next call of Prototype builds from the new data.
        retiredPrototypes.push_back(std::move(object));
    }
    prototypeObjects.clear();
    prototypeRoot = nullptr;
}

// Takes JSON that is already parsed. A prototype built earlier stays in place; Replace is the call
// that retires it.
void Template::SetData(nlohmann::json value, const std::string& contentPath) {
    data = std::make_unique<nlohmann::json>(std::move(value));
    text.clear();
    (void)contentPath;
}

// Only keeps the text. A syntax error therefore shows up at the first call of Data, and textPath
// is kept to name the file in it.
void Template::SetText(std::string value, const std::string& contentPath) {
    data.reset();
    text = std::move(value);
    textPath = contentPath;
}

const nlohmann::json& Template::Data() const {
    if (data == nullptr) {
        // A failed parse leaves the text, so every use reports the same error.
        data = std::make_unique<nlohmann::json>(ParseContentJson(textPath, text));
        // Swapping with an empty string releases the text's memory, which clear() need not do.
        std::string().swap(text);
    }
    return *data;
}

bool Template::IsScene() const {
    // Nothing was ever set, and Data would try to parse text that is not there.
    if (data == nullptr && textPath.empty()) {
        return false;
    }
    const nlohmann::json& value = Data();
    return value.is_object() && value.contains("objects");
}

std::string Template::RootName() const {
    if (data == nullptr && textPath.empty()) {
        return "GameObject";
    }
    const nlohmann::json& value = Data();
    // A name that is not a string falls back to the default here; reporting it is left to
    // BuildNode.
    if (value.is_object() && value.contains("name") && value["name"].is_string()) {
        return value["name"].get<std::string>();
    }
    return "GameObject";
}

// Builds the template once, outside any scene, and hands out the same tree from then on. No scene
// knows these objects, so FinishConstruction does not run on them and they get no Awake.
GameObject& Template::Prototype() {
    if (prototypeRoot != nullptr) {
        return *prototypeRoot;
    }
    // Collected in a local list first: if the build throws, the template still has no prototype
    // and the next call tries again.
    std::vector<std::unique_ptr<GameObject>> made;
    Instantiator instantiator([&made](std::string name, std::unique_ptr<Transform> transform,
                                      Transform* parent) -> GameObject& {
        made.push_back(std::make_unique<GameObject>(std::move(name), std::move(transform)));
        GameObject& object = *made.back();
        if (parent != nullptr) {
            object.GetTransform().SetParent(parent, false);
        }
        return object;
    });
    GameObject& root = instantiator.BuildTemplate(*this, nullptr);
    instantiator.ResolveReferences();
    // Moving the list moves the pointers, not the objects, so root stays valid.
    prototypeObjects = std::move(made);
    prototypeRoot = &root;
    return root;
}

// A null position or rotation keeps what the file says.
GameObject& InstantiateInto(Scene& scene, Template& source, Transform* parent, const Vector3* position,
                            const Quaternion* rotation) {
    Instantiator instantiator([&scene](std::string name, std::unique_ptr<Transform> transform,
                                       Transform* at) -> GameObject& {
        return scene.CreateUnderConstruction(std::move(name), std::move(transform), at);
    });
    GameObject* root = nullptr;
    try {
        root = &instantiator.BuildTemplate(source, parent);
        instantiator.ResolveReferences();
    } catch (...) {
        // Nothing half-built stays behind; no hook has run on it yet.
        // Every object was made under its parent, so the first one holds all the others.
        if (!instantiator.Built().empty()) {
            // None of these objects was activated, so their removal calls neither OnDisable nor
            // OnDestroy.
            scene.DestroyImmediate(*instantiator.Built().front());
        }
        throw;
    }
    // Renamed after the references are resolved, so the file's paths were matched against its own
    // names. A root named "Lamp" ends up as "Lamp(Clone)".
    root->SetName(source.RootName() + "(Clone)");
    if (position != nullptr) {
        root->GetTransform().SetPosition(*position);
    }
    if (rotation != nullptr) {
        root->GetTransform().SetRotation(*rotation);
    }
    // Comes last, so Awake and OnEnable already see the final name, place and references.
    scene.FinishConstruction(*root);
    return *root;
}

void LoadSceneObjects(Scene& scene, Template& sceneFile) {
    Instantiator instantiator([&scene](std::string name, std::unique_ptr<Transform> transform,
                                       Transform* at) -> GameObject& {
        return scene.CreateUnderConstruction(std::move(name), std::move(transform), at);
    });
    std::vector<GameObject*> roots;
    try {
        roots = instantiator.BuildScene(sceneFile);
        // References may lead from one root object to another, so they wait until the whole file
        // is built.
        instantiator.ResolveReferences();
    } catch (...) {
        // Empties the whole scene, including objects that were in it before this load.
        scene.Clear();
        throw;
    }
    for (GameObject* root : roots) {
        // Hooks begin only here, root by root in file order, when the references of the whole file
        // are in place.
        scene.FinishConstruction(*root);
    }
}

// "props/lamp.template.json#Bulb" means the object Bulb inside that template; without "#" the
// inner path is empty and stands for the root. The result belongs to the template's prototype, not
// to a scene, and the template keeps ownership of it.
GameObject* ResolveTemplateObjectForField(const std::string& reference, ReadContext& context) {
    const size_t hash = reference.find('#');
    const std::string path = reference.substr(0, hash);
    const std::string inner = hash == std::string::npos ? std::string() : reference.substr(hash + 1);
    Template* source = nullptr;
    try {
        source = AssetDatabase::Load<Template>(path);
    } catch (const ContentError& error) {
        context.Fail("expected a template path (\"folder/name.template.json\"): " + std::string(error.what()));
    }
    Transform* found = source->Prototype().GetTransform().Find(inner);
    if (found == nullptr) {
        context.Fail("template '" + path + "' has no object at '" + inner + "'");
    }
    return &found->GetGameObject();
}

GameObject& Instantiate(Template& source, Transform* parent) {
    return InstantiateInto(SceneManager::Active(), source, parent, nullptr, nullptr);
}

// The given position and rotation replace those of the file's root and are set through SetPosition
// and SetRotation, not the local setters used for the file's own values.
GameObject& Instantiate(Template& source, const Vector3& position, const Quaternion& rotation, Transform* parent) {
    return InstantiateInto(SceneManager::Active(), source, parent, &position, &rotation);
}

}  // namespace engine
