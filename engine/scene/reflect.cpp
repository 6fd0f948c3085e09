/*
 * Turns JSON values into typed object fields and back, and words the errors for content that does
 * not fit. ReadFields walks a JSON object, looks each key up in the type's field list and hands
 * the value to that field's reader, which relies on codecs such as the ones for Quaternion, Color
 * and AnimationCurve here. Lists of numbers go through ReadFloats, which passes each element to
 * ReadFloat. Errors leave through the ReadContext, whose Fail throws, so its field text has to
 * name a value before the reading of that value begins.
 */
#include "engine/scene/reflect.h"

#include <cstdio>

namespace engine {

// Supplies the words that follow "found" in error messages. The three number kinds share one
// phrase, since 3, -3 and 3.0 differ only in how the JSON library stores them.
std::string_view JsonTypeName(const nlohmann::json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::null: return "null";
        case nlohmann::json::value_t::boolean: return "true/false";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned:
        case nlohmann::json::value_t::number_float: return "a number";
        case nlohmann::json::value_t::string: return "a text";
        case nlohmann::json::value_t::array: return "a list";
        case nlohmann::json::value_t::object: return "an object";
        default: return "an unsupported value";
    }
}

std::string AssetFieldTypeName(std::string_view className) { return std::string(className) + " asset"; }
std::string ReferenceFieldTypeName(std::string_view className) { return std::string(className) + " reference"; }

void FailMissingComponent(const std::string& path, std::string_view className, ReadContext& c) {
    c.Fail("the object at '" + path + "' has no " + std::string(className));
}

void FailNotAssetPath(std::string_view className, const nlohmann::json& j, ReadContext& c) {
    c.Fail("expected the content path of a " + AssetFieldTypeName(className) + ", found " +
           std::string(JsonTypeName(j)));
}

long long ReadEnumNumber(const nlohmann::json& number, long long lowest, long long highest, ReadContext& c) {
    // The JSON parser stores 5 as unsigned and -5 as signed, so each kind is read in its own type.
    // The enumeration codec passes the minimum of an integer type as lowest, which is zero or
    // less, so an unsigned number needs only the upper check.
    if (number.is_number_unsigned()) {
        if (const auto n = number.get<unsigned long long>(); std::cmp_less_equal(n, highest)) {
            return static_cast<long long>(n);
        }
    } else if (const auto n = number.get<long long>(); n >= lowest && n <= highest) {
        return n;
    }
    // Fail throws, which is why this path returns no value. For an enumeration stored in an
    // unsigned byte, 300 gives "expected a whole number from 0 to 255, found 300".
    c.Fail("expected a whole number from " + std::to_string(lowest) + " to " + std::to_string(highest) +
           ", found " + number.dump());
}

// Callers check is_number first. On a text or a list, get<double> would throw the JSON library's
// own error, without the file and field that a ContentError carries.
float ReadFloat(const nlohmann::json& number, ReadContext& c) {
    const double value = number.get<double>();
    // The negated <= also refuses NaN, for which the comparison is false. 1e39 is a valid double
    // but lies above the float maximum of about 3.4e38, so it stops here, before a cast that would
    // be undefined for it.
    if (!(std::fabs(value) <= static_cast<double>(std::numeric_limits<float>::max()))) {
        c.Fail("the number " + number.dump() + " is too large for this field");
    }
    return static_cast<float>(value);
}

// Writes exactly j.size() numbers, so entries past the end of the list keep what the caller put
// there: a colour given as [1, 0, 0] keeps the alpha of 1 set beforehand. out needs room for
// maxCount floats.
void ReadFloats(const nlohmann::json& j, float* out, size_t minCount, size_t maxCount, ReadContext& c,
                const char* what) {
    if (!j.is_array() || j.size() < minCount || j.size() > maxCount) {
        c.Fail(std::string("expected ") + what + ", found " + std::string(JsonTypeName(j)));
    }
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) {
            c.Fail(std::string("expected ") + what + " with numbers only");
        }
        out[i] = ReadFloat(j[i], c);
    }
}

void FieldCodec<Quaternion>::Read(const nlohmann::json& j, Quaternion& q, ReadContext& c) {
    float values[4] = {0, 0, 0, 1};
    ReadFloats(j, values, 3, 4, c, "Euler angles [x, y, z] in degrees or a quaternion [x, y, z, w]");
    // The length picks the meaning: [0, 90, 0] is taken as Euler angles, [0, 0, 0, 1] as a
    // quaternion. The constructor wants w first while the file has it last, hence values[3] in
    // front. Normalising brings rounded, hand-typed numbers back to unit length.
    if (j.size() == 3) {
        q = math::Euler(values[0], values[1], values[2]);
    } else {
        q = glm::normalize(Quaternion(values[3], values[0], values[1], values[2]));
    }
}

// Three numbers are written, so reading the result back takes the Euler branch of Read.
void FieldCodec<Quaternion>::Write(const Quaternion& q, nlohmann::json& out) {
    const Vector3 e = math::EulerAngles(q);
    out = {e.x, e.y, e.z};
}

void FieldCodec<Color>::Read(const nlohmann::json& j, Color& color, ReadContext& c) {
    if (j.is_string()) {
        const std::string text = j.get<std::string>();
        unsigned value = 0;
        const bool hasAlpha = text.size() == 9;
        // The length test comes first, so text[0] is never taken from an empty string. sscanf
        // alone would accept a sign or stop quietly at the G of "#12G456", so the last test
        // insists on hex digits after the #.
        if ((text.size() != 7 && !hasAlpha) || text[0] != '#' ||
            std::sscanf(text.c_str() + 1, "%x", &value) != 1 ||
            text.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos) {
            c.Fail("expected a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a], found '" + text + "'");
        }
        // Eight digits put alpha in the lowest byte: "#FF800080" parses to 0xFF800080, the shift
        // leaves the colour 0xFF8000 and the mask gives 0x80, which is 128 / 255 or about 0.5.
        if (hasAlpha) {
            color = Color::Hex(value >> 8, static_cast<float>(value & 0xFF) / 255.0f);
        } else {
            color = Color::Hex(value);
        }
        return;
    }
    float values[4] = {0, 0, 0, 1};
    ReadFloats(j, values, 3, 4, c, "a colour [r, g, b] or [r, g, b, a] from 0 to 1, or \"#RRGGBB\"");
    color = Color(values[0], values[1], values[2], values[3]);
}

void FieldCodec<Color>::Write(const Color& color, nlohmann::json& out) { out = {color.r, color.g, color.b, color.a}; }

void FieldCodec<AnimationCurve>::Read(const nlohmann::json& j, AnimationCurve& curve, ReadContext& c) {
    if (!j.is_array()) {
        c.Fail("expected a curve: a list of keys [time, value] or [time, value, inTangent, outTangent]");
    }
    // Keys gather in a local list and the curve is replaced after the last one, so a bad key
    // leaves the old curve in place.
    std::vector<Keyframe> keys;
    for (const auto& key : j) {
        Keyframe k;
        // An object key may name just some of the slots, and the others stay as Keyframe made
        // them. A list key needs at least time and value, and tangents it leaves out become 0.
        if (key.is_object()) {
            const std::pair<const char*, float*> slots[] = {
                {"time", &k.time}, {"value", &k.value}, {"inTangent", &k.inTangent}, {"outTangent", &k.outTangent}};
            for (const auto& [name, slot] : slots) {
                if (const auto member = key.find(name); member != key.end()) {
                    if (!member->is_number()) {
                        c.Fail(std::string("expected a number for the curve key's \"") + name + "\", found " +
                               std::string(JsonTypeName(*member)));
                    }
                    *slot = member->get<float>();
                }
            }
        } else {
            float values[4] = {0, 0, 0, 0};
            ReadFloats(key, values, 2, 4, c, "a curve key [time, value] or [time, value, inTangent, outTangent]");
            k = {values[0], values[1], values[2], values[3]};
        }
        keys.push_back(k);
    }
    curve = AnimationCurve(std::move(keys));
}

void FieldCodec<AnimationCurve>::Write(const AnimationCurve& curve, nlohmann::json& out) {
    out = nlohmann::json::array();
    for (const Keyframe& k : curve.Keys()) {
        out.push_back({k.time, k.value, k.inTangent, k.outTangent});
    }
}

namespace detail {

// Takes the limits as text, so one plain function serves ranged fields of different number types.
void FailOutOfRange(const std::string& lowest, const std::string& highest, const nlohmann::json& value,
                    ReadContext& context) {
    context.Fail("expected a number from " + lowest + " to " + highest + ", found " + value.dump());
}

}  // namespace detail

// type must describe the class of object, because the member accessors cast without a check. Keys
// come in the JSON library's order, by default sorted by name, so property setters cannot count on
// the order written in the file.
void ReadFields(Object& object, const TypeInfo& type, const nlohmann::json& fields, ReadContext& context,
                std::initializer_list<std::string_view> ignoredKeys) {
    if (!fields.is_object()) {
        context.Fail("expected the fields of " + type.name + " as an object { ... }");
    }
    // Nested reads build dotted names: inside "weapon", the key "damage" is reported as
    // "weapon.damage". The outer name is put back after the loop for the caller's next read.
    const std::string outerField = context.field;
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        const std::string& key = it.key();
        if (std::find(ignoredKeys.begin(), ignoredKeys.end(), key) != ignoredKeys.end()) {
            continue;
        }
        context.field = outerField.empty() ? key : outerField + "." + key;
        const FieldInfo* field = type.FindField(key);
        if (field == nullptr) {
            std::string known;
            for (const FieldInfo& f : type.fields) {
                known += (known.empty() ? "" : ", ") + f.name;
            }
            context.Fail(type.name + " has no field '" + key + "'" +
                         (known.empty() ? std::string(" (it has no configurable fields)") : " (fields: " + known + ")"));
        }
        // This has to precede the read, which may defer references that the scope must tie to this
        // object and field.
        if (context.scope != nullptr) {
            context.scope->BeginField(object, field->name);
        }
        field->Read(object, it.value(), context);
    }
    context.field = outerField;
}

}  // namespace engine
