/*
 * Draws flat shapes and solids by stretching one shared four-corner strip over every instance.
 * Each Run owns its program, vertex array and instance stream: the constructor records the
 * attribute layout once, Upload refills the streams and counts, and Draw replays them with the
 * uniforms it is given. Drawing changes none of the uploaded data, so one frame can be drawn
 * repeatedly.
 */
#include "backends/gl/mesh_pass.h"

#include <cstddef>

#include "backends/gl/mesh_shaders.h"

namespace snipnet {
namespace {

// The first three corners make the lower-left triangle; the fourth, (1, 1), completes the square
// with the previous two.
constexpr float kCorners[] = {-1, -1, 1, -1, -1, 1, 1, 1};  // a triangle strip

gl::Buffer CornerBuffer(const gl::Functions& f) {
  gl::Buffer corners(f);
  f.BindBuffer(GL_ARRAY_BUFFER, corners.id());
  f.BufferData(GL_ARRAY_BUFFER, sizeof kCorners, kCorners, GL_STATIC_DRAW);
  return corners;
}

// An input that advances once per instance.
void InstanceAttribute(const gl::Functions& f, GLuint location, GLint size, size_t offset) {
  gl::FloatAttribute<MeshInstance>(f, location, size, offset);
  f.VertexAttribDivisor(location, 1);
}

}  // namespace

// `program` is declared first in Run, so it is built before the uniform lookups use its id. A
// uniform the program does not have gets location -1, as uDepth does for the flat shapes.
MeshPass::Run::Run(const gl::Functions& f, gl::Dialect d, const char* name, const std::string& vertex,
                   const std::string& fragment, GLuint corners)
    : program(gl::BuildProgram(f, d, name, vertex.c_str(), fragment.c_str())),
      viewProjection(f.GetUniformLocation(program.id(), "uViewProjection")),
      pixel(f.GetUniformLocation(program.id(), "uPixel")),
      depth(f.GetUniformLocation(program.id(), "uDepth")),
      vertexArray(f),
      instances(f) {
  f.BindVertexArray(vertexArray.id());
  // An attribute remembers the buffer bound when it is set up, so the corners must be bound for
  // attribute 0 and the instance stream for the others.
  f.BindBuffer(GL_ARRAY_BUFFER, corners);
  gl::FloatAttribute<float[2]>(f, 0, 2, 0);
  f.BindBuffer(GL_ARRAY_BUFFER, instances.id());
  // A mat4 input takes four locations, one column each, 16 bytes apart: column 2 goes to location
  // 3, at 32 bytes into the matrix.
  for (GLuint column = 0; column < 4; ++column)
    InstanceAttribute(f, 1 + column, 4, offsetof(MeshInstance, model) + column * 4 * sizeof(float));
  InstanceAttribute(f, 5, 4, offsetof(MeshInstance, color));
  InstanceAttribute(f, 6, 1, offsetof(MeshInstance, kind));
  f.BindVertexArray(0);
}

// corners_ is declared before both runs, so its buffer exists when their layouts bind it.
MeshPass::MeshPass(const gl::Functions& f, gl::Dialect d)
    : gl_(f),
      corners_(CornerBuffer(f)),
      flats_(f, d, "flat shape", FlatVertexShader(), FlatFragmentShader(), corners_.id()),
      solids_(f, d, "solid", SolidVertexShader(), SolidFragmentShader(), corners_.id()) {}

void MeshPass::Upload(const MeshInstances& instances) {
  flats_.count = GLsizei(instances.flats().size());
  flats_.instances.Upload(instances.flats().data(), instances.flats().size() * sizeof(MeshInstance));
  solids_.count = GLsizei(instances.solids().size());
  solids_.instances.Upload(instances.solids().data(), instances.solids().size() * sizeof(MeshInstance));
}

void MeshPass::Draw(const float viewProjection[16], float pixel) const {
  // Flat shapes (coins, the menu's circles) lie behind the network.
  Draw(flats_, viewProjection, pixel);
  Draw(solids_, viewProjection, pixel);
  gl_.BindVertexArray(0);
}

// uDepth maps clip z from -1..1 to window depth 0..1. If viewProjection[10] is 0.01 and [14] is 0,
// it becomes (0.005, 0.5), and world z -100 lands at 0, +100 at 1.
void MeshPass::Draw(const Run& run, const float viewProjection[16], float pixel) const {
  if (run.count == 0) return;
  gl_.UseProgram(run.program.id());
  gl_.UniformMatrix4fv(run.viewProjection, 1, GL_FALSE, viewProjection);
  gl_.Uniform1f(run.pixel, pixel);
  // The camera looks along z, so a point's window depth follows from its world z alone.
  if (run.depth >= 0) gl_.Uniform2f(run.depth, 0.5f * viewProjection[10], 0.5f + 0.5f * viewProjection[14]);
  gl_.BindVertexArray(run.vertexArray.id());
  gl_.DrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, run.count);
}

}  // namespace snipnet
