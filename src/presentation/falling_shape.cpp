/*
 * The template holds its material and speed and can be run repeatedly; each shape drops by speed
 * times the frame's time, so 2 over 0.5 seconds is 1 unit.
 */
#include "presentation/falling_shape.h"

#include "platform/engine.h"

namespace snipnet {

void FallingShape::Update() {
  GameObject& self = gameObject();
  self.setPosition(self.position() - Vec3{0, speed * engine().time().deltaTime(), 0});
}

Template FallingCircleTemplate(MaterialPtr material, float fallSpeed) {
  return [material = std::move(material), fallSpeed](Engine& engine) {
    auto shape = engine.NewObject("circle");
    shape->Add<MeshRenderer>(MeshKind::Disc, material);
    shape->Add<FallingShape>().speed = fallSpeed;
    return shape;
  };
}

}  // namespace snipnet
