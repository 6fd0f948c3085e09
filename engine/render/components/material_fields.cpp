// The content fields of Material assets.

#include <string>
#include <utility>
#include <vector>

#include "engine/render/components/render_resources.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/scene/reflect.h"

namespace engine {
namespace {

// Tables of named values in a material file ("floats": { "_Wrap": 0.5 }).
template <class V>
struct NamedValues {
    std::vector<std::pair<std::string, V>> entries;
};
struct NamedTexture {
    std::string property;
    std::string path;
    // Filled by Read, so the "textures" setter can hand over a loaded texture without touching the
    // file again.
    std::shared_ptr<Texture> texture;
};
struct NamedTextures {
    std::vector<NamedTexture> entries;
};

}  // namespace

// Reads and writes a whole JSON object as one field, leaving each value to the codec of V, so the
// same code serves the colour, float and vector tables.
template <class V>
struct FieldCodec<NamedValues<V>> {
    static std::string Name() { return "table of " + FieldCodec<V>::Name() + " by property name"; }
    // Extends c.field by the key while an entry is read, so a problem is reported against the
    // entry itself: with c.field at "floats" and the key "_Wrap", the value is read as
    // "floats._Wrap".
    static void Read(const nlohmann::json& j, NamedValues<V>& table, ReadContext& c) {
        if (!j.is_object()) {
            c.Fail("expected { \"_Property\": value, ... }, found " + std::string(JsonTypeName(j)));
        }
        const std::string field = c.field;
        // The table is refilled from nothing, so entries of an earlier read do not mix with the
        // new ones.
        table.entries.clear();
        for (auto it = j.begin(); it != j.end(); ++it) {
            c.field = field + "." + it.key();
            // A fresh value for each entry, so nothing carries over from the one before.
            V value{};
            FieldCodec<V>::Read(it.value(), value, c);
            table.entries.emplace_back(it.key(), value);
        }
        // Without this, whatever the context reports next would still carry the last entry's key.
        c.field = field;
    }
    static void Write(const NamedValues<V>& table, nlohmann::json& out) {
        // Starts from an object because a default JSON value is null; an empty table is thus
        // written as {}, which Read accepts.
        out = nlohmann::json::object();
        for (const auto& [name, value] : table.entries) {
            FieldCodec<V>::Write(value, out[name]);
        }
    }
};

// Textures load while the file is read, so a missing image names the file and the property.
template <>
struct FieldCodec<NamedTextures> {
    static std::string Name() { return "table of texture paths by property name"; }
    // Follows the same scheme as the codec above, but also turns each path into a loaded texture
    // before the entry is stored.
    static void Read(const nlohmann::json& j, NamedTextures& table, ReadContext& c) {
        if (!j.is_object()) {
            c.Fail("expected { \"_MainTex\": \"textures/file.png\", ... }, found " +
                   std::string(JsonTypeName(j)));
        }
        const std::string field = c.field;
        table.entries.clear();
        for (auto it = j.begin(); it != j.end(); ++it) {
            c.field = field + "." + it.key();
            // Checked before get<std::string>(), which would otherwise throw the JSON library's
            // own type error, without the field's name.
            if (!it.value().is_string()) {
                c.Fail("expected the content path of a PNG file");
            }
            NamedTexture entry{it.key(), it.value().get<std::string>(), nullptr};
            std::string error;
            // Goes through the shared cache, so materials that name the same path get the same
            // texture object.
            entry.texture = RenderResources::ContentTexture(entry.path, error);
            if (entry.texture == nullptr) {
                c.Fail("cannot read the texture '" + entry.path + "': " + error);
            }
            table.entries.push_back(std::move(entry));
        }
        c.field = field;
    }
    static void Write(const NamedTextures& table, nlohmann::json& out) {
        out = nlohmann::json::object();
        for (const NamedTexture& entry : table.entries) {
            out[entry.property] = entry.path;
        }
    }
};

namespace {

// Picks the material's properties of one type into a table. The type argument must match V, since
// the branch below is chosen by V alone and reads the value accordingly.
template <class V>
NamedValues<V> Collect(const Material& material, PropertyType type) {
    NamedValues<V> table;
    for (const MaterialProperty& p : material.Properties()) {
        if (p.type != type) {
            continue;
        }
        // Values are held in four components: a float sits in x, and a colour uses x, y, z, w as
        // its red, green, blue and alpha. The branch must be constexpr, because the conversions
        // for the other types need not compile for this V.
        if constexpr (std::is_same_v<V, float>) {
            table.entries.emplace_back(p.name, p.value.x);
        } else if constexpr (std::is_same_v<V, Color>) {
            table.entries.emplace_back(p.name, Color(p.value.x, p.value.y, p.value.z, p.value.w));
        } else {
            table.entries.emplace_back(p.name, p.value);
        }
    }
    return table;
}

}  // namespace

// Each entry is a getter and setter pair over Material's public methods, not a direct member, so
// loading a file takes the same path as changing a material from code.
void Material::Reflect(TypeBuilder<Material>& type) {
    type.Property<std::string>(
            "shader", [](const Material& m) { return m.ShaderName(); },
            [](Material& m, const std::string& value) { m.SetShader(value); })
        .Property<RenderQueue>(
            "queue", [](const Material& m) { return m.Queue(); },
            [](Material& m, const RenderQueue& value) { m.SetRenderQueue(value); })
        .Property<std::vector<std::string>>(
            "keywords", [](const Material& m) { return m.Keywords(); },
            [](Material& m, const std::vector<std::string>& value) {
                // Each listed keyword is switched on in addition to those already enabled; an
                // empty list changes nothing.
                for (const std::string& keyword : value) {
                    m.EnableKeyword(keyword);
                }
            })
        .Property<Color>(
            "color", [](const Material& m) { return m.GetMainColor(); },
            [](Material& m, const Color& value) { m.SetMainColor(value); })
        .Property<NamedValues<Color>>(
            "colors", [](const Material& m) { return Collect<Color>(m, PropertyType::Color); },
            [](Material& m, const NamedValues<Color>& table) {
                // Sets just the properties named in the table. The others are not touched, and the
                // float, vector and texture tables below work the same way.
                for (const auto& [name, value] : table.entries) {
                    m.SetColor(name, value);
                }
            })
        .Property<NamedValues<float>>(
            "floats", [](const Material& m) { return Collect<float>(m, PropertyType::Float); },
            [](Material& m, const NamedValues<float>& table) {
                for (const auto& [name, value] : table.entries) {
                    m.SetFloat(name, value);
                }
            })
        .Property<NamedValues<Vector4>>(
            "vectors", [](const Material& m) { return Collect<Vector4>(m, PropertyType::Vector); },
            [](Material& m, const NamedValues<Vector4>& table) {
                for (const auto& [name, value] : table.entries) {
                    m.SetVector(name, value);
                }
            })
        .Property<NamedTextures>(
            "textures",
            [](const Material& m) {
                NamedTextures table;
                for (const MaterialProperty& p : m.Properties()) {
                    if (p.type == PropertyType::Texture) {
                        table.entries.push_back({p.name, "", nullptr});
                    }
                }
                return table;
            },
            [](Material& m, const NamedTextures& table) {
                for (const NamedTexture& entry : table.entries) {
                    // Passes the shared pointer loaded by the codec, so no file is read here.
                    m.SetTexture(entry.property, entry.texture);
                }
            });
}

}  // namespace engine
