/*
 * Draws batches of instances, with the geometry kept on the GPU and the instance data sent anew on
 * each Draw. The constructor uploads the built-in shapes and gives each a vertex array holding its
 * vertex inputs and index buffer. Draw uploads all instances into one shared buffer, then for each
 * batch points the instance inputs at its run and issues the call. The batches and instances must
 * come from the same Collect, since the batch offsets index that array.
 */
#include "platform/gl/mesh_pass.h"

#include <cstdint>

#include "platform/gl/mesh_geometry.h"

namespace snipnet {
namespace {

// The matrix arrives as four vec4 columns because a mat4 attribute takes up four locations anyway.
// The locations have to match the constructor and kInstanceLocation.
constexpr const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec4 aColor;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec4 vColor;
void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  // Rotation times inverse scale turns normals correctly under uneven scale:
  // model * (n / s^2) = R * S^-1 * n.
  vec3 scale2 = vec3(dot(aModel0.xyz, aModel0.xyz), dot(aModel1.xyz, aModel1.xyz),
                     dot(aModel2.xyz, aModel2.xyz));
  vNormal = mat3(model) * (aNormal / max(scale2, vec3(1e-12)));
  vColor = aColor;
  gl_Position = uViewProjection * model * vec4(aPosition, 1.0);
}
)";

// The light comes from the upper left, in front. Shading is scaled so that a
// surface facing the viewer shows the material colour exactly, the rim falls
// to 70 % and the side toward the light brightens a little.
constexpr const char* kFragment = R"(
in vec3 vNormal;
in vec4 vColor;
out vec4 fragColor;
const vec3 kLight = vec3(-0.4, 0.55, -0.733);
void main() {
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec3 light = normalize(kLight);
  float facing = light.z * -1.0;
  float shade = 0.7 + 0.3 * max(dot(n, light), 0.0) / facing;
  fragColor = vec4(min(vColor.rgb * shade, vec3(1.0)), vColor.a);
}
)";

// The columns take locations 2 to 5 and the colour takes 6.
constexpr GLuint kInstanceLocation = 2;  // four matrix columns, then the colour

}  // namespace

MeshPass::MeshPass(const gl::Functions& f, gl::Dialect d)
    : gl_(f),
      program_(gl::BuildProgram(f, d, "mesh", kVertex, kFragment)),
      viewProjection_(f.GetUniformLocation(program_.id(), "uViewProjection")),
      instanceBuffer_(f) {
  for (MeshKind kind : {MeshKind::Sphere, MeshKind::Rod, MeshKind::Disc, MeshKind::Quad, MeshKind::Ring}) {
    const MeshGeometry geometry = BuildMeshGeometry(kind);
    // The enum value is the index, so a new MeshKind needs a larger array as well as an entry in
    // the list above.
    Mesh& mesh = meshes_[int(kind)];
    mesh.vertexArray = gl::VertexArray(f);
    mesh.vertices = gl::Buffer(f);
    mesh.indices = gl::Buffer(f);
    mesh.indexCount = GLsizei(geometry.indices.size());
    f.BindVertexArray(mesh.vertexArray.id());
    // The attribute pointers below capture this buffer, so it is bound before they are set.
    f.BindBuffer(GL_ARRAY_BUFFER, mesh.vertices.id());
    f.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(geometry.vertices.size() * sizeof(MeshVertex)),
                 geometry.vertices.data(), GL_STATIC_DRAW);
    f.EnableVertexAttribArray(0);
    f.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    f.EnableVertexAttribArray(1);
    f.VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    // The index buffer binding belongs to the vertex array, so it has to be made while that array
    // is bound; Draw relies on it and binds no index buffer itself.
    f.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indices.id());
    f.BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(geometry.indices.size() * sizeof(uint16_t)),
                 geometry.indices.data(), GL_STATIC_DRAW);
    for (GLuint a = kInstanceLocation; a < kInstanceLocation + 5; ++a) {
      f.EnableVertexAttribArray(a);
      // A divisor of 1 advances the input once per instance instead of once per vertex. Only the
      // enabling and the divisor are recorded here; the pointers follow in Draw.
      f.VertexAttribDivisor(a, 1);
    }
  }
  // Unbinding keeps later index buffer bindings from changing the last mesh's vertex array.
  f.BindVertexArray(0);
}

int MeshPass::Draw(const MeshInstances& instances, const float viewProjection[16]) {
  if (instances.batches().empty()) return 0;
  gl_.UseProgram(program_.id());
  gl_.UniformMatrix4fv(viewProjection_, 1, GL_FALSE, viewProjection);
  // This binding stays in place through the loop, because each glVertexAttribPointer there
  // captures it; binding a vertex array does not change it.
  gl_.BindBuffer(GL_ARRAY_BUFFER, instanceBuffer_.id());
  gl_.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(instances.instances().size() * sizeof(MeshInstance)),
                 instances.instances().data(), GL_STREAM_DRAW);
  int calls = 0;
  for (const MeshBatch& batch : instances.batches()) {
    const Mesh& mesh = meshes_[int(batch.mesh)];
    gl_.BindVertexArray(mesh.vertexArray.id());
    // ES 3.0 has no base instance, so each batch points the instance inputs
    // at its own run of the shared buffer.
    const size_t base = batch.first * sizeof(MeshInstance);
    // An instance is 20 floats, or 80 bytes. For a batch starting at instance 3, base is 240, the
    // columns start at 240, 256, 272 and 288, and the colour at 304.
    for (GLuint column = 0; column < 4; ++column)
      gl_.VertexAttribPointer(kInstanceLocation + column, 4, GL_FLOAT, GL_FALSE,
                              sizeof(MeshInstance),
                              reinterpret_cast<const void*>(base + column * 4 * sizeof(float)));
    gl_.VertexAttribPointer(kInstanceLocation + 4, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                            reinterpret_cast<const void*>(base + offsetof(MeshInstance, color)));
    // With an index buffer bound, the null pointer means an offset of 0 into it. GL_UNSIGNED_SHORT
    // has to match the uint16_t indices of MeshGeometry.
    gl_.DrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr,
                              GLsizei(batch.count));
    ++calls;
  }
  gl_.BindVertexArray(0);
  return calls;
}

}  // namespace snipnet
