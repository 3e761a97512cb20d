/*
 * Turns layout specs into trees of scene objects and keeps the index by which other code finds
 * them. Build makes a whole subtree through the recursive Make, then connects slider parts, and
 * only then hangs the subtree under its parent. Make registers each element in the shared index as
 * it goes, and Bind ties buttons to the named actions. A layout fault throws with the origin of
 * the spec, so a bad layout stops the build instead of giving a partly working screen.
 */
#include "scenes/building/ui_builder.h"

#include <charconv>
#include <stdexcept>

namespace snipnet {

// The index keeps plain pointers and owns nothing. Unnamed elements are skipped, so any number of
// them may exist.
void UiIndex::Add(GameObject& object, const std::string& origin) {
  if (object.name().empty()) return;
  if (!byName_.emplace(object.name(), &object).second)
    throw std::runtime_error(origin + ": the name \"" + object.name() + "\" is used twice");
}

GameObject* UiIndex::Find(const std::string& name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second;
}

// Never returns, which lets Get and GetComponent end without a return value after calling it.
void UiIndex::Missing(const std::string& what, const std::string& neededBy) {
  throw std::runtime_error("screen layout (content/ui): " + what + " (needed by " + neededBy + ")");
}

GameObject& UiIndex::Get(const std::string& name, const std::string& neededBy) const {
  if (auto* o = Find(name)) return *o;
  Missing("no element named \"" + name + "\"", neededBy);
}

const std::vector<GameObject*>& UiIndex::Group(PaintGroup group) const {
  // Shared by all groups that no element joined, so the returned reference stays valid and the
  // const lookup adds no entry.
  static const std::vector<GameObject*> kEmpty;
  auto it = groups_.find(group);
  return it == groups_.end() ? kEmpty : it->second;
}

std::string Substitute(const std::string& text, const UiSubstitutions& subs) {
  std::string out = text;
  for (const auto& [key, value] : subs) {
    const std::string mark = "{" + key + "}";
    // The search resumes behind the inserted value, so a value that contains its own mark cannot
    // loop for ever. Keys are handled in map order, so a mark of a later key inside a value is
    // still replaced. With k = 3, "theme{k}" becomes "theme3"; a mark without a key stays as
    // written.
    for (size_t at = out.find(mark); at != std::string::npos; at = out.find(mark, at + value.size()))
      out.replace(at, mark.size(), value);
  }
  return out;
}

GameObject& UiBuilder::Build(const UiElementSpec& spec, GameObject& parent, const UiSubstitutions& subs,
                             bool sold) {
  std::vector<std::pair<GameObject*, const UiElementSpec*>> made;
  auto root = Make(spec, Substitute(spec.name, subs), subs, sold, made);
  // Sliders find their fill and handle once the whole subtree exists.
  for (auto [object, s] : made) {
    // The parts are searched for under the slider itself, with the same substitutions that named
    // them. The fill must carry an Image, while the handle may be any element.
    if (s->kind != UiKind::Slider) continue;
    auto* slider = object->Get<Slider>();
    if (!s->sliderFill.empty()) {
      GameObject* fill = object->FindChild(Substitute(s->sliderFill, subs));
      if (!fill || !fill->Get<Image>())
        throw std::runtime_error(s->origin + ": sliderFill names no image inside the slider");
      slider->fill = fill->Get<Image>();
    }
    if (!s->sliderHandle.empty()) {
      GameObject* handle = object->FindChild(Substitute(s->sliderHandle, subs));
      if (!handle) throw std::runtime_error(s->origin + ": sliderHandle names no element inside the slider");
      slider->handle = handle;
    }
  }
  return parent.AddChild(std::move(root));
}

std::unique_ptr<GameObject> UiBuilder::Make(const UiElementSpec& spec, const std::string& name,
                                            const UiSubstitutions& subs, bool sold,
                                            std::vector<std::pair<GameObject*, const UiElementSpec*>>& made) {
  auto object = engine_.NewObject(name);
  object->setLocalPosition({spec.position.x, spec.position.y, 0});
  auto& rect = object->Add<UiRect>(spec.size);
  rect.alpha = spec.alpha;
  switch (spec.kind) {
    case UiKind::Panel: break;
    case UiKind::Text: {
      auto& text = object->Add<Text>();
      text.text = Substitute(spec.text, subs);
      text.color = spec.color;
      text.fontSize = spec.fontSize;
      text.align = spec.align;
      text.bold = spec.bold;
      break;
    }
    // These four kinds all draw an Image; the Button, Slider or TouchSurface is added to the same
    // object afterwards.
    case UiKind::Image:
    case UiKind::Button:
    case UiKind::Slider:
    case UiKind::Touch: {
      auto& image = object->Add<Image>();
      image.color = spec.color;
      if (!spec.picture.empty()) image.picture = pictures_.Get(spec.picture, spec.origin);
      image.shape = spec.shape;
      image.cornerRadius = spec.cornerRadius;
      image.fillAmount = spec.fillAmount;
      image.raycastTarget = spec.raycast;
      break;
    }
  }
  if (spec.kind == UiKind::Button) Bind(object->Add<Button>(), spec, subs);
  if (spec.kind == UiKind::Slider) {
    auto& slider = object->Add<Slider>();
    slider.minValue = spec.minValue;
    slider.maxValue = spec.maxValue;
  }
  if (spec.kind == UiKind::Touch) object->Add<TouchSurface>();
  // Registered before the children are made, so a parent precedes its children in a paint group.
  index_.Add(*object, spec.origin);
  if (spec.paint != PaintGroup::None) index_.AddToGroup(spec.paint, *object);
  made.emplace_back(object.get(), &spec);
  for (const auto& child : spec.children) {
    // Any non-empty onlyWhen hides the child from unsold items; its text is not compared here.
    if (!child.onlyWhen.empty() && !sold) continue;
    std::string childName = Substitute(child.name, subs);
    // childCount counts the children built so far, not those skipped: the third one built under
    // "play" becomes "play.2" if it has no name. Under an unnamed parent it stays unnamed and out
    // of the index.
    if (childName.empty() && !name.empty()) childName = name + "." + std::to_string(object->childCount());
    object->AddChild(Make(child, childName, subs, sold, made));
  }
  // Done last, so an element that starts inactive still has its full subtree built and indexed.
  if (!spec.active) object->SetActive(false);
  return object;
}

void UiBuilder::Bind(Button& button, const UiElementSpec& spec, const UiSubstitutions& subs) const {
  // Without a click entry the button is still made, with an empty handler.
  if (!spec.click) return;
  auto action = actions_.find(spec.click->call);
  if (action == actions_.end())
    throw std::runtime_error(spec.origin + ".click: no operation called \"" + spec.click->call + "\"");
  const std::string idText = Substitute(spec.click->id, subs);
  int id = 0;
  const auto [end, error] = std::from_chars(idText.data(), idText.data() + idText.size(), id);
  // The whole text must be the number: "3a" stops before its end, and an empty or overflowing text
  // sets the error.
  if (error != std::errc() || end != idText.data() + idText.size())
    throw std::runtime_error(spec.origin + ".click.id: \"" + idText + "\" is not a whole number");
  const UiAction& target = action->second;
  if (id < target.lowestId || id > target.highestId)
    throw std::runtime_error(spec.origin + ".click.id: " + spec.click->call + " has no button " + idText + " (it takes " +
                             std::to_string(target.lowestId) + " to " + std::to_string(target.highestId) + ")");
  // Copies the function and the id, so the button needs neither the action table nor the
  // substitutions later on.
  button.onClick = [fn = target.run, id] { fn(id); };
}

}  // namespace snipnet
