/*
 * Draws the scene's meshes as instanced batches, with the data of all instances in one buffer
 * texture. For each camera prepare() has collect() cull, group and sort the renderers and append
 * their instances and batches to shared lists, then uploads the instances once. draw() replays one
 * camera's batches, solid or blended, and finds them by the camera's position in the list given to
 * prepare(). Batches refer to cached meshes and to places in the uploaded data, so prepare() has
 * to come before the draws that use them.
 */
#include "MeshBatcher.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "LitShaders.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace mk {
namespace {

// An instance is seven texels of the buffer: the model matrix's columns, the colour, the
// texture's tiling and offset, the emission with the unlit switch. What a material sets
// travels with each instance, so meshes of one shape and texture share a draw.
constexpr int kTexelsPerInstance = 7;
constexpr std::size_t kFloatsPerInstance = 4 * kTexelsPerInstance;

// The 7 here has to equal kTexelsPerInstance, and the order of the fetches has to match what
// collect() appends. gl_InstanceID starts at 0 in each draw, so uBase adds the batch's first
// instance: base 3 and instance 2 read from texel 35. The inverse transpose keeps normals
// perpendicular under uneven scaling.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform samplerBuffer uInstances;
uniform int uBase;
uniform mat4 uViewProj;
out vec3 vNormal;
out vec2 vUv;
out vec3 vWorld;
flat out vec4 vColor;
flat out vec4 vEmission;
void main() {
    int at = (uBase + gl_InstanceID) * 7;
    mat4 model = mat4(texelFetch(uInstances, at), texelFetch(uInstances, at + 1),
                      texelFetch(uInstances, at + 2), texelFetch(uInstances, at + 3));
    vColor = texelFetch(uInstances, at + 4);
    vec4 uTexST = texelFetch(uInstances, at + 5);
    vEmission = texelFetch(uInstances, at + 6);
    vec4 world = model * vec4(aPos, 1.0);
    gl_Position = uViewProj * world;
    vWorld = world.xyz;
    vNormal = transpose(inverse(mat3(model))) * aNormal;
    vUv = aUv * uTexST.xy + uTexST.zw;
}
)";

// The shared lighting body expects the names surfaceColor, uEmission and uUnlit; the defines map
// them to the values of the instance. The version line has to stay first in the source.
std::string fragmentSource() {
    return std::string("#version 330 core\nflat in vec4 vColor;\nflat in vec4 vEmission;\n"
                       "#define surfaceColor vColor\n#define uEmission vEmission.rgb\n"
                       "#define uUnlit int(vEmission.a)\n") +
           lit_shaders::kFragmentBody;
}

// A box no part of which is inside the clip volume on one side of it is out of view.
bool outOfView(const Bounds& local, const Mat4& modelViewProj) {
    // Counts, for each clip plane, the corners beyond it. Under an identity matrix a box centred
    // at x 3 with extent 1 has its corners at x 2 and 4, all past w = 1, so outside[1] reaches 8
    // and the box is dropped. A box whose corners fail against different planes is kept, even if
    // none of it shows.
    int outside[6] = {};
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 p{local.center.x + ((corner & 1) ? local.extents.x : -local.extents.x),
                     local.center.y + ((corner & 2) ? local.extents.y : -local.extents.y),
                     local.center.z + ((corner & 4) ? local.extents.z : -local.extents.z)};
        // Comparing with w instead of dividing by it keeps the test right for corners behind the
        // camera, where w is negative.
        const Vec4 c = modelViewProj * Vec4{p.x, p.y, p.z, 1};
        outside[0] += c.x < -c.w;
        outside[1] += c.x > c.w;
        outside[2] += c.y < -c.w;
        outside[3] += c.y > c.w;
        outside[4] += c.z < -c.w;
        outside[5] += c.z > c.w;
    }
    return std::any_of(std::begin(outside), std::end(outside), [](int n) { return n == 8; });
}

} // namespace

MeshBatcher::MeshBatcher(TextureCache& textures, GpuMeshCache& meshes)
    : textures_(textures), meshes_(meshes), program_(kVertex, fragmentSource().c_str()), lightAt_(program_),
      buffer_(GL_TEXTURE_BUFFER) {
    viewProjAt_ = program_.uniform("uViewProj");
    baseAt_ = program_.uniform("uBase");
    program_.use();
    // The two samplers differ in type and so need separate texture units; draw() binds the colour
    // texture to unit 0 and the instance data to unit 1.
    ShaderProgram::set(program_.uniform("uTex"), 0);
    ShaderProgram::set(program_.uniform("uInstances"), 1);
    glUseProgram(0);
    glGenTextures(1, &bufferTexture_);
}

MeshBatcher::~MeshBatcher() {
    glDeleteTextures(1, &bufferTexture_);
}

void MeshBatcher::prepare(const std::vector<Camera*>& cameras) {
    batches_.clear();
    cameras_.clear();
    instances_.clear();
    // One entry is added to cameras_ for each camera, even when it sees nothing, so the indexes
    // passed to draw() stay in step with this list.
    for (const Camera* camera : cameras) collect(*camera);
    upload();
}

// Appends one camera's instances and batches. items_ and groups_ are scratch lists that start
// afresh for each camera, while instances_ and batches_ go on growing across them.
void MeshBatcher::collect(const Camera& camera) {
    items_.clear();
    groups_.clear();
    const Mat4 viewProj = camera.viewProjectionMatrix();
    for (MeshRenderer* renderer : MeshRenderer::all()) {
        const auto& mesh = renderer->mesh();
        const auto& material = renderer->material();
        if (!mesh || !material || mesh->indices().empty() ||
            !camera.cullingMask().contains(renderer->gameObject()->layer()))
            continue;
        const Mat4 model = renderer->transform()->localToWorldMatrix();
        if (outOfView(mesh->bounds(), viewProj * model)) continue;
        const Color color = renderer->tint();
        // textures and meshes new to GL are uploaded here, before any drawing binds its own
        const GpuMeshCache::Entry* gpu = &meshes_.get(mesh);
        const GLuint texture = textures_.get(material->texture);
        const std::pair<const void*, GLuint> key{gpu, texture};
        // A group's number is its place in the order of first meeting, which the sort below uses
        // for opaque items.
        auto group = std::find(groups_.begin(), groups_.end(), key);
        if (group == groups_.end()) group = groups_.insert(groups_.end(), key);
        items_.push_back({static_cast<std::uint32_t>(group - groups_.begin()), material.get(), gpu, texture,
                          color.a < 0.999f, model, color});
    }
    // Opaque groups go together in the order each was first met; blended meshes keep the
    // order they were met in, so only neighbours of one group share a draw.
    std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        // Opaque items come first. Two blended ones compare as equal, so the stable sort leaves
        // their order alone: groups met as 0, 1, 0 become 0, 0, 1 and two draws when opaque, but
        // stay three draws when blended.
        if (a.transparent != b.transparent) return !a.transparent;
        return !a.transparent && a.group < b.group;
    });
    const std::size_t firstBatch = batches_.size();
    for (const Item& item : items_) {
        // The index of the instance about to be added, counted across all cameras: 56 floats
        // already stored make it 2.
        const auto instance = static_cast<GLint>(instances_.size() / kFloatsPerInstance);
        const float* m = &item.model.m[0][0];
        instances_.insert(instances_.end(), m, m + 16);
        const Material& mat = *item.material;
        instances_.insert(instances_.end(),
                          {item.color.r, item.color.g, item.color.b, item.color.a, mat.textureScale.x,
                           mat.textureScale.y, mat.textureOffset.x, mat.textureOffset.y, mat.emission.r,
                           mat.emission.g, mat.emission.b, mat.unlit ? 1.0f : 0.0f});
        // Only batches of this camera may be extended; without the check its first item could join
        // the previous camera's last batch. Adding to the count is enough because the instances of
        // a batch lie next to each other in instances_.
        if (batches_.size() > firstBatch) {
            Batch& last = batches_.back();
            if (last.gpu == item.gpu && last.texture == item.texture &&
                last.transparent == item.transparent) {
                ++last.count;
                continue;
            }
        }
        batches_.push_back({item.gpu, item.texture, item.transparent, instance, 1});
    }
    // The range is half open, so a camera with nothing in view gets two equal ends.
    cameras_.push_back({firstBatch, batches_.size()});
}

void MeshBatcher::upload() {
    if (instances_.empty()) return;
    if (buffer_.update(instances_.data(), instances_.size() * sizeof(float))) {
        // a new store: the texture is pointed at it again
        glBindTexture(GL_TEXTURE_BUFFER, bufferTexture_);
        glTexBuffer(GL_TEXTURE_BUFFER, GL_RGBA32F, buffer_.name());
        glBindTexture(GL_TEXTURE_BUFFER, 0);
    }
    glBindBuffer(GL_TEXTURE_BUFFER, 0);
}

void MeshBatcher::draw(std::size_t index, const Camera& camera, bool transparent) {
    if (index >= cameras_.size()) return;
    const auto begin = batches_.begin() + static_cast<std::ptrdiff_t>(cameras_[index].first);
    const auto end = batches_.begin() + static_cast<std::ptrdiff_t>(cameras_[index].last);
    // A pass with nothing to draw leaves before it touches any GL state.
    if (std::none_of(begin, end, [&](const Batch& b) { return b.transparent == transparent; })) return;
    program_.use();
    // the program keeps its uniforms: a camera's second pass sets none again
    const Mat4 viewProj = camera.viewProjectionMatrix();
    const SceneLight light = SceneLight::of(camera);
    // passSet_ makes the first pass set its uniforms whatever viewProj_ and light_ hold at that
    // time.
    if (!passSet_ || std::memcmp(&viewProj, &viewProj_, sizeof viewProj) != 0) {
        ShaderProgram::set(viewProjAt_, viewProj_ = viewProj);
    }
    if (!passSet_ || !(light == light_)) (light_ = light).apply(lightAt_);
    passSet_ = true;
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_BUFFER, bufferTexture_);
    // Unit 0 is made active again because the loop binds its colour textures to whichever unit is
    // active.
    glActiveTexture(GL_TEXTURE0);
    // what the last batch bound, so the next binds only what differs
    GLuint vao = 0, texture = 0;
    for (auto b = begin; b != end; ++b) {
        if (b->transparent != transparent) continue;
        if (b->texture != texture) glBindTexture(GL_TEXTURE_2D, texture = b->texture);
        if (b->gpu->vao != vao) glBindVertexArray(vao = b->gpu->vao);
        // The base changes with every batch, so it is set even when mesh and texture stay the
        // same.
        ShaderProgram::set(baseAt_, b->first);
        glDrawElementsInstanced(GL_TRIANGLES, b->gpu->indexCount, GL_UNSIGNED_INT, nullptr, b->count);
    }
    glBindVertexArray(0);
}

} // namespace mk
