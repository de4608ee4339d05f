/*
 * Draws a CommandList with OpenGL 3.3 core or OpenGL ES 3.0, through function pointers fetched
 * from a caller's loader. create() loads the functions, links one program for meshes and one for
 * quads, and builds the static geometry; after that textures can be uploaded and execute() can
 * run. execute() uploads the list's instance data once, then walks its passes and their commands,
 * switching program, blending and texture as needed and pointing the instance attributes at each
 * command's slice. The GL objects belong to Impl, so the context must be current for each call and
 * for destruction.
 */
#include "engine/render/GlBackend.h"

#include <GL/glcorearb.h>

#include <algorithm>
#include <cstddef>
#include <unordered_map>
#include <vector>

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Log.h"
#include "engine/render/Meshes.h"

namespace engine {

namespace {

// The list is expanded twice: once into the members of Gl and once into the loading code in
// create(). A new GL function needs just one entry here, with its name minus the "gl" prefix.
#define GUNRAIL_GL_FUNCTIONS(X)                                                                              \
    X(PFNGLGETSTRINGPROC, GetString)                                                                          \
    X(PFNGLGETERRORPROC, GetError)                                                                            \
    X(PFNGLENABLEPROC, Enable)                                                                                \
    X(PFNGLDISABLEPROC, Disable)                                                                              \
    X(PFNGLVIEWPORTPROC, Viewport)                                                                            \
    X(PFNGLSCISSORPROC, Scissor)                                                                              \
    X(PFNGLCLEARCOLORPROC, ClearColor)                                                                        \
    X(PFNGLCLEARPROC, Clear)                                                                                  \
    X(PFNGLDEPTHMASKPROC, DepthMask)                                                                          \
    X(PFNGLDEPTHFUNCPROC, DepthFunc)                                                                          \
    X(PFNGLBLENDFUNCSEPARATEPROC, BlendFuncSeparate)                                                          \
    X(PFNGLFINISHPROC, Finish)                                                                                \
    X(PFNGLPIXELSTOREIPROC, PixelStorei)                                                                      \
    X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays)                                                              \
    X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray)                                                              \
    X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays)                                                        \
    X(PFNGLGENBUFFERSPROC, GenBuffers)                                                                        \
    X(PFNGLBINDBUFFERPROC, BindBuffer)                                                                        \
    X(PFNGLBUFFERDATAPROC, BufferData)                                                                        \
    X(PFNGLDELETEBUFFERSPROC, DeleteBuffers)                                                                  \
    X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)                                                      \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray)                                              \
    X(PFNGLVERTEXATTRIBDIVISORPROC, VertexAttribDivisor)                                                      \
    X(PFNGLCREATESHADERPROC, CreateShader)                                                                    \
    X(PFNGLSHADERSOURCEPROC, ShaderSource)                                                                    \
    X(PFNGLCOMPILESHADERPROC, CompileShader)                                                                  \
    X(PFNGLGETSHADERIVPROC, GetShaderiv)                                                                      \
    X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog)                                                            \
    X(PFNGLDELETESHADERPROC, DeleteShader)                                                                    \
    X(PFNGLCREATEPROGRAMPROC, CreateProgram)                                                                  \
    X(PFNGLATTACHSHADERPROC, AttachShader)                                                                    \
    X(PFNGLLINKPROGRAMPROC, LinkProgram)                                                                      \
    X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                                                                    \
    X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog)                                                          \
    X(PFNGLDELETEPROGRAMPROC, DeleteProgram)                                                                  \
    X(PFNGLUSEPROGRAMPROC, UseProgram)                                                                        \
    X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)                                                        \
    X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv)                                                            \
    X(PFNGLUNIFORM1IPROC, Uniform1i)                                                                          \
    X(PFNGLUNIFORM2FPROC, Uniform2f)                                                                          \
    X(PFNGLUNIFORM3FVPROC, Uniform3fv)                                                                        \
    X(PFNGLUNIFORM4FVPROC, Uniform4fv)                                                                        \
    X(PFNGLGENTEXTURESPROC, GenTextures)                                                                      \
    X(PFNGLBINDTEXTUREPROC, BindTexture)                                                                      \
    X(PFNGLACTIVETEXTUREPROC, ActiveTexture)                                                                  \
    X(PFNGLTEXIMAGE2DPROC, TexImage2D)                                                                        \
    X(PFNGLTEXPARAMETERIPROC, TexParameteri)                                                                  \
    X(PFNGLDELETETEXTURESPROC, DeleteTextures)                                                                \
    X(PFNGLDRAWELEMENTSINSTANCEDPROC, DrawElementsInstanced)                                                  \
    X(PFNGLDRAWARRAYSINSTANCEDPROC, DrawArraysInstanced)

// Each pointer starts null, which ~Impl() uses to tell whether there is anything it can release.
struct Gl {
#define GUNRAIL_GL_MEMBER(type, name) type name = nullptr;
    GUNRAIL_GL_FUNCTIONS(GUNRAIL_GL_MEMBER)
#undef GUNRAIL_GL_MEMBER
};

// Shader bodies shared by GL 3.3 core and GL ES 3.0; only the version line differs.
const char* versionLine(ShaderDialect d) { return d == ShaderDialect::Es30 ? "#version 300 es\n" : "#version 330 core\n"; }

// A mat4 does not fit one attribute, so the instance's model matrix arrives as four columns at
// locations 2 to 5. The locations must match setupGeometry() and pointMeshInstances(). The body
// carries no #version, because compile() puts that line in front.
constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec4 aColor;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec2 vUv;
out vec4 vColor;
void main() {
    vec4 world = mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPos, 1.0);
    vWorld = world.xyz;
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProj * world;
}
)";

// Lighting is ambient plus sun plus point lights, multiplied into the textured colour; fog is
// mixed in afterwards, so it is not darkened by the light. A point light fades with the square of
// its linear falloff: at distance 5 with range 10 the falloff is 0.5 and the light counts a
// quarter. Fog runs linearly over uFogRange: with 60 to 400, a fragment 230 away is (230 - 60) /
// 340 = 0.5 fogged. Alpha is left as the texture and colour give it.
constexpr const char* kMeshFragment = R"(
precision highp float;
in vec3 vWorld;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uLit;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform int uLightCount;
uniform vec4 uLightPosRange[8];
uniform vec4 uLightColor[8];
uniform vec3 uEye;
uniform int uFog;
uniform vec4 uFogColor;
uniform vec2 uFogRange;
out vec4 fragColor;
void main() {
    vec4 base = texture(uTexture, vUv) * vColor;
    vec3 rgb = base.rgb;
    if (uLit == 1) {
        // One normal per triangle from the screen-space derivatives: the flat-shaded look.
        // Its sign depends on the handedness of the view (our cameras look along +Z, so their view is
        // mirrored); a visible face of a closed primitive always faces the eye, so orient it that way.
        vec3 n = normalize(cross(dFdx(vWorld), dFdy(vWorld)));
        if (dot(n, uEye - vWorld) < 0.0) n = -n;
        vec3 light = uAmbient + uSunColor * max(dot(n, -uSunDirection), 0.0);
        for (int i = 0; i < 8; ++i) {
            if (i >= uLightCount) break;
            vec3 d = uLightPosRange[i].xyz - vWorld;
            float dist = length(d);
            float falloff = clamp(1.0 - dist / uLightPosRange[i].w, 0.0, 1.0);
            light += uLightColor[i].rgb * uLightColor[i].w * falloff * falloff * max(dot(n, d / max(dist, 1e-4)), 0.0);
        }
        rgb *= light;
    }
    if (uFog == 1) {
        float f = clamp((length(vWorld - uEye) - uFogRange.x) / max(uFogRange.y - uFogRange.x, 1e-3), 0.0, 1.0);
        rgb = mix(rgb, uFogColor.rgb, f);
    }
    fragColor = vec4(rgb, base.a);
}
)";

// Spans a quad from its centre and two half axes, so one shader serves any orientation. Corner (1,
// 1) lands on centre + halfX + halfY and samples (uv.z, uv.y); corner (-1, -1) lands opposite and
// samples (uv.x, uv.w).
constexpr const char* kQuadVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec3 aCenter;
layout(location = 2) in vec3 aHalfX;
layout(location = 3) in vec3 aHalfY;
layout(location = 4) in vec4 aUv;
layout(location = 5) in vec4 aColor;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec2 vUv;
out vec4 vColor;
void main() {
    vec3 p = aCenter + aCorner.x * aHalfX + aCorner.y * aHalfY;
    vWorld = p;
    // +halfY points at the image's top, where v = uv.y.
    vUv = vec2(mix(aUv.x, aUv.z, aCorner.x * 0.5 + 0.5), mix(aUv.w, aUv.y, aCorner.y * 0.5 + 0.5));
    vColor = aColor;
    gl_Position = uViewProj * vec4(p, 1.0);
}
)";

// Quads are unlit. The discard drops nearly invisible fragments before they can write depth: an
// 8-bit alpha of 1 is 1/255 = 0.0039 and goes, while 2 is 0.0078 and stays.
constexpr const char* kQuadFragment = R"(
precision highp float;
in vec3 vWorld;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform vec3 uEye;
uniform int uFog;
uniform vec4 uFogColor;
uniform vec2 uFogRange;
out vec4 fragColor;
void main() {
    vec4 c = texture(uTexture, vUv) * vColor;
    if (c.a < 0.004) discard;
    if (uFog == 1) {
        float f = clamp((length(vWorld - uEye) - uFogRange.x) / max(uFogRange.y - uFogRange.x, 1e-3), 0.0, 1.0);
        c.rgb = mix(c.rgb, uFogColor.rgb, f);
    }
    fragColor = c;
}
)";

// Locations within one program. -1 means the program has no such uniform, and GL ignores a
// glUniform call on -1, so both programs can share this struct.
struct Uniforms {
    GLint viewProj = -1, texture = -1, lit = -1, sunDirection = -1, sunColor = -1, ambient = -1;
    GLint lightCount = -1, lightPosRange = -1, lightColor = -1, eye = -1, fog = -1, fogColor = -1, fogRange = -1;
};

// Static geometry of one mesh kind. The names are created in setupGeometry() and deleted in
// ~Impl(); 0 means not created yet.
struct MeshBuffers {
    GLuint vao = 0, vertices = 0, indices = 0;
    GLsizei indexCount = 0;
};

} // namespace

struct GlBackend::Impl {
    Gl gl;
    GLuint meshProgram = 0, quadProgram = 0;
    Uniforms meshU, quadU;
    // Indexed by the MeshKind value, both when filled in setupGeometry() and when drawn in
    // execute().
    MeshBuffers meshes[kMeshKindCount];
    GLuint quadVao = 0, quadCorners = 0;
    GLuint meshInstanceBuffer = 0, quadInstanceBuffer = 0;
    // A single white pixel that stands in when a draw has no texture, leaving the instance colour
    // unchanged by the multiplication in the shaders.
    GLuint white = 0;
    // Maps the engine's texture ids to GL names; an entry owns its GL texture until
    // releaseTexture() or destruction.
    std::unordered_map<TextureId, GLuint> textures;
    std::string versionText;
    ShaderDialect dialect = ShaderDialect::Gl33Core;
    bool drawErrorLogged = false; // one line per run, not one per frame

    ~Impl() {
        // create() empties the function table when loading fails or no context is current, and
        // then no GL object exists to delete. After a later failure the table is full, and names
        // still at 0 are ignored by the glDelete calls.
        if (!gl.DeleteBuffers) return;
        for (const MeshBuffers& m : meshes) {
            gl.DeleteVertexArrays(1, &m.vao);
            gl.DeleteBuffers(1, &m.vertices);
            gl.DeleteBuffers(1, &m.indices);
        }
        gl.DeleteVertexArrays(1, &quadVao);
        const GLuint buffers[] = {quadCorners, meshInstanceBuffer, quadInstanceBuffer};
        gl.DeleteBuffers(3, buffers);
        for (const auto& [id, name] : textures) gl.DeleteTextures(1, &name);
        gl.DeleteTextures(1, &white);
        if (meshProgram) gl.DeleteProgram(meshProgram);
        if (quadProgram) gl.DeleteProgram(quadProgram);
    }

    // Returns 0 and sets `error` on failure, with the shader already deleted.
    GLuint compile(GLenum stage, const char* body, std::string& error) {
        const GLuint s = gl.CreateShader(stage);
        // GLSL wants #version ahead of all other code, so the dialect's line goes in as the first
        // of two source strings and the body as the second.
        const char* parts[] = {versionLine(dialect), body};
        gl.ShaderSource(s, 2, parts, nullptr);
        gl.CompileShader(s);
        GLint ok = 0;
        gl.GetShaderiv(s, GL_COMPILE_STATUS, &ok);
        if (!ok) {
            char log[1024] = {};
            gl.GetShaderInfoLog(s, sizeof log, nullptr, log);
            error = str("GL shader does not compile: ", Log::oneLine(log));
            gl.DeleteShader(s);
            return 0;
        }
        return s;
    }

    // Returns 0 and sets `error` on failure, leaving no shader or program behind. `u` is filled
    // only once the program has linked.
    GLuint link(const char* vertex, const char* fragment, Uniforms& u, std::string& error) {
        const GLuint vs = compile(GL_VERTEX_SHADER, vertex, error);
        if (!vs) return 0;
        const GLuint fs = compile(GL_FRAGMENT_SHADER, fragment, error);
        if (!fs) {
            gl.DeleteShader(vs);
            return 0;
        }
        const GLuint p = gl.CreateProgram();
        gl.AttachShader(p, vs);
        gl.AttachShader(p, fs);
        gl.LinkProgram(p);
        // An attached shader is only marked for deletion here; GL frees it together with the
        // program.
        gl.DeleteShader(vs);
        gl.DeleteShader(fs);
        GLint ok = 0;
        gl.GetProgramiv(p, GL_LINK_STATUS, &ok);
        if (!ok) {
            char log[1024] = {};
            gl.GetProgramInfoLog(p, sizeof log, nullptr, log);
            error = str("GL program does not link: ", Log::oneLine(log));
            gl.DeleteProgram(p);
            return 0;
        }
        u.viewProj = gl.GetUniformLocation(p, "uViewProj");
        u.texture = gl.GetUniformLocation(p, "uTexture");
        // The quad shaders declare no uLit, sun or light uniforms, so these lookups give -1 for
        // the quad program. setPassUniforms() relies on that for uSunDirection.
        u.lit = gl.GetUniformLocation(p, "uLit");
        u.sunDirection = gl.GetUniformLocation(p, "uSunDirection");
        u.sunColor = gl.GetUniformLocation(p, "uSunColor");
        u.ambient = gl.GetUniformLocation(p, "uAmbient");
        u.lightCount = gl.GetUniformLocation(p, "uLightCount");
        // Asking for an array by its bare name gives the location of element 0, from which
        // glUniform4fv can fill the whole array.
        u.lightPosRange = gl.GetUniformLocation(p, "uLightPosRange");
        u.lightColor = gl.GetUniformLocation(p, "uLightColor");
        u.eye = gl.GetUniformLocation(p, "uEye");
        u.fog = gl.GetUniformLocation(p, "uFog");
        u.fogColor = gl.GetUniformLocation(p, "uFogColor");
        u.fogRange = gl.GetUniformLocation(p, "uFogRange");
        return p;
    }

    // Records in vertex array objects all that stays the same between draws. The per-instance
    // attributes are only enabled here; their pointers change with each command and are set in
    // execute().
    void setupGeometry() {
        gl.GenBuffers(1, &meshInstanceBuffer);
        gl.GenBuffers(1, &quadInstanceBuffer);
        for (int k = 0; k < kMeshKindCount; ++k) {
            const MeshGeometry g = buildMesh(static_cast<MeshKind>(k));
            MeshBuffers& m = meshes[k];
            gl.GenVertexArrays(1, &m.vao);
            gl.BindVertexArray(m.vao);
            gl.GenBuffers(1, &m.vertices);
            gl.BindBuffer(GL_ARRAY_BUFFER, m.vertices);
            gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.vertices.size() * sizeof(MeshVertex)),
                          g.vertices.data(), GL_STATIC_DRAW);
            gl.EnableVertexAttribArray(0);
            // The position is read from offset 0, so it must stay the first member of MeshVertex.
            gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), nullptr);
            gl.EnableVertexAttribArray(1);
            gl.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                                   reinterpret_cast<const void*>(offsetof(MeshVertex, u)));
            gl.GenBuffers(1, &m.indices);
            // The index buffer binding is stored in the bound vertex array, so it has to be made
            // while m.vao is bound. The later draw then needs no index binding of its own.
            gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indices);
            gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.indices.size() * sizeof(std::uint16_t)),
                          g.indices.data(), GL_STATIC_DRAW);
            m.indexCount = static_cast<GLsizei>(g.indices.size());
            for (GLuint a = 2; a <= 6; ++a) {
                gl.EnableVertexAttribArray(a);
                // A divisor of 1 moves the attribute on once per instance; without it each vertex
                // would take its own matrix column and colour.
                gl.VertexAttribDivisor(a, 1);
            }
        }
        gl.GenVertexArrays(1, &quadVao);
        gl.BindVertexArray(quadVao);
        // Ordered for a triangle strip: bottom left, bottom right, top left, top right. The values
        // are the factors for halfX and halfY in the quad vertex shader.
        const float corners[] = {-1, -1, 1, -1, -1, 1, 1, 1};
        gl.GenBuffers(1, &quadCorners);
        gl.BindBuffer(GL_ARRAY_BUFFER, quadCorners);
        gl.BufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
        gl.EnableVertexAttribArray(0);
        gl.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
        for (GLuint a = 1; a <= 5; ++a) {
            gl.EnableVertexAttribArray(a);
            gl.VertexAttribDivisor(a, 1);
        }
        gl.BindVertexArray(0);

        const std::uint8_t pixel[4] = {255, 255, 255, 255};
        gl.GenTextures(1, &white);
        gl.BindTexture(GL_TEXTURE_2D, white);
        gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        // GL's default minifying filter expects mipmaps. With only level 0 uploaded, the texture
        // would count as incomplete and would not sample as white.
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }

    // Points the per-instance attributes of the bound VAO at instance `first` of the bound buffer
    // (GL 3.3 has no base-instance draw).
    void pointMeshInstances(std::uint32_t first) {
        // The attribute "pointer" is really a byte offset into the bound buffer. Matrix column c
        // sits c * 16 bytes into the instance, so column 2 of instance 10 is at 10 *
        // sizeof(MeshInstanceData) + 32. The matrix must therefore be the first member of
        // MeshInstanceData.
        const auto base = static_cast<std::size_t>(first) * sizeof(MeshInstanceData);
        for (GLuint c = 0; c < 4; ++c)
            gl.VertexAttribPointer(2 + c, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstanceData),
                                   reinterpret_cast<const void*>(base + c * sizeof(glm::vec4)));
        gl.VertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstanceData),
                               reinterpret_cast<const void*>(base + offsetof(MeshInstanceData, color)));
    }

    // The quad counterpart of pointMeshInstances(): the quad vertex array and the quad instance
    // buffer must be bound first. Locations 1 to 5 match the inputs of the quad vertex shader.
    void pointQuadInstances(std::uint32_t first) {
        const auto base = static_cast<std::size_t>(first) * sizeof(QuadInstanceData);
        const GLsizei stride = sizeof(QuadInstanceData);
        auto at = [&](std::size_t offset) { return reinterpret_cast<const void*>(base + offset); };
        gl.VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(QuadInstanceData, center)));
        gl.VertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(QuadInstanceData, halfX)));
        gl.VertexAttribPointer(3, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(QuadInstanceData, halfY)));
        gl.VertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(QuadInstanceData, uv)));
        gl.VertexAttribPointer(5, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(QuadInstanceData, color)));
    }

    // Id 0 and ids that were not uploaded, or were released since, fall back to white, so such a
    // draw shows its plain instance colour.
    void bindTexture(TextureId id) {
        auto it = id ? textures.find(id) : textures.end();
        gl.BindTexture(GL_TEXTURE_2D, it == textures.end() ? white : it->second);
    }

    // glUniform writes to the program in use, so the program that `u` belongs to must be current
    // when this is called.
    void setPassUniforms(const Uniforms& u, const RenderPass& pass, const CommandList& list) {
        const glm::mat4 viewProj = pass.projection * pass.view;
        gl.UniformMatrix4fv(u.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
        // A sampler takes a texture unit number, not a texture name; unit 0 is the one execute()
        // makes active.
        gl.Uniform1i(u.texture, 0);
        gl.Uniform3fv(u.eye, 1, glm::value_ptr(pass.eye));
        // Fog goes by distance from the eye, which has no meaning for screen-space passes, so it
        // is forced off there.
        gl.Uniform1i(u.fog, pass.fog.enabled && !pass.screenSpace ? 1 : 0);
        gl.Uniform4fv(u.fogColor, 1, glm::value_ptr(pass.fog.color));
        gl.Uniform2f(u.fogRange, pass.fog.start, pass.fog.end);
        // The quad program has no sun uniform and needs none of the lighting below.
        if (u.sunDirection < 0) return;
        // Normalizing a zero vector would give NaN and spoil the lighting, so a sun without
        // direction shines straight down.
        const glm::vec3 sun = glm::length(list.sun.direction) > 0.0f ? glm::normalize(list.sun.direction)
                                                                      : glm::vec3(0.0f, -1.0f, 0.0f);
        gl.Uniform3fv(u.sunDirection, 1, glm::value_ptr(sun));
        gl.Uniform3fv(u.sunColor, 1, glm::value_ptr(list.sun.color));
        gl.Uniform3fv(u.ambient, 1, glm::value_ptr(list.sun.ambient));
        glm::vec4 posRange[kMaxPointLights] = {};
        glm::vec4 color[kMaxPointLights] = {};
        const int n = static_cast<int>(list.pointLights.size());
        for (int i = 0; i < n; ++i) {
            const PointLight& l = list.pointLights[static_cast<std::size_t>(i)];
            // The shader divides by the range, so it is kept above zero.
            posRange[i] = glm::vec4(l.position, std::max(l.range, 1e-3f));
            color[i] = glm::vec4(l.color, l.intensity);
        }
        gl.Uniform1i(u.lightCount, n);
        gl.Uniform4fv(u.lightPosRange, kMaxPointLights, glm::value_ptr(posRange[0]));
        gl.Uniform4fv(u.lightColor, kMaxPointLights, glm::value_ptr(color[0]));
    }
};

GlBackend::GlBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
GlBackend::~GlBackend() = default;

// Returns null and sets `error` when a function is missing, no context is current, a shader fails
// or setup raises a GL error. The context must already be current on this thread, since the
// shaders and buffers are made here.
std::unique_ptr<GlBackend> GlBackend::create(ProcLoader loader, std::string& error, ShaderDialect dialect) {
    auto impl = std::make_unique<Impl>();
    // Must precede link(), because compile() picks the #version line from it.
    impl->dialect = dialect;
    Gl& gl = impl->gl;
// Stops at the first missing function. The table is emptied before returning because a half-filled
// one could pass the check in ~Impl() and then call a null pointer.
#define GUNRAIL_GL_LOAD(type, name)                                                                          \
    gl.name = reinterpret_cast<type>(loader("gl" #name));                                                    \
    if (!gl.name) {                                                                                          \
        error = "GL function gl" #name " is missing";                                                        \
        gl = Gl{};                                                                                           \
        return nullptr;                                                                                      \
    }
    GUNRAIL_GL_FUNCTIONS(GUNRAIL_GL_LOAD)
#undef GUNRAIL_GL_LOAD
    const auto* version = reinterpret_cast<const char*>(gl.GetString(GL_VERSION));
    // glGetString gives null when no context is current. The loader may still have returned
    // pointers, so the table is emptied to keep ~Impl() from calling GL.
    if (!version) {
        error = "no current GL context";
        gl = Gl{};
        return nullptr;
    }
    impl->versionText = version;
    impl->meshProgram = impl->link(kMeshVertex, kMeshFragment, impl->meshU, error);
    if (!impl->meshProgram) return nullptr;
    impl->quadProgram = impl->link(kQuadVertex, kQuadFragment, impl->quadU, error);
    if (!impl->quadProgram) return nullptr;
    impl->setupGeometry();
    // The setup calls report failure only through the GL error flag, so one check at the end
    // covers them together.
    if (const GLenum e = gl.GetError(); e != GL_NO_ERROR) {
        error = str("GL error 0x", std::hex, e, " while setting up the renderer");
        return nullptr;
    }
    return std::unique_ptr<GlBackend>(new GlBackend(std::move(impl)));
}

// Creates the texture for a new id or replaces the image of a known one, keeping its GL name.
// `rgba` is read during the call as width * height * 4 bytes, rows without padding, and need not
// outlive it. An id of 0 would not show, as bindTexture() draws white for it.
void GlBackend::uploadTexture(TextureId id, int width, int height, const std::uint8_t* rgba, bool smooth) {
    Gl& gl = impl_->gl;
    // operator[] adds a 0 for an unknown id, and the next line takes that 0 as the sign that a
    // name must be generated.
    GLuint& name = impl_->textures[id];
    if (!name) gl.GenTextures(1, &name);
    gl.ActiveTexture(GL_TEXTURE0);
    gl.BindTexture(GL_TEXTURE_2D, name);
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    const GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
    // Only level 0 exists, so the minifying filter must be one that uses no mipmaps.
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    // Without clamping, smooth filtering at an edge would blend in texels from the opposite edge.
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// An unknown id is ignored. Draws that still use a released id show white.
void GlBackend::releaseTexture(TextureId id) {
    auto it = impl_->textures.find(id);
    if (it == impl_->textures.end()) return;
    impl_->gl.DeleteTextures(1, &it->second);
    impl_->textures.erase(it);
}

// Draws the passes and their commands strictly in list order; sorting is up to whoever builds the
// list.
void GlBackend::execute(const CommandList& list) {
    Impl& d = *impl_;
    Gl& gl = d.gl;
    // The instances of the whole list go up once, ahead of the passes, and each command then picks
    // its slice by `first` and `count`. glBufferData replaces the storage, so last frame's data
    // need not be waited for.
    gl.BindBuffer(GL_ARRAY_BUFFER, d.meshInstanceBuffer);
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.meshInstances.size() * sizeof(MeshInstanceData)),
                  list.meshInstances.empty() ? nullptr : list.meshInstances.data(), GL_STREAM_DRAW);
    gl.BindBuffer(GL_ARRAY_BUFFER, d.quadInstanceBuffer);
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.quads.size() * sizeof(QuadInstanceData)),
                  list.quads.empty() ? nullptr : list.quads.data(), GL_STREAM_DRAW);

    gl.ActiveTexture(GL_TEXTURE0);
    // glClear ignores the viewport but obeys the scissor box, so a pass that covers part of the
    // screen clears only that part.
    gl.Enable(GL_SCISSOR_TEST);
    // Alpha uses GL_ONE as its source factor so that an opaque target stays opaque: source alpha
    // 0.5 over 1 gives 0.5 + 0.5 = 1, where GL_SRC_ALPHA would give 0.25 + 0.5 = 0.75.
    gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Less-or-equal lets a later draw at exactly the same depth cover an earlier one.
    gl.DepthFunc(GL_LEQUAL);
    for (const RenderPass& pass : list.passes) {
        gl.Viewport(pass.viewport.x, pass.viewport.y, pass.viewport.z, pass.viewport.w);
        gl.Scissor(pass.viewport.x, pass.viewport.y, pass.viewport.z, pass.viewport.w);
        // glClear also obeys the depth mask, and a previous pass that ended on a blended command
        // leaves it off; the depth buffer would then keep its old contents.
        gl.DepthMask(GL_TRUE);
        if (pass.clearMode == ClearMode::Color) {
            gl.ClearColor(pass.clearColor.x, pass.clearColor.y, pass.clearColor.z, pass.clearColor.w);
            gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        } else if (pass.clearMode == ClearMode::Depth) {
            // Keeps the colours already drawn but lets this pass draw over them whatever their
            // depth. With neither mode, nothing is cleared.
            gl.Clear(GL_DEPTH_BUFFER_BIT);
        }
        // Turning the test off also stops depth writes, so screen-space draws simply stack in
        // command order.
        if (pass.screenSpace) gl.Disable(GL_DEPTH_TEST);
        else gl.Enable(GL_DEPTH_TEST);

        // Reset for each pass, so that its first command always uploads the uniforms, even when it
        // uses the same program as the end of the previous pass.
        GLuint current = 0;
        for (std::uint32_t i = pass.firstCommand; i < pass.firstCommand + pass.commandCount; ++i) {
            const DrawCommand& c = list.commands[i];
            const bool mesh = c.kind == DrawKind::Mesh;
            const GLuint program = mesh ? d.meshProgram : d.quadProgram;
            if (program != current) {
                gl.UseProgram(program);
                d.setPassUniforms(mesh ? d.meshU : d.quadU, pass, list);
                current = program;
            }
            if (c.blend) {
                // Blended draws are still hidden by nearer opaque surfaces but write no depth, so
                // they do not cut out other transparent draws behind them. Their own order comes
                // from the command list.
                gl.Enable(GL_BLEND);
                gl.DepthMask(GL_FALSE);
            } else {
                gl.Disable(GL_BLEND);
                gl.DepthMask(GL_TRUE);
            }
            d.bindTexture(c.texture);
            if (mesh) {
                const MeshBuffers& m = d.meshes[static_cast<int>(c.mesh)];
                // Set per command, as lit and unlit meshes share a program and setPassUniforms()
                // does not touch it.
                gl.Uniform1i(d.meshU.lit, c.lit ? 1 : 0);
                gl.BindVertexArray(m.vao);
                // The array buffer binding is not part of the vertex array; glVertexAttribPointer
                // takes whatever buffer is bound at that moment, so this must come before
                // pointMeshInstances().
                gl.BindBuffer(GL_ARRAY_BUFFER, d.meshInstanceBuffer);
                d.pointMeshInstances(c.first);
                // The index type must agree with the 16-bit indices uploaded in setupGeometry().
                gl.DrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_SHORT, nullptr,
                                         static_cast<GLsizei>(c.count));
            } else {
                gl.BindVertexArray(d.quadVao);
                gl.BindBuffer(GL_ARRAY_BUFFER, d.quadInstanceBuffer);
                d.pointQuadInstances(c.first);
                // Four strip vertices make the two triangles of each quad; no index buffer is
                // involved.
                gl.DrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(c.count));
            }
        }
    }
    // Leaves no vertex array bound, so a later index buffer binding cannot change one of ours.
    // Scissor and depth mask are put back as well, since both would limit a clear made after this
    // call.
    gl.BindVertexArray(0);
    gl.Disable(GL_SCISSOR_TEST);
    gl.DepthMask(GL_TRUE);
    if (const GLenum e = gl.GetError(); e != GL_NO_ERROR) {
        // A GL error tends to repeat each frame, so only the first is logged for this backend;
        // later ones are still read, which clears the flag.
        if (!d.drawErrorLogged) Log::error(str("GL error 0x", std::hex, e, " while drawing a frame"));
        d.drawErrorLogged = true;
    }
}

// Blocks until the GPU has completed the commands issued so far.
void GlBackend::finish() { impl_->gl.Finish(); }

// The view points into this backend's own copy of the GL version string and is valid only as long
// as the backend.
std::string_view GlBackend::version() const { return impl_->versionText; }

} // namespace engine
