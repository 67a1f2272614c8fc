/*
 * Draws a RenderFrame through OpenGL ES 3: the shadow map first, then opaque meshes, the sky,
 * transparent meshes, sprites and at last the overlays. Render drives the passes; DrawMeshes
 * groups items into instanced calls, and DrawItem uploads a mesh on its first use or when its
 * version changes. The passes share GL state such as blending, culling and the depth mask, and
 * each sets what it needs because the one before may have left it different. Init must succeed
 * before Render, and the GL context must be current for all of it.
 */
#include "engine/render/gpu.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <unordered_map>

#include "engine/platform/log.h"
#include "engine/render/depth_target.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/overlay_drawer.h"
#include "engine/render/program.h"
#include "engine/render/shaders.h"

namespace eng {

namespace {

// One interleaved vertex as it lies in the buffer. The attribute calls in Upload take their
// offsets and stride from this struct, so a field added here needs its own location there and in
// the shader.
struct GpuVertex {
    Vec3 position;
    Vec3 normal;
    uint32_t color;
    Vec2 uv;
    glm::u8vec4 bones;
    Vec4 weights;
};

// The GPU copy of one Mesh. The version tells whether the copy is stale, and lastUsed holds the
// frame number of the latest draw, by which PurgeUnused judges its age.
struct GpuMesh {
    GLuint vao = 0, vertices = 0, indices = 0;
    GLsizei indexCount = 0;
    uint64_t version = 0;
    int64_t lastUsed = 0;
};

/// The colour and depth of an offscreen frame, remade when the size changes.
struct Target {
    GLuint framebuffer = 0, color = 0, depth = 0;
    glm::ivec2 size{0};

    // Does nothing while the size is unchanged. It leaves the framebuffer bound only when it had
    // to remake it, so the caller binds it in either case.
    void Ensure(glm::ivec2 wanted) {
        if (framebuffer && size == wanted) return;
        Release();
        size = wanted;
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glGenRenderbuffers(1, &color);
        glBindRenderbuffer(GL_RENDERBUFFER, color);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
        glGenRenderbuffers(1, &depth);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    }
    void Release() {
        if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
        if (color) glDeleteRenderbuffers(1, &color);
        if (depth) glDeleteRenderbuffers(1, &depth);
        // Zeroed names make the next Ensure build everything anew and turn a second Release into a
        // no-op. The size stays, which is why Ensure tests the framebuffer as well.
        framebuffer = color = depth = 0;
    }
};

// The depth of the scene seen from the sun, kept as a texture so that the mesh programs can sample
// it.
struct ShadowMap {
    GLuint framebuffer = 0, texture = 0;
    int size = 0;

    void Ensure(int wanted) {
        if (framebuffer && size == wanted) return;
        Release();
        size = wanted;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        // Storage made with glTexStorage2D cannot be resized, so another size needs another
        // texture and not just a new upload.
        glTexStorage2D(GL_TEXTURE_2D, 1, GL_DEPTH_COMPONENT24, size, size);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // Sampling compares a reference depth with the stored one and gives 1 where the reference
        // is less or equal. In ES 3 a depth texture may be filtered linearly only with this mode
        // on.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
        GLenum none = GL_NONE;
        // There is no colour attachment; the pass writes depth alone, so both the draw and the
        // read buffer are switched off.
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
    }
    void Release() {
        if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
        if (texture) glDeleteTextures(1, &texture);
        framebuffer = texture = 0;
    }
};

// Both halves are needed: a mesh with weights but no pose, or a pose on a mesh without weights,
// goes through the static path. DrawItem and DrawMeshes must agree on this answer, since one picks
// the program and the other fills its bone palette.
bool Skinned(const MeshItem& item) {
    return !item.bones.empty() && item.mesh->skinned();
}

}  // namespace

// All GL objects and the scratch memory of the renderer. Names stay 0 until Init makes them, and
// glDelete calls ignore 0, so Release also works after an Init that failed early.
struct Renderer::Gpu::Impl {
    Program mesh, skinned, depth, depthSkinned, sky, sprite;
    OverlayDrawer overlay;
    GLuint instanceBuffer = 0, skinBuffer = 0, spriteVao = 0, spriteBuffer = 0, quadIndices = 0, emptyVao = 0;
    GLuint whiteTexture = 0;
    // Keyed by Mesh::id and not by address, so the copy of a destroyed mesh just ages here until
    // PurgeUnused drops it.
    std::unordered_map<uint64_t, GpuMesh> meshes;
    std::vector<Mat4> instances;
    std::vector<MeshItem> opaque, transparent, casters;  ///< Scratch of each frame, kept to spare allocations.
    Target target;
    ShadowMap shadow;
    DepthTarget kept;  ///< The camera's depth texture, only while the camera drawn asks for one.
    int64_t frameNumber = 0;
    // Points at the caller's stats and is set at the start of Render. The draw methods use it
    // unchecked, so they may run only from within Render.
    FrameStats* stats = nullptr;
    bool lastOffscreen = false;

    bool Init(std::string& error);
    void Release();
    GpuMesh& Upload(const Mesh& mesh);
    void PurgeUnused();
    void SetAir(const Program& p, const RenderFrame& f);
    void SetMaterial(const Program& p, const Material& m);
    void DrawMeshes(const RenderFrame& f, std::span<const MeshItem> items, bool depthOnly, const Mat4& viewProjection);
    void DrawItem(const Program& p, const MeshItem& item, GLint firstInstance, GLsizei count);
    void DrawShadowMap(const RenderFrame& f);
    void DrawSky(const RenderFrame& f);
    void DrawSprites(const RenderFrame& f);
    void SetBlend(Material::Blend blend);
};

namespace {

// Puts a shader together in the order GLSL asks for: the version line must come first. SKINNED is
// defined as 0 or 1 in both cases, so one body can serve static and skinned meshes by testing its
// value.
std::string Source(const char* body, bool skinned, bool common) {
    std::string s = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
    s += skinned ? "#define SKINNED 1\n" : "#define SKINNED 0\n";
    if (common) s += shaders::kCommon;
    s += body;
    return s;
}

}  // namespace

// The chain of && stops at the first program that does not build, so error keeps that reason. The
// buffers and textures below are made only once all programs stand.
bool Renderer::Gpu::Impl::Init(std::string& error) {
    using namespace shaders;
    bool ok =
        mesh.Build("mesh", Source(kMeshVertex, false, true), Source(kMeshFragment, false, true), error) &&
        skinned.Build("skinned mesh", Source(kMeshVertex, true, true), Source(kMeshFragment, true, true), error) &&
        depth.Build("shadow", Source(kMeshVertex, false, false), Source(kDepthFragment, false, false), error) &&
        depthSkinned.Build("skinned shadow", Source(kMeshVertex, true, false), Source(kDepthFragment, true, false),
                           error) &&
        sky.Build("sky", Source(kSkyVertex, false, false), Source(kSkyFragment, false, true), error) &&
        sprite.Build("sprite", Source(kSpriteVertex, false, true), Source(kSpriteFragment, false, true), error) &&
        overlay.Init(error);
    if (!ok) return false;
    // Ties the bone palette block to binding point 0, where DrawItem binds skinBuffer. The index
    // is invalid when a program has no active block of that name, and then there is nothing to
    // tie.
    for (Program* p : {&skinned, &depthSkinned}) {
        GLuint block = glGetUniformBlockIndex(p->id(), "Skin");
        if (block != GL_INVALID_INDEX) glUniformBlockBinding(p->id(), block, 0);
    }
    glGenBuffers(1, &instanceBuffer);
    glGenBuffers(1, &skinBuffer);
    glBindBuffer(GL_UNIFORM_BUFFER, skinBuffer);
    // Reserves the full palette once; DrawItem then overwrites only the bones an item has.
    glBufferData(GL_UNIFORM_BUFFER, sizeof(Mat4) * SkinnedMeshRenderer::kMaxBones, nullptr, GL_DYNAMIC_DRAW);
    glGenVertexArrays(1, &emptyVao);

    glGenVertexArrays(1, &spriteVao);
    glBindVertexArray(spriteVao);
    glGenBuffers(1, &spriteBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, spriteBuffer);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex),
                          reinterpret_cast<void*>(offsetof(SpriteVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex),
                          reinterpret_cast<void*>(offsetof(SpriteVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(SpriteVertex),
                          reinterpret_cast<void*>(offsetof(SpriteVertex, color)));
    // Quads as two triangles each, for as many quads as a batch may hold in 16-bit indices.
    std::vector<uint16_t> quads;
    // 16384 quads use 65536 vertices, exactly what 16 bits can address: the last quad ends at
    // 16383 * 4 + 3 = 65535. Quad 1 gives 4, 5, 6 and 4, 6, 7. DrawSprites splits its batches by
    // the same number, so change both together.
    for (uint16_t q = 0; q < 16384; ++q) {
        uint16_t b = uint16_t(q * 4);
        for (uint16_t i : {b, uint16_t(b + 1), uint16_t(b + 2), b, uint16_t(b + 2), uint16_t(b + 3)})
            quads.push_back(i);
    }
    glGenBuffers(1, &quadIndices);
    // The element buffer binding belongs to the vertex array, so this must happen while spriteVao
    // is bound; DrawSprites then gets the indices by binding the array alone.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(quads.size() * 2), quads.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);

    // One opaque white texel, bound for sprite batches without a texture so that the shader can
    // sample in either case.
    uint32_t white = 0xffffffff;
    glGenTextures(1, &whiteTexture);
    glBindTexture(GL_TEXTURE_2D, whiteTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return true;
}

void Renderer::Gpu::Impl::Release() {
    for (auto& [id, m] : meshes) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vertices);
        glDeleteBuffers(1, &m.indices);
    }
    meshes.clear();
    GLuint buffers[] = {instanceBuffer, skinBuffer, spriteBuffer, quadIndices};
    glDeleteBuffers(4, buffers);
    glDeleteVertexArrays(1, &spriteVao);
    glDeleteVertexArrays(1, &emptyVao);
    glDeleteTextures(1, &whiteTexture);
    target.Release();
    shadow.Release();
    kept.Release();
    overlay.Release();
}

// Returns the GPU copy of a mesh, filling it only when it is new or its version has changed. A
// mesh edited without a new version keeps drawing its old data. The reference stays good while
// other meshes are added, because unordered_map does not move its elements; only erasing ends it,
// and PurgeUnused does that after the frame's draws.
GpuMesh& Renderer::Gpu::Impl::Upload(const Mesh& m) {
    GpuMesh& g = meshes[m.id];
    // Stamped before the early return, so that a mesh drawn without a new upload also counts as
    // used.
    g.lastUsed = frameNumber;
    if (g.vao && g.version == m.version) return g;
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vertices);
        glGenBuffers(1, &g.indices);
    }
    g.version = m.version;
    size_t n = m.positions.size();
    std::vector<GpuVertex> vertices(n);
    bool skin = m.skinned();
    for (size_t i = 0; i < n; ++i) {
        GpuVertex& v = vertices[i];
        v.position = m.positions[i];
        // Lists shorter than the positions are filled up: with 10 positions and 8 normals, the
        // last two vertices point up. Missing colours become white and missing uvs zero.
        v.normal = i < m.normals.size() ? m.normals[i] : kUp;
        v.color = i < m.colors.size() ? PackRgba8(m.colors[i]) : 0xffffffffu;
        v.uv = i < m.uvs.size() ? m.uvs[i] : Vec2(0);
        v.bones = skin && i < m.boneIndices.size() ? m.boneIndices[i] : glm::u8vec4(0);
        // An unskinned mesh puts its whole weight on bone 0, so the vertex layout is the same for
        // both kinds.
        v.weights = skin ? m.boneWeights[i] : Vec4(1, 0, 0, 0);
        // A bone the skeleton does not have would read outside the palette.
        for (int k = 0; k < 4; ++k)
            if (v.bones[k] >= SkinnedMeshRenderer::kMaxBones) v.bones[k] = 0;
    }
    std::vector<uint32_t> indices;
    indices.reserve(m.indices.size());
    // Keeps only whole triangles whose three corners exist, since an index past the vertices would
    // read outside the buffer. Of 7 indices the first 6 are looked at and the last is dropped.
    // Writing i + 2 < size, not i < size - 2, avoids unsigned wrap-around for lists shorter than
    // 2.
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3)
        if (m.indices[i] < n && m.indices[i + 1] < n && m.indices[i + 2] < n)
            indices.insert(indices.end(), {m.indices[i], m.indices[i + 1], m.indices[i + 2]});
    g.indexCount = GLsizei(indices.size());

    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vertices);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(GpuVertex)), vertices.data(), GL_STATIC_DRAW);
    auto attribute = [](GLuint index, GLint size, GLenum type, GLboolean normalised, size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, size, type, normalised, sizeof(GpuVertex), reinterpret_cast<void*>(offset));
    };
    attribute(0, 3, GL_FLOAT, GL_FALSE, offsetof(GpuVertex, position));
    attribute(1, 3, GL_FLOAT, GL_FALSE, offsetof(GpuVertex, normal));
    // Normalised, so a byte of 255 arrives as 1.0. The bone indices below are not, so a byte of 7
    // arrives as 7.0 and can still pick a bone.
    attribute(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(GpuVertex, color));
    attribute(3, 2, GL_FLOAT, GL_FALSE, offsetof(GpuVertex, uv));
    attribute(4, 4, GL_UNSIGNED_BYTE, GL_FALSE, offsetof(GpuVertex, bones));
    attribute(5, 4, GL_FLOAT, GL_FALSE, offsetof(GpuVertex, weights));
    // Recorded in the vertex array like the attributes, so it has to come before the array is
    // unbound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * 4), indices.data(), GL_STATIC_DRAW);
    // Locations 6 to 9 take the four columns of the model matrix and advance once per instance.
    // Their pointers are missing here because they depend on the draw; DrawItem sets them each
    // time.
    for (GLuint i = 0; i < 4; ++i) {
        glEnableVertexAttribArray(6 + i);
        glVertexAttribDivisor(6 + i, 1);
    }
    glBindVertexArray(0);
    return g;
}

void Renderer::Gpu::Impl::PurgeUnused() {
    // Meshes not drawn for a while (destroyed, or far away) give their memory back; they upload again if needed.
    constexpr int64_t kKeepFrames = 600;
    // With the check every 120 frames, a mesh last drawn in frame 100 goes in frame 720, the first
    // check at which its age, 620, is above the limit. The iterator comes from erase because the
    // erased one is no longer valid.
    for (auto it = meshes.begin(); it != meshes.end();) {
        if (frameNumber - it->second.lastUsed > kKeepFrames) {
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(1, &it->second.vertices);
            glDeleteBuffers(1, &it->second.indices);
            it = meshes.erase(it);
        } else {
            ++it;
        }
    }
}

// Shared by the mesh, sky and sprite programs so that all of them see the same sun, sky and fog.
// The program must be in use already, as uniforms belong to the program they are set on.
void Renderer::Gpu::Impl::SetAir(const Program& p, const RenderFrame& f) {
    const AirValues& a = f.air;
    p.Set("uEye", f.eye);
    p.Set("uSunDir", a.sunDirection);
    p.Set("uSunColor", a.sunColor);
    p.Set("uSkyTop", a.skyTop);
    p.Set("uSkyHorizon", a.skyHorizon);
    p.Set("uGround", a.ground);
    p.Set("uAmbientSky", a.ambientSky);
    p.Set("uAmbientGround", a.ambientGround);
    p.Set("uCloudColor", a.cloudColor);
    // Packed to save uniforms: the order here is a contract with the shaders, as is that of
    // uCover.
    p.Set("uAir", Vec4(a.fogStart, a.fogEnd, a.night, a.sunSize));
    p.Set("uCover", Vec2(a.clouds, a.stars));
    // Wrapped in double before the cut to float. Just below 10000 a float still steps by about
    // 0.001 s, while an unwrapped time would grow coarser the longer the program runs.
    p.Set("uTime", float(std::fmod(f.time, 10000.0)));
}

void Renderer::Gpu::Impl::SetMaterial(const Program& p, const Material& m) {
    p.Set("uColor", Vec4(m.color.r, m.color.g, m.color.b, m.color.a));
    p.Set("uEmission", Vec4(m.emission.r, m.emission.g, m.emission.b, m.nightEmission));
    p.Set("uSurface", int(m.surface));
    p.Set("uPattern", int(m.pattern));
    // Keeps both sides of a cell above zero, whatever the material says.
    p.Set("uPatternCell", glm::max(m.patternCell, Vec2(0.01f)));
    p.Set("uPatternColor", Vec3(m.patternColor.r, m.patternColor.g, m.patternColor.b));
    p.Set("uLitWindows", m.litWindows);
    p.Set("uDoubleSided", m.doubleSided ? 1 : 0);
    // Culling is set in both cases, since the material drawn before may have left it the other
    // way.
    if (m.doubleSided)
        glDisable(GL_CULL_FACE);
    else
        glEnable(GL_CULL_FACE);
}

// Draws count copies of one mesh whose matrices start at firstInstance in instanceBuffer.
// DrawMeshes must have filled that buffer and put the matching program in use.
void Renderer::Gpu::Impl::DrawItem(const Program& p, const MeshItem& item, GLint firstInstance, GLsizei count) {
    GpuMesh& g = Upload(*item.mesh);
    // A mesh without a valid triangle costs no draw call and does not enter the stats.
    if (g.indexCount == 0) return;
    glBindVertexArray(g.vao);
    // Has to follow Upload, which may leave the mesh's own vertex buffer bound; the pointers below
    // refer to whatever buffer is bound when they are set.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    // ES 3.0 has no draw call with a first instance, so the start of the run goes into the
    // pointers. With matrices of 64 bytes, column 2 of instance 3 lies at 3 * 64 + 2 * 16 = 224.
    for (GLuint i = 0; i < 4; ++i)
        glVertexAttribPointer(6 + i, 4, GL_FLOAT, GL_FALSE, sizeof(Mat4),
                              reinterpret_cast<void*>(size_t(firstInstance) * sizeof(Mat4) + i * sizeof(Vec4)));
    if (Skinned(item)) {
        glBindBuffer(GL_UNIFORM_BUFFER, skinBuffer);
        glBufferSubData(GL_UNIFORM_BUFFER, 0, GLsizeiptr(item.bones.size() * sizeof(Mat4)), item.bones.data());
        glBindBufferBase(GL_UNIFORM_BUFFER, 0, skinBuffer);
    }
    (void)p;
    glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr, count);
    stats->drawCalls++;
    stats->triangles += int64_t(g.indexCount / 3) * count;
}

void Renderer::Gpu::Impl::DrawMeshes(const RenderFrame& f, std::span<const MeshItem> items, bool depthOnly,
                                     const Mat4& viewProjection) {
    // One instance buffer for the whole pass; runs of one mesh and material become one instanced call.
    instances.clear();
    // Matrix i belongs to items[i], which lets DrawMeshes pass the index of a run's first item as
    // its first instance. The order must not change between this upload and the loop below.
    for (const MeshItem& item : items)
        instances.push_back(item.model);
    if (instances.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instances.size() * sizeof(Mat4)), instances.data(), GL_STREAM_DRAW);
    const Program* current = nullptr;
    const Material* currentMaterial = nullptr;
    for (size_t i = 0; i < items.size();) {
        const MeshItem& item = items[i];
        bool skin = Skinned(item);
        // A skinned item is drawn alone because the buffer holds a single palette, its own.
        // Otherwise the run grows over neighbours with the same mesh and material pointers: A A A
        // B B of one material takes two calls, but A B A B takes four. The caller's sorting
        // decides how much is saved.
        size_t run = 1;
        if (!skin)
            while (i + run < items.size() && items[i + run].mesh == item.mesh &&
                   items[i + run].material == item.material && !Skinned(items[i + run]))
                ++run;
        const Program& p = depthOnly ? (skin ? depthSkinned : depth) : (skin ? skinned : mesh);
        if (current != &p) {
            p.Use();
            p.Set("uViewProjection", viewProjection);
            // Set for the shadow programs too, as they are built from the same vertex body as the
            // visible ones and need the same time to give the same shape.
            p.Set("uWaveTime", float(std::fmod(f.time, 10000.0)));
            if (!depthOnly) {
                SetAir(p, f);
                p.Set("uShadowOn", f.shadowMapSize > 0 ? 1.0f : 0.0f);
                p.Set("uShadowViewProjection", f.shadowViewProjection);
                // The width of one shadow texel in texture coordinates, 1 / 2048 for a map of
                // 2048; 0 without a map avoids the division by zero.
                p.Set("uShadowTexel", f.shadowMapSize > 0 ? 1.0f / float(f.shadowMapSize) : 0.0f);
                // Texture unit 1, where Render binds the shadow map; unit 0 is left to the
                // sprites.
                p.Set("uShadowMap", 1);
                p.Set("uLightCount", int(f.lights.size()));
                for (size_t l = 0; l < f.lights.size() && l < 4; ++l) {
                    std::string index = "[" + std::to_string(l) + "]";
                    p.Set(("uLightPosition" + index).c_str(), f.lights[l].position);
                    p.Set(("uLightColor" + index).c_str(), f.lights[l].color);
                    p.Set(("uLightRange" + index).c_str(), f.lights[l].range);
                }
            }
            current = &p;
            // Uniforms do not carry over to another program, so the material has to be set again
            // even if it is the same one.
            currentMaterial = nullptr;
        }
        if (item.material != currentMaterial) {
            // The shadow pass skips SetMaterial, so the culling chosen by DrawShadowMap holds for
            // all casters, double-sided ones included.
            if (depthOnly)
                p.Set("uSurface", int(item.material->surface));
            else
                SetMaterial(p, *item.material);
            if (!depthOnly) SetBlend(item.material->blend);
            currentMaterial = item.material;
        }
        DrawItem(p, item, GLint(i), GLsizei(run));
        i += run;
    }
}

// Sets blending and depth writing together. Blended surfaces test depth but do not write it, so
// they never hide what is drawn after them.
void Renderer::Gpu::Impl::SetBlend(Material::Blend blend) {
    switch (blend) {
        case Material::Blend::Opaque:
            glDisable(GL_BLEND);
            glDepthMask(GL_TRUE);
            break;
        case Material::Blend::Transparent:
            glEnable(GL_BLEND);
            // Alpha has factors of its own so that coverage adds up: 0.5 drawn over an opaque 1
            // gives 0.5 + 1 * 0.5 = 1. With the colour factors it would fall to 0.75 and leave a
            // see-through spot in the image.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
            break;
        case Material::Blend::Additive:
            glEnable(GL_BLEND);
            // Adds light to the colour and leaves the alpha of the target as it is.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            glDepthMask(GL_FALSE);
            break;
    }
}

void Renderer::Gpu::Impl::DrawShadowMap(const RenderFrame& f) {
    shadow.Ensure(f.shadowMapSize);
    glBindFramebuffer(GL_FRAMEBUFFER, shadow.framebuffer);
    glViewport(0, 0, shadow.size, shadow.size);
    // Must precede the clear: glClear leaves depth untouched while the mask is off, and the
    // previous frame may have ended that way.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    // Back faces into the map: thin walls still cast, and lit faces do not shadow themselves.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_FRONT);
    casters.assign(f.casters.begin(), f.casters.end());
    // Brings equal meshes with equal materials side by side for the instancing in DrawMeshes. The
    // frame is const, so the sorting is done on a copy that keeps its memory from frame to frame.
    std::stable_sort(casters.begin(), casters.end(), [](const MeshItem& a, const MeshItem& b) {
        return std::tie(a.mesh->id, a.material) < std::tie(b.mesh->id, b.material);
    });
    DrawMeshes(f, casters, true, f.shadowViewProjection);
    // Back to the usual side for the passes that follow.
    glCullFace(GL_BACK);
}

// One triangle without vertex attributes, drawn after the opaque meshes. The inverse matrix takes
// points of the screen back into the world.
void Renderer::Gpu::Impl::DrawSky(const RenderFrame& f) {
    sky.Use();
    SetAir(sky, f);
    sky.Set("uInverseViewProjection", glm::inverse(f.viewProjection));
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    // The depth buffer is cleared to 1, so a fragment at exactly that depth passes only with
    // LEQUAL. LESS is put back for the transparent meshes.
    glDepthFunc(GL_LEQUAL);
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthFunc(GL_LESS);
    stats->drawCalls++;
    stats->triangles += 1;
}

// Draws the batches in the order they were collected; they are not sorted here. Each brings its
// own blend, depth test, shape and texture.
void Renderer::Gpu::Impl::DrawSprites(const RenderFrame& f) {
    sprite.Use();
    SetAir(sprite, f);
    sprite.Set("uViewProjection", f.viewProjection);
    sprite.Set("uTexture", 0);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(spriteVao);
    glBindBuffer(GL_ARRAY_BUFFER, spriteBuffer);
    for (const SpriteBatch& b : f.view3d.sprites) {
        if (b.vertices.empty()) continue;
        SetBlend(b.blend);
        if (b.depthTest)
            glEnable(GL_DEPTH_TEST);
        else
            glDisable(GL_DEPTH_TEST);
        sprite.Set("uShape", int(b.shape));
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, b.texture ? overlay.TextureFor(*b.texture) : whiteTexture);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(b.vertices.size() * sizeof(SpriteVertex)), b.vertices.data(),
                     GL_STREAM_DRAW);
        // Four vertices make a quad, and a remainder of fewer than four is not drawn.
        size_t quads = b.vertices.size() / 4;
        for (size_t first = 0; first < quads; first += 16384) {
            size_t count = std::min<size_t>(16384, quads - first);
            // 16-bit indices cannot reach past vertex 65535, so each part moves the pointers
            // instead of the indices. A batch of 20000 quads takes two calls, 16384 and then 3616,
            // the second starting at vertex 65536.
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex),
                                  reinterpret_cast<void*>(first * 4 * sizeof(SpriteVertex)));
            glVertexAttribPointer(
                1, 2, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex),
                reinterpret_cast<void*>(first * 4 * sizeof(SpriteVertex) + offsetof(SpriteVertex, uv)));
            glVertexAttribPointer(
                2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(SpriteVertex),
                reinterpret_cast<void*>(first * 4 * sizeof(SpriteVertex) + offsetof(SpriteVertex, color)));
            glDrawElements(GL_TRIANGLES, GLsizei(count * 6), GL_UNSIGNED_SHORT, nullptr);
            stats->drawCalls++;
            stats->triangles += int64_t(count * 2);
        }
    }
    // The last batch may have switched the test off.
    glEnable(GL_DEPTH_TEST);
}

Renderer::Gpu::Gpu() : impl(std::make_unique<Impl>()) {}

// Release makes GL calls, so the renderer must be destroyed while its context is still current.
Renderer::Gpu::~Gpu() {
    impl->Release();
}

bool Renderer::Gpu::Init(std::string& error) {
    return impl->Init(error);
}

// The shadow pass comes first because it binds its own framebuffer and viewport; the target of the
// frame is bound afterwards. Without a camera the frame is only cleared to the horizon colour and
// the overlays are drawn on it.
void Renderer::Gpu::Render(const RenderFrame& f, bool offscreen, FrameStats& stats) {
    Impl& g = *impl;
    g.stats = &stats;
    g.frameNumber++;
    g.lastOffscreen = offscreen;
    if (f.hasCamera && f.shadowMapSize > 0) g.DrawShadowMap(f);

    if (offscreen) g.target.Ensure(f.size);
    GLuint destination = offscreen ? g.target.framebuffer : 0;
    // When the camera wants its depth, the scene is drawn into the kept target instead of the
    // destination, and its colour is copied over before the overlays.
    bool keepDepth = f.hasCamera && f.keepDepth;
    if (keepDepth) {
        g.kept.Bind(f.size);
    } else {
        g.kept.Release();
        glBindFramebuffer(GL_FRAMEBUFFER, destination);
    }
    glViewport(0, 0, f.size.x, f.size.y);
    // Needed before the clear for the same reason as in DrawShadowMap.
    glDepthMask(GL_TRUE);
    glClearColor(f.air.skyHorizon.x, f.air.skyHorizon.y, f.air.skyHorizon.z, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    if (f.hasCamera) {
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, f.shadowMapSize > 0 ? g.shadow.texture : 0);
        glActiveTexture(GL_TEXTURE0);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        // Left-handed and clockwise seen from the front.
        glFrontFace(GL_CW);

        std::vector<MeshItem>& opaque = g.opaque;
        std::vector<MeshItem>& transparent = g.transparent;
        opaque.clear();
        transparent.clear();
        // Additive materials join the transparent ones, since neither writes depth and both need
        // the opaque scene behind them first.
        for (const MeshItem& m : f.view3d.meshes)
            (m.material->blend == Material::Blend::Opaque ? opaque : transparent).push_back(m);
        // Static items come before skinned ones, so the program changes at most once. Within each
        // group, equal materials and then equal meshes lie together, which forms the runs that
        // DrawMeshes looks for.
        std::stable_sort(opaque.begin(), opaque.end(), [](const MeshItem& a, const MeshItem& b) {
            return std::make_tuple(Skinned(a), a.material, a.mesh->id) <
                   std::make_tuple(Skinned(b), b.material, b.mesh->id);
        });
        // Farthest first, since blending needs what lies behind to be there already. The stable
        // sort keeps items at equal distance in their collected order, so they do not swap from
        // frame to frame.
        std::stable_sort(transparent.begin(), transparent.end(),
                         [](const MeshItem& a, const MeshItem& b) { return a.distance > b.distance; });
        g.DrawMeshes(f, opaque, false, f.viewProjection);
        g.DrawSky(f);
        glEnable(GL_DEPTH_TEST);
        g.DrawMeshes(f, transparent, false, f.viewProjection);
        g.DrawSprites(f);
        // The transparent and sprite passes may leave depth writing off.
        glDepthMask(GL_TRUE);
        // Unbinds the shadow map so that the next shadow pass does not draw into a texture that is
        // still bound for sampling.
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, 0);
        glActiveTexture(GL_TEXTURE0);
    }
    if (keepDepth) g.kept.CopyColourTo(destination);
    g.overlay.Draw(f.overlays, f.size, stats);
    glBindVertexArray(0);
    if (g.frameNumber % 120 == 0) g.PurgeUnused();
}

unsigned Renderer::Gpu::DepthTexture() const {
    return impl->kept.texture();
}

// Width and height are written before the read, so they change even when it returns false.
bool Renderer::Gpu::ReadDepth(int& width, int& height, std::vector<float>& depth) {
    width = impl->kept.size().x;
    height = impl->kept.size().y;
    return impl->kept.Read(depth);
}

// Copies the offscreen target into the image as RGBA, 4 bytes a pixel. Frames drawn to the window
// leave that target alone, so an older offscreen frame can still be read after them.
void Renderer::Gpu::ReadBack(Image& out) {
    Target& t = impl->target;
    out.width = t.size.x;
    out.height = t.size.y;
    out.pixels.assign(size_t(t.size.x) * size_t(t.size.y) * 4, 0);
    // Before the first offscreen frame the size is 0 by 0, so the caller gets an empty image.
    if (!t.framebuffer) return;
    glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    std::vector<uint8_t> rows(out.pixels.size());
    glReadPixels(0, 0, t.size.x, t.size.y, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    // GL reads from the bottom; images go from the top.
    size_t stride = size_t(t.size.x) * 4;
    // Turns the rows over: in an image 100 high, row 0 comes from row 99 of the read pixels and
    // row 99 from row 0.
    for (int y = 0; y < t.size.y; ++y)
        std::copy_n(&rows[size_t(t.size.y - 1 - y) * stride], stride, &out.pixels[size_t(y) * stride]);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace eng
