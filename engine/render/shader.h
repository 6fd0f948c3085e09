#pragma once
// Shaders written in GLSL ES 3.00, looked up by name. A shader has one or more passes (post-
// processing materials use passes 0 to 3), each with its render state and vertex and fragment
// code, and default values for its properties. Keywords enabled on a material become #defines;
// each keyword set is compiled on first use and cached by the backend.
//
// Shader files (content/shaders/*.shader) are plain text in sections:
//   @properties            one "name = value" per line: 1 number, 4 numbers, or white / black
//   @common                code shared by every stage of every pass
//   @pass [name]           starts a pass; state lines may follow:
//   @blend off|alpha|premultiplied|additive   @cull back|front|off   @ztest on|off   @zwrite on|off
//   @vertex / @fragment    the stage code; a pass without vertex code draws a full-screen
//                          triangle and passes vUV (0..1) to the fragment stage
// Fragment code writes `fragColor`. Vertex inputs use fixed locations: 0 aPosition, 1 aNormal,
// 2 aColor, 3 aUV, 4 aBone.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

enum class BlendMode { Off, Alpha, Premultiplied, Additive };
enum class CullMode { Back, Front, Off };

struct PassState {
    BlendMode blend = BlendMode::Off;
    CullMode cull = CullMode::Back;
    bool depthTest = true;
    bool depthWrite = true;
    bool operator==(const PassState&) const = default;
};

enum class PropertyType { Float, Vector, Color, Texture };

struct ShaderPropertyDefault {
    std::string name;
    PropertyType type = PropertyType::Float;
    Vector4 value{0.0f};
    bool blackTexture = false;  // textures default to white unless "black"
};

struct ShaderPass {
    std::string name;
    PassState state;
    std::string vertex;  // empty: the full-screen triangle
    std::string fragment;
};

struct ShaderSource {
    std::string name;
    std::string common;
    std::vector<ShaderPass> passes;
    std::vector<ShaderPropertyDefault> properties;
    uint32_t version = 0;  // bumped when the shader is registered again

    [[nodiscard]] const ShaderPropertyDefault* FindProperty(std::string_view propertyName) const;
};

class ShaderLibrary {
public:
    // Adds or replaces a shader (by its name); backends recompile replaced shaders.
    static void Register(ShaderSource source);
    // The shader of that name, built-in shaders included; null when unknown.
    [[nodiscard]] static const ShaderSource* Find(std::string_view name);
    // Parses shader text; false with a reason naming the line on bad input.
    static bool Parse(std::string_view text, const std::string& name, ShaderSource& out, std::string& error);
    // Loads and registers a shader file under the given name (by default its file name without
    // folder and extensions).
    static bool LoadFile(const std::string& path, std::string& error, const std::string& name = {});
    // The complete source of one stage for a keyword set, as the backend compiles it.
    [[nodiscard]] static std::string StageSource(const ShaderSource& shader, const ShaderPass& pass,
                                                 bool fragment, const std::vector<std::string>& keywords);
};

}  // namespace engine
