/*
 * Builds the GLSL source of two programs, one for surfaces and one for the sky, by joining a
 * dialect prelude to a fixed body. A program's vertex and fragment stages must be requested with
 * the same dialect, and their in and out variables pair up by name, so a renamed varying has to
 * change in both bodies.
 */
#include "engine/render/gl/GLShaderSources.h"

namespace rg::gl {

namespace {

// One program draws every surface shader: lighting and fog are switched by
// uniforms, blending by GL state.
const char* kSurfaceVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProj;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform vec4 uTexST;
out vec3 vWorldPos;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorldPos = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv * uTexST.xy + uTexST.zw;
    vColor = aColor;
    gl_Position = uViewProj * world;
}
)";

// The light direction is negated to point towards the light and is not normalised here, so it must
// arrive at unit length. Ambient runs from 0.6 of uAmbient for a normal facing straight down to
// 1.0 for one facing up. Fog from 10 to 50 at distance 30 gives f = 0.5; the 0.001 floor avoids
// dividing by zero when start equals end. Fog leaves alpha alone.
const char* kSurfaceFragment = R"(
in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uMainTex;
uniform vec4 uColor;
uniform int uLit;
uniform vec3 uLightDir;     // direction the light travels
uniform vec3 uLightColor;   // colour x intensity
uniform vec3 uAmbient;
uniform vec3 uCameraPos;
uniform int uFog;
uniform vec3 uFogColor;
uniform vec2 uFogRange;     // start, end
out vec4 fragColor;
void main() {
    vec4 albedo = texture(uMainTex, vUv) * uColor * vColor;
    vec3 rgb = albedo.rgb;
    if (uLit != 0) {
        vec3 n = normalize(vNormal);
        if (!gl_FrontFacing) n = -n;
        float diffuse = max(dot(n, -uLightDir), 0.0);
        // Sky-lit from above a little more than from below: reads as form
        // even on faces the sun misses.
        vec3 ambient = uAmbient * (0.8 + 0.2 * n.y);
        rgb = albedo.rgb * (ambient + uLightColor * diffuse);
    }
    if (uFog != 0) {
        float dist = length(vWorldPos - uCameraPos);
        float f = clamp((dist - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
        rgb = mix(rgb, uFogColor, f);
    }
    fragColor = vec4(rgb, albedo.a);
}
)";

// The sky: one triangle covering the screen at the far plane; each pixel's
// view direction picks a colour from the gradient.
const char* kSkyVertex = R"(
uniform mat4 uInvViewProj;
out vec3 vDir;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 farPoint = uInvViewProj * vec4(p, 1.0, 1.0);
    vec4 nearPoint = uInvViewProj * vec4(p, -1.0, 1.0);
    vDir = farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// An exponent of 2 turns y = 0.25 into 0.5, halfway from horizon to sky. Both branches give the
// horizon colour at y = 0, so no seam shows.
const char* kSkyFragment = R"(
in vec3 vDir;
uniform vec3 uSkyColor;
uniform vec3 uHorizonColor;
uniform vec3 uGroundColor;
uniform float uExponent;
out vec4 fragColor;
void main() {
    float y = normalize(vDir).y;
    vec3 rgb = y >= 0.0 ? mix(uHorizonColor, uSkyColor, pow(y, 1.0 / max(uExponent, 0.01)))
                        : mix(uHorizonColor, uGroundColor, pow(-y, 0.5));
    fragColor = vec4(rgb, 1.0);
}
)";

}  // namespace

// GLSL ES requires the version directive on the very first line, so this text must precede the
// body. ES fragment shaders have no default float precision and would not compile without the
// second line.
std::string ShaderPrelude(Dialect d) {
    return d == Dialect::Desktop330 ? "#version 330 core\n"
                                    : "#version 300 es\nprecision highp float;\n";
}

std::string SurfaceVertexShader(Dialect d) { return ShaderPrelude(d) + kSurfaceVertex; }
std::string SurfaceFragmentShader(Dialect d) { return ShaderPrelude(d) + kSurfaceFragment; }
// Needs no vertex attributes: vertex ids 0, 1 and 2 become the corners (-1,-1), (3,-1) and (-1,3).
std::string SkyVertexShader(Dialect d) { return ShaderPrelude(d) + kSkyVertex; }
std::string SkyFragmentShader(Dialect d) { return ShaderPrelude(d) + kSkyFragment; }

}  // namespace rg::gl
