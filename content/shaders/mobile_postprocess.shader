// The mobile post-processing: pass 0 composites every effect whose keyword is on, together with
// the bloom texture; passes 1 to 5 work on small targets (bloom resampling, bright pass, blur, and
// two passes that each do two steps of the low bloom chain).
// Kept cheap for phones and the software renderer: a handful of taps per pixel at full size.
@properties
_BloomTex = black
_CameraDepthTexture = white
_BlurOffset = 1
_BloomIntensity = 1
_BloomThreshold = 0.775
_BloomOffset = 1
_AberrationOffset = 0.005
_Contrast = 1
_Brightness = 0
_Saturation = 1
_VignetteRadius = -1
_VignetteIntensity = 1
_VignetteColor = 0 0 0 1
_GrainIntensity = 0.5
_GrainColor = 0 0 0 1
_ScreenOutlineOffset = -0.01
_ScreenOutlineThreshold = 0.0001
_ScreenOutlineColor = 0 0 0 1

@common
uniform sampler2D _MainTex;
// 1 / width, 1 / height, width, height of the image being read.
uniform vec4 _MainTex_TexelSize;
#ifdef FRAGMENT
in vec2 vUV;

// The average of four bilinear taps at the corners of a square: a 4 x 4 texel box at spread 1.
vec3 BoxSample(vec2 uv, vec2 spread) {
    return (texture(_MainTex, uv + vec2(-spread.x, -spread.y)).rgb +
            texture(_MainTex, uv + vec2(spread.x, -spread.y)).rgb +
            texture(_MainTex, uv + vec2(-spread.x, spread.y)).rgb +
            texture(_MainTex, uv + vec2(spread.x, spread.y)).rgb) * 0.25;
}
#endif

@pass Composite
@fragment
uniform sampler2D _BloomTex;
uniform sampler2D _CameraDepthTexture;
uniform float _BloomIntensity;
uniform float _AberrationOffset;
uniform float _Contrast;
uniform float _Brightness;
uniform float _Saturation;
uniform float _VignetteRadius;
uniform float _VignetteIntensity;
uniform vec4 _VignetteColor;
uniform float _GrainIntensity;
uniform vec4 _GrainColor;
uniform float _ScreenOutlineOffset;
uniform float _ScreenOutlineThreshold;
uniform vec4 _ScreenOutlineColor;
uniform vec4 _Time;

void main() {
    vec2 uv = vUV;
#ifdef USE_ABERRATION
    // Red and blue drift apart towards the edges, green stays.
    vec2 shift = (uv - 0.5) * (2.0 * _AberrationOffset);
    vec3 color = vec3(texture(_MainTex, uv + shift).r, texture(_MainTex, uv).g, texture(_MainTex, uv - shift).b);
#else
    vec3 color = texture(_MainTex, uv).rgb;
#endif

#ifdef USE_SCREEN_OUTLINE
    // A line where the depth jumps between neighbours; the offset is a share of the screen height.
    float reach = abs(_ScreenOutlineOffset);
    vec2 reachUV = vec2(reach * _MainTex_TexelSize.x * _MainTex_TexelSize.w, reach);
    float depth = texture(_CameraDepthTexture, uv).r;
    float jump = max(max(abs(texture(_CameraDepthTexture, uv + vec2(reachUV.x, 0.0)).r - depth),
                         abs(texture(_CameraDepthTexture, uv - vec2(reachUV.x, 0.0)).r - depth)),
                     max(abs(texture(_CameraDepthTexture, uv + vec2(0.0, reachUV.y)).r - depth),
                         abs(texture(_CameraDepthTexture, uv - vec2(0.0, reachUV.y)).r - depth)));
    float edge = jump > _ScreenOutlineThreshold ? 1.0 : 0.0;
    color = mix(color, _ScreenOutlineColor.rgb, edge * _ScreenOutlineColor.a);
#endif

#ifdef USE_BLOOM
    color += texture(_BloomTex, uv).rgb * _BloomIntensity;
#endif

#ifdef USE_ADJUSTMENTS
    color = (color - 0.5) * _Contrast + 0.5 + _Brightness;
    float luma = dot(color, vec3(0.2126, 0.7152, 0.0722));
    color = mix(vec3(luma), color, _Saturation);
#endif

#ifdef USE_VIGNETTE
    // 0 in the middle, 1 in the corners. The radius arrives negated: the larger the setting, the
    // further out the shade starts.
    float fromCentre = length(uv - 0.5) * 1.41421356;
    float inner = -_VignetteRadius * 0.8;
    float shade = clamp((fromCentre - inner) / (1.35 - inner), 0.0, 1.0);
    shade = shade * shade * (3.0 - 2.0 * shade);
    color = mix(color, _VignetteColor.rgb, shade * _VignetteIntensity * _VignetteColor.a);
#endif

#ifdef USE_GRAIN
    // A new noise value per pixel and frame.
    vec2 pixel = floor(uv * _MainTex_TexelSize.zw) + floor(fract(_Time.y * 0.37) * 251.0);
    float noise = fract(sin(dot(pixel, vec2(12.9898, 78.233))) * 43758.5453);
    color = mix(color, _GrainColor.rgb, noise * _GrainIntensity * 0.5 * _GrainColor.a);
#endif

    fragColor = vec4(clamp(color, 0.0, 1.0), 1.0);
}

@pass BloomResample
@fragment
uniform float _BloomOffset;

void main() {
    fragColor = vec4(BoxSample(vUV, _MainTex_TexelSize.xy * _BloomOffset), 1.0);
}

@pass BloomBrightPass
@fragment
uniform float _BloomThreshold;

void main() {
    // Averages the footprint of the smaller target, then keeps only what is brighter than the
    // threshold, scaled so that colours keep their hue.
    vec3 color = BoxSample(vUV, _MainTex_TexelSize.xy);
    float brightness = max(color.r, max(color.g, color.b));
    float kept = max(brightness - _BloomThreshold, 0.0) / max(brightness, 0.0001);
    fragColor = vec4(color * kept, 1.0);
}

@pass Blur
@fragment
uniform float _BlurOffset;

void main() {
    fragColor = vec4(BoxSample(vUV, _MainTex_TexelSize.xy * (_BlurOffset + 0.5)), 1.0);
}

// Passes 4 and 5 let a software rasteriser draw the low bloom chain in three small draws instead of
// five: each does the work of two neighbouring steps of the chain at the smallest size, computing
// the texels of the middle target (quarter size, _BloomMidTexelSize) it would have read and
// filtering them as that target's bilinear, clamped taps would have. A software rasteriser waits for
// every target before it is read, so each step it does not draw is a wait fewer.
@pass BloomBrightDownsample
@fragment
uniform float _BloomThreshold;
uniform float _BloomOffset;
uniform vec4 _BloomMidTexelSize;

// Texel i of the bright pass at the middle size.
vec3 MidTexel(ivec2 i) {
    vec3 color = BoxSample((vec2(i) + 0.5) * _BloomMidTexelSize.xy, _MainTex_TexelSize.xy);
    float brightness = max(color.r, max(color.g, color.b));
    float kept = max(brightness - _BloomThreshold, 0.0) / max(brightness, 0.0001);
    return color * kept;
}

vec3 MidSample(vec2 uv) {
    vec2 at = uv * _BloomMidTexelSize.zw - 0.5;
    vec2 f = at - floor(at);
    ivec2 last = ivec2(_BloomMidTexelSize.zw) - 1;
    ivec2 a = clamp(ivec2(floor(at)), ivec2(0), last);
    ivec2 b = clamp(ivec2(floor(at)) + 1, ivec2(0), last);
    return mix(mix(MidTexel(a), MidTexel(ivec2(b.x, a.y)), f.x), mix(MidTexel(ivec2(a.x, b.y)), MidTexel(b), f.x), f.y);
}

void main() {
    vec2 spread = _BloomMidTexelSize.xy * _BloomOffset;
    fragColor = vec4((MidSample(vUV + vec2(-spread.x, -spread.y)) + MidSample(vUV + vec2(spread.x, -spread.y)) +
                      MidSample(vUV + vec2(-spread.x, spread.y)) + MidSample(vUV + vec2(spread.x, spread.y))) * 0.25,
                     1.0);
}

@pass BloomUpDownsample
@fragment
uniform float _BloomOffset;
uniform vec4 _BloomMidTexelSize;

// Texel i of the resampling up to the middle size.
vec3 MidTexel(ivec2 i) {
    return BoxSample((vec2(i) + 0.5) * _BloomMidTexelSize.xy, _MainTex_TexelSize.xy * _BloomOffset);
}

vec3 MidSample(vec2 uv) {
    vec2 at = uv * _BloomMidTexelSize.zw - 0.5;
    vec2 f = at - floor(at);
    ivec2 last = ivec2(_BloomMidTexelSize.zw) - 1;
    ivec2 a = clamp(ivec2(floor(at)), ivec2(0), last);
    ivec2 b = clamp(ivec2(floor(at)) + 1, ivec2(0), last);
    return mix(mix(MidTexel(a), MidTexel(ivec2(b.x, a.y)), f.x), mix(MidTexel(ivec2(a.x, b.y)), MidTexel(b), f.x), f.y);
}

void main() {
    vec2 spread = _BloomMidTexelSize.xy * _BloomOffset;
    fragColor = vec4((MidSample(vUV + vec2(-spread.x, -spread.y)) + MidSample(vUV + vec2(spread.x, -spread.y)) +
                      MidSample(vUV + vec2(-spread.x, spread.y)) + MidSample(vUV + vec2(spread.x, spread.y))) * 0.25,
                     1.0);
}
