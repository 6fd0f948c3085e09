/*
 * Holds the text of the engine's own shaders and turns it into parsed ShaderSource records. Lines
 * starting with @ give properties, pass state and stages; the rest is GLSL. Code shared between
 * shaders sits in snippets that the texts pull in through $ markers. BuiltinShaders passes each
 * text through Expand, which replaces the markers, and only then to ShaderLibrary::Parse.
 */
#include "engine/render/builtin_shaders.h"

#include <stdexcept>

namespace engine {
namespace {

// Shared by the mesh shaders: inputs, per-frame values and the skinning step.
constexpr const char* MeshVertexCommon = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUV;
layout(location = 4) in float aBone;
uniform mat4 uViewProj;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform vec3 uCameraPos;
#ifdef SKINNED
uniform mat4 uBones[24];
#endif
void Skin(inout vec4 position, inout vec3 normal) {
#ifdef SKINNED
    mat4 bone = uBones[int(aBone + 0.5)];
    position = bone * position;
    normal = mat3(bone) * normal;
#endif
}
)";

// Fog is computed per fragment: a long track face spans the whole fog range between its corners.
constexpr const char* MeshFragmentCommon = R"(
uniform vec4 uFogColor;
uniform vec3 uCameraPos;
uniform vec4 uFogParams;  // start, 1 / (end - start), enabled, unused
in vec3 vWorld;
vec3 ApplyFog(vec3 color) {
    float fog = uFogParams.z * clamp((distance(vWorld, uCameraPos) - uFogParams.x) * uFogParams.y, 0.0, 1.0);
    return mix(color, uFogColor.rgb, fog);
}
)";

// Lighting is computed per vertex, texture and fog per fragment. Wrapping carries diffuse light
// past the point where the surface turns away: with _Wrap 0.5, a normal at right angles to the
// light gets 0.5 / 1.5 = 0.33, and zero is reached at a dot product of -0.5. Rim light is zero
// where the surface faces the camera and rises to _RimStrength at the silhouette. Emission is
// added after lighting and leaves alpha alone.
constexpr const char* LitSource = R"(
@properties
_Color = 1 1 1 1
_MainTex = white
_EmissionColor = 0 0 0 0
_Wrap = 0.5
_RimStrength = 0.22
_RimPower = 3
@pass
@vertex
$MESH
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec4 _Color;
uniform vec4 _EmissionColor;
uniform float _Wrap;
uniform float _RimStrength;
uniform float _RimPower;
out vec4 vColor;
out vec2 vUV;
out vec3 vWorld;
void main() {
    vec4 local = vec4(aPosition, 1.0);
    vec3 normal = aNormal;
    Skin(local, normal);
    vec4 world = uModel * local;
    vec3 n = normalize(uNormalMatrix * normal);
    float diffuse = clamp((dot(n, -uLightDir) + _Wrap) / (1.0 + _Wrap), 0.0, 1.0);
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    vec3 toCamera = normalize(uCameraPos - world.xyz);
    float rim = pow(1.0 - clamp(dot(n, toCamera), 0.0, 1.0), _RimPower) * _RimStrength;
    vec4 albedo = aColor * _Color;
    vec3 lit = albedo.rgb * (ambient + uLightColor * diffuse) + rim * mix(albedo.rgb, vec3(1.0), 0.6);
    vColor = vec4(lit + _EmissionColor.rgb, albedo.a);
    vUV = aUV;
    vWorld = world.xyz;
    gl_Position = uViewProj * world;
}
@fragment
$MESHFRAGMENT
uniform sampler2D _MainTex;
in vec4 vColor;
in vec2 vUV;
void main() {
    vec4 color = vColor;
#ifdef USE_TEXTURE
    color *= texture(_MainTex, vUV);
#endif
    fragColor = vec4(ApplyFog(color.rgb), color.a);
}
)";

// The normal is read only because Skin takes it as an inout argument; no lighting uses it. vWorld
// must still be written, since ApplyFog measures the camera distance from it.
constexpr const char* UnlitSource = R"(
@properties
_Color = 1 1 1 1
_MainTex = white
@pass
@vertex
$MESH
uniform vec4 _Color;
out vec4 vColor;
out vec2 vUV;
out vec3 vWorld;
void main() {
    vec4 local = vec4(aPosition, 1.0);
    vec3 normal = aNormal;
    Skin(local, normal);
    vec4 world = uModel * local;
    vColor = aColor * _Color;
    vUV = aUV;
    vWorld = world.xyz;
    gl_Position = uViewProj * world;
}
@fragment
$MESHFRAGMENT
uniform sampler2D _MainTex;
in vec4 vColor;
in vec2 vUV;
void main() {
    vec4 color = vColor;
#ifdef USE_TEXTURE
    color *= texture(_MainTex, vUV);
#endif
    fragColor = vec4(ApplyFog(color.rgb), color.a);
}
)";

// Paints solid magenta, ignoring light, fog and material values. It still skins and transforms the
// vertices, so the mesh shows up in its usual place and pose.
constexpr const char* ErrorSource = R"(
@pass
@vertex
$MESH
void main() {
    vec4 local = vec4(aPosition, 1.0);
    vec3 normal = aNormal;
    Skin(local, normal);
    gl_Position = uViewProj * (uModel * local);
}
@fragment
void main() {
    fragColor = vec4(1.0, 0.0, 1.0, 1.0);
}
)";

// Needs no vertex positions: gl_VertexID 0, 1 and 2 give the corners (-1, -1), (3, -1) and (-1,
// 3), one triangle that covers the whole screen at far-plane depth. The interpolated corner
// directions have no fixed length, so the fragment stage normalises them. Above the horizon the
// colour rises quickly: at h = 0.5 it is 1 - 0.5^3 = 0.875 of the way to uSkyTop. Below,
// uSkyBottom is reached at h = -0.25.
constexpr const char* SkySource = R"(
@pass
@ztest on
@zwrite off
@cull off
@vertex
uniform vec3 uSkyCorners[3];
out vec3 vDirection;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vDirection = uSkyCorners[gl_VertexID];
    gl_Position = vec4(corner * 2.0 - 1.0, 1.0, 1.0);
}
@fragment
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uSkyBottom;
in vec3 vDirection;
void main() {
    float h = normalize(vDirection).y;
    vec3 color = h >= 0.0 ? mix(uSkyHorizon, uSkyTop, 1.0 - pow(1.0 - clamp(h, 0.0, 1.0), 3.0))
                          : mix(uSkyHorizon, uSkyBottom, clamp(-h * 4.0, 0.0, 1.0));
    fragColor = vec4(color, 1.0);
}
)";

// World-space quads built by the renderer: position, uv, colour.
constexpr const char* QuadVertexCommon = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUV;
uniform mat4 uViewProj;
uniform vec3 uCameraPos;
uniform vec4 uFogParams;
float FogFactor(vec3 world) {
    return uFogParams.z * clamp((distance(world, uCameraPos) - uFogParams.x) * uFogParams.y, 0.0, 1.0);
}
)";

// Fog lowers the opacity instead of tinting the colour, so a distant shadow fades out with the
// ground rather than darkening the fog. The disc is full up to a quarter of its radius, half as
// strong at 0.625 and gone at the edge.
constexpr const char* BlobShadowSource = R"(
@pass
@blend alpha
@zwrite off
@cull off
@vertex
$QUAD
out vec2 vUV;
out float vOpacity;
void main() {
    vUV = aUV * 2.0 - 1.0;
    vOpacity = aColor.a * (1.0 - FogFactor(aPosition));
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
@fragment
in vec2 vUV;
in float vOpacity;
void main() {
    float d = length(vUV);
    float a = 1.0 - smoothstep(0.25, 1.0, d);
    fragColor = vec4(0.05, 0.06, 0.12, a * vOpacity);
}
)";

// The fog factor is computed per vertex and interpolated across the quad. It changes only the
// colour, so the texture's transparent parts stay transparent.
constexpr const char* BillboardSource = R"(
@pass
@blend alpha
@zwrite off
@cull off
@vertex
$QUAD
out vec4 vColor;
out vec2 vUV;
out float vFog;
void main() {
    vColor = aColor;
    vUV = aUV;
    vFog = FogFactor(aPosition);
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
@fragment
uniform sampler2D _MainTex;
uniform vec4 uFogColor;
in vec4 vColor;
in vec2 vUV;
in float vFog;
void main() {
    vec4 color = texture(_MainTex, vUV) * vColor;
    fragColor = vec4(mix(color.rgb, uFogColor.rgb, vFog), color.a);
}
)";

// Distance-field text: d is 0.5 on the glyph's edge, growing inwards.
constexpr const char* SdfCommon = R"(
#ifdef FRAGMENT
vec4 SdfText(float d, vec4 fill, vec4 outline, float outlineWidth, float softness) {
    float width = max(fwidth(d), 1e-4) * 0.7 + softness;
    float inside = smoothstep(0.5 - width, 0.5 + width, d);
    if (outlineWidth <= 0.0) {
        return vec4(fill.rgb, fill.a * inside);
    }
    float edge = 0.5 - outlineWidth;
    float outer = smoothstep(edge - width, edge + width, d);
    vec4 color = mix(outline, fill, inside);
    color.a *= outer;
    return color;
}
#endif
)";

// Each vertex carries its own fill, outline colour and outline width, so differently styled texts
// need no separate uniforms. SdfText is guarded by FRAGMENT because fwidth exists only in fragment
// shaders.
constexpr const char* WorldTextSource = R"(
@pass
@blend alpha
@zwrite off
@cull off
@common
$SDF
@vertex
$QUAD
layout(location = 5) in vec4 aOutlineColor;
layout(location = 6) in vec4 aParams;
out vec4 vColor;
out vec4 vOutline;
out vec2 vUV;
out float vOutlineWidth;
out float vFog;
void main() {
    vColor = aColor;
    vOutline = aOutlineColor;
    vUV = aUV;
    vOutlineWidth = aParams.x;
    vFog = FogFactor(aPosition);
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
@fragment
uniform sampler2D uGlyphAtlas;
uniform vec4 uFogColor;
in vec4 vColor;
in vec4 vOutline;
in vec2 vUV;
in float vOutlineWidth;
in float vFog;
void main() {
    vec4 color = SdfText(texture(uGlyphAtlas, vUV).r, vColor, vOutline, vOutlineWidth, 0.0);
    fragColor = vec4(mix(color.rgb, uFogColor.rgb, vFog), color.a);
}
)";

// One shader serves several kinds of quad, chosen by aShape.y: 0 plain colour, 1 textured, 2 text,
// 3 rounded box, 4 textured rounded box. Positions run from (0, 0) at the bottom left to
// uTargetSize. For boxes, vParams holds the offset from the centre and the half size: with half
// size (50, 20) and radius 10, the point (50, 0) gives q = (10, -10) and distance 0, which is the
// edge, so coverage is 0.5. The mode is flat because integers cannot be interpolated.
constexpr const char* SpriteSource = R"(
@pass
@blend alpha
@ztest off
@zwrite off
@cull off
@common
$SDF
@vertex
layout(location = 0) in vec2 aPosition;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUV;
layout(location = 5) in vec4 aOutlineColor;
layout(location = 6) in vec4 aParams;
layout(location = 7) in vec2 aShape;  // radius, mode
uniform vec2 uTargetSize;
out vec4 vColor;
out vec4 vOutline;
out vec2 vUV;
out vec4 vParams;
out float vRadius;
flat out int vMode;
void main() {
    vColor = aColor;
    vOutline = aOutlineColor;
    vUV = aUV;
    vParams = aParams;
    vRadius = aShape.x;
    vMode = int(aShape.y + 0.5);
    gl_Position = vec4(aPosition / uTargetSize * 2.0 - 1.0, 0.0, 1.0);
}
@fragment
uniform sampler2D uTexture;
uniform sampler2D uGlyphAtlas;
in vec4 vColor;
in vec4 vOutline;
in vec2 vUV;
in vec4 vParams;
in float vRadius;
flat in int vMode;
void main() {
    vec4 color = vColor;
    if (vMode == 1 || vMode == 4) {
        color *= texture(uTexture, vUV);
    }
    if (vMode == 2) {
        color = SdfText(texture(uGlyphAtlas, vUV).r, vColor, vOutline, vParams.x, vParams.y);
    } else if (vMode >= 3) {
        vec2 q = abs(vParams.xy) - vParams.zw + vRadius;
        float distance = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vRadius;
        color.a *= clamp(0.5 - distance / max(fwidth(distance), 1e-4), 0.0, 1.0);
    }
    fragColor = color;
}
)";

// Copies the texture unchanged, alpha included, without testing or writing depth. It declares no
// vertex stage, so vUV has to be supplied to it.
constexpr const char* BlitSource = R"(
@pass
@ztest off
@zwrite off
@cull off
@fragment
uniform sampler2D _MainTex;
in vec2 vUV;
void main() {
    fragColor = texture(_MainTex, vUV);
}
)";

// Blends one uniform colour over the picture; its alpha sets how much of the picture is covered.
constexpr const char* OverlaySource = R"(
@pass
@blend alpha
@ztest off
@zwrite off
@cull off
@fragment
uniform vec4 uOverlayColor;
void main() {
    fragColor = uOverlayColor;
}
)";

// Replaces every marker in its own copy of the text. Each search restarts at the beginning, so a
// snippet that contained its own marker would loop forever, and one that contained a marker
// handled earlier in the list would keep it unexpanded.
std::string Expand(std::string text) {
    // $MESHFRAGMENT must come before $MESH, which is its prefix. The other way round, the vertex
    // snippet would be inserted in the fragment stage, followed by a stray "FRAGMENT".
    const std::pair<const char*, const char*> snippets[] = {{"$MESHFRAGMENT", MeshFragmentCommon},
                                                            {"$MESH", MeshVertexCommon},
                                                            {"$QUAD", QuadVertexCommon},
                                                            {"$SDF", SdfCommon}};
    for (const auto& [marker, snippet] : snippets) {
        for (size_t at = text.find(marker); at != std::string::npos; at = text.find(marker)) {
            text.replace(at, std::string_view(marker).size(), snippet);
        }
    }
    return text;
}

}  // namespace

// Parses the shaders afresh on each call and returns them in table order. A text that fails to
// parse throws, since it is compiled into the program and no input at run time can cause the
// failure.
std::vector<ShaderSource> BuiltinShaders() {
    const std::pair<const char*, const char*> sources[] = {
        {shader_names::Lit, LitSource},
        {shader_names::Unlit, UnlitSource},
        {shader_names::Error, ErrorSource},
        {shader_names::Sky, SkySource},
        {shader_names::BlobShadow, BlobShadowSource},
        {shader_names::Billboard, BillboardSource},
        {shader_names::WorldText, WorldTextSource},
        {shader_names::Sprite, SpriteSource},
        {shader_names::Blit, BlitSource},
        {shader_names::Overlay, OverlaySource},
    };
    std::vector<ShaderSource> shaders;
    for (const auto& [name, text] : sources) {
        ShaderSource source;
        std::string error;
        if (!ShaderLibrary::Parse(Expand(text), name, source, error)) {
            throw std::logic_error("built-in shader: " + error);
        }
        // Set after Parse, so this version stands whatever Parse stored in the record.
        source.version = 1;
        shaders.push_back(std::move(source));
    }
    return shaders;
}

}  // namespace engine
