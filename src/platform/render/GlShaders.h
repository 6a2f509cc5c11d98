// The renderer's shader sources, without their #version line (the renderer adds "300 es").
#pragma once

namespace platform::shaders {

// The attribute locations the sources below name.
inline constexpr unsigned kPosition = 0, kNormal = 1, kUv = 2, kInstance = 3, kColor = 7;

// Lit meshes, one instance per model matrix (its columns without the bottom row, which is always
// 0, 0, 0, 1) and colour; soft distance fog toward the sky colour. A draw may cover several meshes
// of the shared vertex buffer: uMeshes then holds, for each, the instances drawn before the next
// mesh's, and its first and end vertex; an instance's vertices outside its mesh are put beyond the
// far plane, so only its own triangles are drawn, in the order a draw of that mesh alone would.
inline constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec3 aModel0;
layout(location = 4) in vec3 aModel1;
layout(location = 5) in vec3 aModel2;
layout(location = 6) in vec3 aModel3;
layout(location = 7) in vec4 aColor;
uniform mat4 uViewProjection;
uniform int uMeshCount; // 0: the draw covers one mesh
uniform ivec3 uMeshes[8];
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
    mat4 model = mat4(vec4(aModel0, 0.0), vec4(aModel1, 0.0), vec4(aModel2, 0.0), vec4(aModel3, 1.0));
    vec4 world = model * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    // Models are rotation times scale, whose inverse transpose is the model over the squared scale.
    mat3 linear = mat3(model);
    vec3 scale2 = vec3(dot(linear[0], linear[0]), dot(linear[1], linear[1]), dot(linear[2], linear[2]));
    vNormal = linear * (aNormal / scale2);
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * world;
    if (uMeshCount > 0) {
        int m = 0;
        while (m < uMeshCount - 1 && gl_InstanceID >= uMeshes[m].x) ++m;
        if (gl_VertexID < uMeshes[m].y || gl_VertexID >= uMeshes[m].z) gl_Position = vec4(0.0, 0.0, 2.0, 1.0);
    }
}
)";

inline constexpr const char* kMeshFragment = R"(
precision mediump float;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform vec3 uLight;       // direction the light travels
uniform vec3 uCamera;
uniform vec3 uFogColor;
uniform float uFogDistance;
uniform bool uTextured;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    float diffuse = max(dot(n, -uLight), 0.0);
    float sky = 0.5 + 0.5 * n.y;
    vec3 base = vColor.rgb;
    if (uTextured) base *= texture(uTexture, vUv).rgb;
    vec3 toCamera = normalize(uCamera - vWorld);
    float rim = pow(1.0 - max(dot(n, toCamera), 0.0), 3.0) * 0.25;
    vec3 lit = base * (0.45 + 0.15 * sky + 0.5 * diffuse) + vec3(rim);
    float d = length(uCamera - vWorld) / uFogDistance;
    float fog = clamp(1.0 - exp(-d * d), 0.0, 1.0);
    fragColor = vec4(mix(lit, uFogColor, fog), vColor.a);
}
)";

// Round soft spots (particles, ground shadows) on a quad spanned by two world axes.
inline constexpr const char* kSpotVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 aCentreSize;
layout(location = 7) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uAxisX;
uniform vec3 uAxisY;
out vec2 vLocal;
out vec4 vColor;
void main() {
    vLocal = aPosition.xy * 2.0;
    vColor = aColor;
    vec3 world = aCentreSize.xyz + (uAxisX * aPosition.x + uAxisY * aPosition.y) * aCentreSize.w;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

inline constexpr const char* kSpotFragment = R"(
precision mediump float;
in vec2 vLocal;
in vec4 vColor;
uniform float uSoftness;
out vec4 fragColor;
void main() {
    float r = length(vLocal);
    float a = 1.0 - smoothstep(1.0 - uSoftness, 1.0, r);
    if (a <= 0.0) discard;
    fragColor = vec4(vColor.rgb, vColor.a * a);
}
)";

// Text from the glyph atlas (coverage in the red channel), with a dark outline for contrast.
inline constexpr const char* kTextVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 7) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* kTextFragment = R"(
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uAtlas;
uniform vec2 uTexel;
out vec4 fragColor;
void main() {
    float fill = texture(uAtlas, vUv).r;
    float outline = 0.0;
    for (int i = 0; i < 8; ++i) {
        float a = float(i) * 0.785398;
        outline = max(outline, texture(uAtlas, vUv + vec2(cos(a), sin(a)) * uTexel * 2.5).r);
    }
    vec3 colour = mix(vec3(0.1, 0.1, 0.15), vColor.rgb, fill);
    float alpha = max(fill, outline * 0.85) * vColor.a;
    if (alpha <= 0.01) discard;
    fragColor = vec4(colour, alpha);
}
)";

} // namespace platform::shaders
