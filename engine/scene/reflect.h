/*
 * Connects C++ members to named JSON fields. RegisterType builds a TypeInfo by running the class's
 * Reflect with a TypeBuilder, which appends one FieldInfo per field, each holding a small accessor
 * from the detail namespace. When content is read, the accessor casts the object to its class and
 * calls the FieldCodec of the member's type, while a ReadContext travels along to say where a
 * problem lies and to throw it. Object references met while a scope is present are left with it as
 * callbacks, so the slots they point to must stay in place until those have run.
 */
#pragma once
// Registration of component and asset classes with their fields, and the JSON codecs of every
// field type content may configure. Include this only in .cpp files that register classes.
//
//   void PlayerMoving::Reflect(engine::TypeBuilder<PlayerMoving>& type) {
//       type.Field("speed", &PlayerMoving::speed);
//   }
//   engine::RegisterType<PlayerMoving>();   // once, from the module's registration function

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/animation_curve.h"
#include "engine/core/color.h"
#include "engine/core/content_error.h"
#include "engine/core/enum_info.h"
#include "engine/core/math.h"
#include "engine/scene/asset.h"
#include "engine/scene/component.h"
#include "engine/scene/registry.h"

namespace engine {

// Resolves references to objects of the file being read, once its whole tree exists.
class ReferenceScope {
public:
    virtual ~ReferenceScope() = default;
    // path is relative to the file's root object ("" is the root itself).
    virtual void Defer(const std::string& path, std::function<void(GameObject*)> assign, const std::string& field,
                       const std::string& objectPath) = 0;
    // Announces the field of an object whose references are deferred next. A field read again (an
    // override) replaces what its earlier read left pending, whose slots may no longer exist.
    virtual void BeginField(const Object& owner, const std::string& field) {
        (void)owner;
        (void)field;
    }
};

// Says where reading currently is, for use in error texts. Readers change field as they descend
// into lists and nested objects and put it back afterwards, so code that may report a problem
// later needs its own copy.
class ReadContext {
public:
    std::string file;
    std::string objectPath;
    std::string field;
    ReferenceScope* scope = nullptr;  // null while reading an asset file

    // Throws on every call, so code after a failed check never runs and codecs need no return
    // behind it.
    [[noreturn]] void Fail(const std::string& problem) const { throw ContentError(file, objectPath, field, problem); }
};

// Loads an asset by content path for a field; implemented by the asset database.
Asset* LoadAssetForField(const std::string& path, const std::type_info& type, std::string_view typeName,
                         ReadContext& context);
// The component of a template's prototype for a reference written in an asset
// ("templates/skins/BigDefault.template.json" or "...template.json#Child/Path").
GameObject* ResolveTemplateObjectForField(const std::string& reference, ReadContext& context);

// Declared without a body, so registering a member whose type has no specialisation does not
// compile. A specialisation supplies Name, stored as the field's type name, Read, which fails
// through the context on a value of the wrong kind, and Write, which produces JSON.
template <class T, class Enable = void>
struct FieldCodec;

std::string_view JsonTypeName(const nlohmann::json& value);

template <class T>
    requires std::is_same_v<T, bool>
struct FieldCodec<T> {
    static std::string Name() { return "bool"; }
    static void Read(const nlohmann::json& j, bool& value, ReadContext& c) {
        // Numbers are refused too: 0 and 1 do not stand for false and true.
        if (!j.is_boolean()) {
            c.Fail("expected true or false, found " + std::string(JsonTypeName(j)));
        }
        value = j.get<bool>();
    }
    static void Write(const bool& value, nlohmann::json& out) { out = value; }
};

// C++ counts bool as an integral type, so it is excluded here. Otherwise this codec and the one
// above would both match it and the choice would be ambiguous.
template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
struct FieldCodec<T> {
    static std::string Name() { return "integer"; }
    static void Read(const nlohmann::json& j, T& value, ReadContext& c) {
        using Limits = std::numeric_limits<T>;
        // The lower limit is held signed and the upper one unsigned, so the pair can express the
        // range of signed and unsigned types up to 64 bits.
        const auto lowest = static_cast<long long>(Limits::min());
        const auto highest = static_cast<unsigned long long>(Limits::max());
        // is_number_integer is true for unsigned values as well, so this kind is asked for first.
        // Otherwise a number above the signed 64-bit maximum would be read as a negative one.
        if (j.is_number_unsigned()) {
            if (const auto n = j.get<unsigned long long>(); n <= highest) {
                value = static_cast<T>(n);
                return;
            }
        } else if (j.is_number_integer()) {
            const auto n = j.get<long long>();
            // These functions compare by value across signedness. With a plain <=, -1 would turn
            // into the largest unsigned number and be refused even for an int field.
            if (std::cmp_greater_equal(n, lowest) && std::cmp_less_equal(n, highest)) {
                value = static_cast<T>(n);
                return;
            }
        } else if (j.is_number_float()) {
            // Compared as doubles before converting: a conversion out of range is undefined.
            const double d = j.get<double>();
            // The bound is one past the maximum and used with <, because the maximum itself may
            // have no exact double. For an unsigned byte it is 256, so 255.0 passes and 256.0
            // fails. For a signed 64-bit type the maximum already rounds up to 2^63 and adding 1
            // leaves it there, which still shuts out 2^63. Comparing with trunc refuses 2.5 and
            // also NaN.
            const double above = static_cast<double>(highest) + 1.0;
            if (d == std::trunc(d) && d >= static_cast<double>(lowest) && d < above) {
                value = static_cast<T>(d);
                return;
            }
        }
        c.Fail("expected a whole number from " + std::to_string(lowest) + " to " + std::to_string(highest) +
               ", found " + (j.is_number() ? j.dump() : std::string(JsonTypeName(j))));
    }
    static void Write(const T& value, nlohmann::json& out) { out = value; }
};

// A JSON whole number from lowest to highest, for an enumeration written as a number; fails naming the
// range.
long long ReadEnumNumber(const nlohmann::json& number, long long lowest, long long highest, ReadContext& c);

// A JSON number as a float; one beyond the float range fails rather than turning infinite.
float ReadFloat(const nlohmann::json& number, ReadContext& c);

template <class T>
    requires std::is_floating_point_v<T>
struct FieldCodec<T> {
    static std::string Name() { return "number"; }
    static void Read(const nlohmann::json& j, T& value, ReadContext& c) {
        if (!j.is_number()) {
            c.Fail("expected a number, found " + std::string(JsonTypeName(j)));
        }
        // JSON fractions are held as doubles, so only a narrower float needs the range check of
        // ReadFloat.
        if constexpr (std::is_same_v<T, float>) {
            value = ReadFloat(j, c);
        } else {
            value = j.get<T>();
        }
    }
    static void Write(const T& value, nlohmann::json& out) { out = value; }
};

template <>
struct FieldCodec<std::string> {
    static std::string Name() { return "text"; }
    static void Read(const nlohmann::json& j, std::string& value, ReadContext& c) {
        if (!j.is_string()) {
            c.Fail("expected a text in quotes, found " + std::string(JsonTypeName(j)));
        }
        value = j.get<std::string>();
    }
    static void Write(const std::string& value, nlohmann::json& out) { out = value; }
};

template <class E>
    requires std::is_enum_v<E>
struct FieldCodec<E> {
    static std::string Name() { return "enumeration"; }
    static void Read(const nlohmann::json& j, E& value, ReadContext& c) {
        // A reflected enumeration accepts a name, and an unknown one fails with the list of valid
        // names. For other enumerations this block is not compiled, so a text falls through to the
        // error at the end.
        if constexpr (ReflectedEnum<E>) {
            if (j.is_string()) {
                if (auto found = EnumFromName<E>(j.get<std::string>())) {
                    value = *found;
                    return;
                }
                std::string names;
                for (const auto& [v, name] : EnumInfo<E>::Entries()) {
                    names += (names.empty() ? "" : ", ") + std::string(name);
                }
                c.Fail("unknown value '" + j.get<std::string>() + "', expected one of " + names);
            }
        }
        // Only numbers stored as integers count here, so 2.0 is refused, unlike in the integer
        // codec.
        if (j.is_number_integer()) {
            // Held to the range of the enumeration's type: a number beyond it is an error, not a wrap.
            using Limits = std::numeric_limits<std::underlying_type_t<E>>;
            // The range travels as long long, which cannot hold the maximum of an unsigned 64-bit
            // type, so that maximum is lowered to the largest long long. Smaller types keep their
            // own, such as 255 for an unsigned byte.
            const long long highest = std::cmp_less(std::numeric_limits<long long>::max(), Limits::max())
                                          ? std::numeric_limits<long long>::max()
                                          : static_cast<long long>(Limits::max());
            value = static_cast<E>(ReadEnumNumber(j, static_cast<long long>(Limits::min()), highest, c));
            return;
        }
        c.Fail("expected the name of a value, found " + std::string(JsonTypeName(j)));
    }
    static void Write(const E& value, nlohmann::json& out) {
        if constexpr (ReflectedEnum<E>) {
            out = std::string(EnumName(value));
        } else {
            out = static_cast<int>(value);
        }
    }
};

// what completes the sentence "expected ..." in the error texts, so pass a description of the
// accepted form.
void ReadFloats(const nlohmann::json& j, float* out, size_t minCount, size_t maxCount, ReadContext& c,
                const char* what);

// ReadFloats fills the vector through a pointer to x, so the components must lie one after another
// in memory, here and in the two larger vectors below. Equal minimum and maximum counts make the
// list length exact.
template <>
struct FieldCodec<Vector2> {
    static std::string Name() { return "vector of 2 numbers"; }
    static void Read(const nlohmann::json& j, Vector2& v, ReadContext& c) { ReadFloats(j, &v.x, 2, 2, c, "[x, y]"); }
    static void Write(const Vector2& v, nlohmann::json& out) { out = {v.x, v.y}; }
};

template <>
struct FieldCodec<Vector3> {
    static std::string Name() { return "vector of 3 numbers"; }
    static void Read(const nlohmann::json& j, Vector3& v, ReadContext& c) { ReadFloats(j, &v.x, 3, 3, c, "[x, y, z]"); }
    static void Write(const Vector3& v, nlohmann::json& out) { out = {v.x, v.y, v.z}; }
};

template <>
struct FieldCodec<Vector4> {
    static std::string Name() { return "vector of 4 numbers"; }
    static void Read(const nlohmann::json& j, Vector4& v, ReadContext& c) { ReadFloats(j, &v.x, 4, 4, c, "[x, y, z, w]"); }
    static void Write(const Vector4& v, nlohmann::json& out) { out = {v.x, v.y, v.z, v.w}; }
};

template <>
struct FieldCodec<Quaternion> {
    static std::string Name() { return "rotation"; }
    static void Read(const nlohmann::json& j, Quaternion& q, ReadContext& c);
    static void Write(const Quaternion& q, nlohmann::json& out);
};

template <>
struct FieldCodec<Color> {
    static std::string Name() { return "colour"; }
    static void Read(const nlohmann::json& j, Color& color, ReadContext& c);
    static void Write(const Color& color, nlohmann::json& out);
};

template <>
struct FieldCodec<AnimationCurve> {
    static std::string Name() { return "curve"; }
    static void Read(const nlohmann::json& j, AnimationCurve& curve, ReadContext& c);
    static void Write(const AnimationCurve& curve, nlohmann::json& out);
};

// Out of line: building these texts inline trips false GCC 12 bounds warnings.
std::string AssetFieldTypeName(std::string_view className);
std::string ReferenceFieldTypeName(std::string_view className);
[[noreturn]] void FailMissingComponent(const std::string& path, std::string_view className, ReadContext& c);
[[noreturn]] void FailNotAssetPath(std::string_view className, const nlohmann::json& j, ReadContext& c);

// Pointers to assets: a content path.
template <class T>
    requires std::is_base_of_v<Asset, T>
struct FieldCodec<T*> {
    static std::string Name() { return AssetFieldTypeName(T::StaticClassName); }
    static void Read(const nlohmann::json& j, T*& value, ReadContext& c) {
        if (j.is_null()) {
            value = nullptr;
            return;
        }
        if (!j.is_string()) {
            FailNotAssetPath(T::StaticClassName, j, c);
        }
        // static_cast does not check the class, so the loader is told typeid(T) and has to return
        // an asset of that type or null.
        value = static_cast<T*>(LoadAssetForField(j.get<std::string>(), typeid(T), T::StaticClassName, c));
    }
    static void Write(T* const& value, nlohmann::json& out) {
        // The path is the same form that Read loads from, and null reads back as a null pointer.
        out = value != nullptr ? nlohmann::json(value->Path()) : nlohmann::json(nullptr);
    }
};

// References to objects and components of the same file: a path of object names.
template <class T>
    requires(std::is_same_v<T, GameObject> || std::is_base_of_v<Component, T>)
struct FieldCodec<Ref<T>> {
    static std::string Name() {
        if constexpr (std::is_same_v<T, GameObject>) {
            return "object reference";
        } else {
            return ReferenceFieldTypeName(T::StaticClassName);
        }
    }
    // Runs at once for a template reference, or later from a deferred callback. For a component
    // type the object is dereferenced, so it must not be null. An object that lacks the component
    // is an error, not an empty reference.
    static void Assign(GameObject* object, Ref<T>& slot, const std::string& path, ReadContext& c) {
        if constexpr (std::is_same_v<T, GameObject>) {
            slot = Ref<T>(object);
        } else {
            T* component = object->GetComponent<T>();
            if (component == nullptr) {
                FailMissingComponent(path, T::StaticClassName, c);
            }
            slot = Ref<T>(component);
        }
    }
    static void Read(const nlohmann::json& j, Ref<T>& slot, ReadContext& c) {
        if (j.is_null()) {
            slot.Reset();
            return;
        }
        if (!j.is_string()) {
            c.Fail("expected the path of an object (\"Parent/Child\"), found " + std::string(JsonTypeName(j)));
        }
        const std::string path = j.get<std::string>();
        // Without a scope there is no object tree around the value, so the text names an object in
        // a template and is resolved on the spot.
        if (c.scope == nullptr) {
            GameObject* object = ResolveTemplateObjectForField(path, c);
            Assign(object, slot, path, c);
            return;
        }
        // The callback can run after this call has returned, so it owns copies of the path and the
        // context. c.field moves on with the reading, and a late error would otherwise name the
        // wrong field. The slot is kept by address, so whatever holds it must neither move nor be
        // destroyed before then. The lambda is mutable because Assign takes the context by
        // non-const reference.
        Ref<T>* target = &slot;
        ReadContext copy = c;
        c.scope->Defer(path, [target, path, copy](GameObject* object) mutable { Assign(object, *target, path, copy); },
                       c.field, c.objectPath);
    }
    static void Write(const Ref<T>& value, nlohmann::json& out) {
        // An empty reference is written as null, which Read turns back into an empty one.
        if (T* object = value.Get()) {
            out = object->GetName();
        } else {
            out = nullptr;
        }
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    // Names and reads go through the element's codec, so lists nest: a vector of float vectors is
    // called "list of list of number".
    static std::string Name() { return "list of " + FieldCodec<T>::Name(); }
    static void Read(const nlohmann::json& j, std::vector<T>& values, ReadContext& c) {
        if (!j.is_array()) {
            c.Fail("expected a list [ ... ] of " + FieldCodec<T>::Name() + ", found " + std::string(JsonTypeName(j)));
        }
        // Clearing before the resize makes every element new. Otherwise a slot whose reference is
        // deferred would keep the target of the earlier list until its callback ran.
        values.clear();
        // Size first: deferred references keep pointers to the elements.
        values.resize(j.size());
        // Each element adds its index to the name, so an error points at "points[2]", or at
        // "points[2][0]" in a nested list. The plain name is restored after the loop.
        const std::string field = c.field;
        for (size_t i = 0; i < j.size(); ++i) {
            c.field = field + "[" + std::to_string(i) + "]";
            FieldCodec<T>::Read(j[i], values[i], c);
        }
        c.field = field;
    }
    static void Write(const std::vector<T>& values, nlohmann::json& out) {
        out = nlohmann::json::array();
        for (const T& value : values) {
            nlohmann::json element;
            FieldCodec<T>::Write(value, element);
            out.push_back(std::move(element));
        }
    }
};

// Asks only for a callable Reflect and a StaticClassName. Whether the class is a component or an
// asset is checked in RegisterType.
template <class T>
concept Registrable = requires(TypeBuilder<T>& builder) {
    { T::Reflect(builder) };
    { T::StaticClassName };
};

template <class T>
const TypeInfo& RegisterType();

namespace detail {

// The accessors a field keeps (FieldInfo::Store): plain data, with the read and write functions of
// their class and value type.
template <class C, class M>
struct MemberField {
    M C::*member;

    static void Read(const FieldAccess& access, Object& object, const nlohmann::json& value, ReadContext& context) {
        // The cast is unchecked, so object must really be a C. Being static, Read and Write fit
        // the plain function slots of FieldInfo, and the member to use comes from the stored
        // accessor.
        FieldCodec<M>::Read(value, static_cast<C&>(object).*FieldInfo::Stored<MemberField>(access).member, context);
    }
    static void Write(const FieldAccess& access, const Object& object, nlohmann::json& out) {
        FieldCodec<M>::Write(static_cast<const C&>(object).*FieldInfo::Stored<MemberField>(access).member, out);
    }
};

[[noreturn]] void FailOutOfRange(const std::string& lowest, const std::string& highest, const nlohmann::json& value,
                                 ReadContext& context);

template <class C, class M>
struct RangedMemberField {
    // A ranged field is written by MemberField's Write, which takes the stored accessor as a
    // MemberField, so member stays first in both structs.
    M C::*member;
    M lowest;
    M highest;

    static void Read(const FieldAccess& access, Object& object, const nlohmann::json& value, ReadContext& context) {
        const auto field = FieldInfo::Stored<RangedMemberField>(access);
        M read{};
        FieldCodec<M>::Read(value, read, context);
        // The number sits in a local until it passes, so one outside the range never reaches the
        // object. Both limits are allowed: from 0 to 100, 100 passes and 101 fails. The negated
        // form also refuses NaN.
        if (!(read >= field.lowest && read <= field.highest)) {
            FailOutOfRange(std::to_string(field.lowest), std::to_string(field.highest), value, context);
        }
        static_cast<C&>(object).*field.member = read;
    }
};

template <class T, class V, class Get, class Set>
struct PropertyField {
    Get get;
    Set set;

    static void Read(const FieldAccess& access, Object& object, const nlohmann::json& value, ReadContext& context) {
        V read = {};
        FieldCodec<V>::Read(value, read, context);
        // The setter runs only after the whole value has been read, so a failed read causes no
        // side effects. std::invoke calls member functions and lambdas alike.
        std::invoke(FieldInfo::Stored<PropertyField>(access).set, static_cast<T&>(object), std::as_const(read));
    }
    static void Write(const FieldAccess& access, const Object& object, nlohmann::json& out) {
        const V current = std::invoke(FieldInfo::Stored<PropertyField>(access).get, static_cast<const T&>(object));
        FieldCodec<V>::Write(current, out);
    }
};

}  // namespace detail

template <class T>
class TypeBuilder {
public:
    // Keeps a reference to the entry that RegisterType is still filling, so the entry must outlive
    // the builder.
    explicit TypeBuilder(TypeInfo& info) : info(info) {}

    // Inherit the fields of a registered base class (registering it first when needed).
    template <class B>
    TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T>, "Base<B>() needs B to be a base class of T");
        const TypeInfo& base = RegisterType<B>();
        info.baseName = base.name;
        // Base fields go in front wherever Base stands in Reflect. FindField searches from the
        // back, so a field that T registers under the same name hides the inherited one.
        info.fields.insert(info.fields.begin(), base.fields.begin(), base.fields.end());
        return *this;
    }

    template <class C, class M>
    TypeBuilder& Field(std::string name, M C::*member) {
        // For a member declared in a base class, &T::member has the base's type, so C is deduced
        // as that base and need not equal T.
        static_assert(std::is_base_of_v<C, T>, "the field must belong to the class or one of its bases");
        using Access = detail::MemberField<C, M>;
        FieldInfo& field = Add(std::move(name), FieldCodec<M>::Name(), &Access::Read, &Access::Write);
        field.Store(Access{member});
        return *this;
    }

    // A number the game does arithmetic on: content outside [lowest, highest] is refused, so the
    // sums made with it cannot overflow.
    template <class C, class M>
        requires std::is_arithmetic_v<M>
    TypeBuilder& Field(std::string name, M C::*member, M lowest, M highest) {
        // M is deduced from the member and from both limits, so the three must agree: a float
        // member takes 0.0f and 1.0f, while 0 and 1 do not compile.
        static_assert(std::is_base_of_v<C, T>, "the field must belong to the class or one of its bases");
        using Access = detail::RangedMemberField<C, M>;
        // Only reading enforces the limits. A value that the game itself moved outside them is
        // written as it stands.
        FieldInfo& field =
            Add(std::move(name), FieldCodec<M>::Name(), &Access::Read, &detail::MemberField<C, M>::Write);
        field.Store(Access{member, lowest, highest});
        return *this;
    }

    // A field set through methods (for values with side effects, such as an enabled flag): get
    // and set are member functions of T (or of a base) or lambdas without captures.
    template <class V, class Get, class Set>
    TypeBuilder& Property(std::string name, Get get, Set set) {
        // V cannot be deduced from the arguments, so the call names it, as in
        // Property<bool>("enabled", ...). These checks report a getter or setter that does not fit
        // it here, at the registration.
        static_assert(std::is_convertible_v<std::invoke_result_t<Get, const T&>, V>,
                      "the getter returns the property's type");
        static_assert(std::is_invocable_v<Set, T&, const V&>, "the setter takes the property's type");
        using Access = detail::PropertyField<T, V, Get, Set>;
        FieldInfo& field = Add(std::move(name), FieldCodec<V>::Name(), &Access::Read, &Access::Write);
        field.property = true;
        field.Store(Access{get, set});
        return *this;
    }

private:
    // Callers use the returned reference at once, since adding another field may move the entries.
    FieldInfo& Add(std::string name, std::string typeName, FieldInfo::ReadFunction read,
                   FieldInfo::WriteFunction write) {
        FieldInfo& field = info.fields.emplace_back();
        field.name = std::move(name);
        field.typeName = std::move(typeName);
        field.read = read;
        field.write = write;
        return field;
    }

    TypeInfo& info;
};

template <class T>
const TypeInfo& RegisterType() {
    // A class that only inherits Reflect stops here, because the inherited function takes a
    // TypeBuilder of the base and the pointer types differ.
    static_assert(std::is_same_v<decltype(&T::Reflect), void (*)(TypeBuilder<T>&)>,
                  "every registered class declares ENGINE_COMPONENT(Class) (or ENGINE_ASSET) in its own body");
    TypeRegistry& registry = TypeRegistry::Get();
    // Repeated calls return the first entry, so several subclasses can each name the same base.
    if (const TypeInfo* existing = registry.Find(typeid(T))) {
        return *existing;
    }
    TypeInfo info;
    info.name = std::string(T::StaticClassName);
    info.type = &typeid(T);
    if constexpr (std::is_base_of_v<Component, T>) {
        info.kind = TypeKind::Component;
        info.hooks = HooksOf<T>();
    } else {
        static_assert(std::is_base_of_v<Asset, T>, "registered classes are components or assets");
        info.kind = TypeKind::Asset;
    }
    // An abstract class, or one without a default constructor, is still registered so that
    // subclasses can inherit its fields, but it gets no create function.
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
        info.create = [] { return std::unique_ptr<Object>(std::make_unique<T>()); };
    }
    // Reflect works on a local entry that joins the registry once complete. A base that it
    // registers on the way is therefore added before T.
    TypeBuilder<T> builder(info);
    T::Reflect(builder);
    return registry.Add(std::move(info));
}

// Reads the fields of a JSON object into an object of a registered type; unknown fields fail.
void ReadFields(Object& object, const TypeInfo& type, const nlohmann::json& fields, ReadContext& context,
                std::initializer_list<std::string_view> ignoredKeys = {});

}  // namespace engine
