/*
 * Builds model matrices for meshes and keeps the UI's draw order beside its images and texts.
 */
#include "platform/draw_list.h"

namespace snipnet {

// `q` must have unit length: the terms leave out any division by its norm, so another length would
// distort the rotation.
void ComposeModelMatrix(Vec3 p, Quat q, Vec3 s, float m[16]) {
  const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  // Columns of the rotation, each stretched by its axis scale.
  m[0] = (1 - 2 * (yy + zz)) * s.x;
  m[1] = 2 * (xy + wz) * s.x;
  m[2] = 2 * (xz - wy) * s.x;
  m[3] = 0;
  m[4] = 2 * (xy - wz) * s.y;
  m[5] = (1 - 2 * (xx + zz)) * s.y;
  m[6] = 2 * (yz + wx) * s.y;
  m[7] = 0;
  m[8] = 2 * (xz + wy) * s.z;
  m[9] = 2 * (yz - wx) * s.z;
  m[10] = (1 - 2 * (xx + yy)) * s.z;
  m[11] = 0;
  m[12] = p.x;
  m[13] = p.y;
  m[14] = p.z;
  m[15] = 1;
}

void DrawList::Clear() {
  meshes.clear();
  lines.clear();
  rings.clear();
  images.clear();
  texts.clear();
  ui.clear();
}

DrawImage& DrawList::AddImage() {
  // The size is read before the image is added, so it is the new entry's own index.
  ui.Add() = {DrawUiElement::Kind::Image, images.size()};
  return images.Add();
}

DrawText& DrawList::AddText() {
  ui.Add() = {DrawUiElement::Kind::Text, texts.size()};
  return texts.Add();
}

}  // namespace snipnet
