#include "automation/state_report.h"

#include <map>

#include "keys/pref_keys.h"

namespace snipnet {

nlohmann::json ToJson(Vec3 v) { return {v.x, v.y, v.z}; }
nlohmann::json ToJson(Color c) { return {c.r, c.g, c.b, c.a}; }

// World y grows upwards, so the top left corner is the centre minus the half width and plus the
// half height. Sizes are doubled halves in pixels: a half width of 1.5 at 100 pixels per unit
// gives w = 300.
nlohmann::json PixelRect(const Engine& engine, const UiRect& rect) {
  const Vec3 c = rect.WorldCenter();
  const Vec2 h = rect.WorldHalfSize();
  const Camera& cam = engine.camera();
  const Vec2 topLeft = cam.WorldToScreen({c.x - h.x, c.y + h.y, 0});
  const float ppu = cam.pixelsPerWorldUnit();
  return {{"x", topLeft.x}, {"y", topLeft.y}, {"w", 2 * h.x * ppu}, {"h", 2 * h.y * ppu}};
}

nlohmann::json EngineState(const Engine& engine) {
  nlohmann::json controls = nlohmann::json::object();
  nlohmann::json labels = nlohmann::json::object();
  nlohmann::json flags = nlohmann::json::object();
  std::map<std::string, int> objects;
  engine.ForEachObject([&](GameObject& o) {
    // Counted before the name test, so that objects with a tag but no name are included.
    if (!o.tag().empty() && !o.destroyed()) ++objects[o.tag()];
    if (o.name().empty()) return;
    if (const auto* rect = o.Get<UiRect>()) {
      nlohmann::json c = PixelRect(engine, *rect);
      c["visible"] = o.activeInHierarchy();
      // Names are the keys: if two controls share one, the later in the walk replaces the earlier.
      // Labels behave the same way.
      controls[o.name()] = std::move(c);
    }
    if (const auto* text = o.Get<Text>()) labels[o.name()] = text->text;
    // Flags are keyed by the animator's own name and the parameter, joined by a dot, not by the
    // object's name.
    if (const auto* anim = o.Get<Animator>())
      for (const auto& [param, value] : anim->parameters()) flags[anim->name + "." + param] = value;
  });
  const Time& t = engine.time();
  return {{"ok", true},
          {"scene", engine.activeScene()},
          {"timeScale", t.timeScale()},
          {"realTime", t.realTime()},
          {"gameTime", t.gameTime()},
          {"frame", t.frame()},
          {"screen", {{"w", engine.camera().pixelWidth()}, {"h", engine.camera().pixelHeight()}}},
          {"controls", std::move(controls)},
          {"labels", std::move(labels)},
          {"objects", objects},
          {"flags", std::move(flags)}};
}

nlohmann::json PrefsReport(const PrefStore& prefs) {
  nlohmann::json out = nlohmann::json::object();
  for (const auto& [key, v] : prefs.All()) {
    nlohmann::json value;
    std::visit([&](const auto& x) { value = x; }, v.value);
    // A secret is said to be there, and never shown.
    if (pref_keys::IsSecretKey(key)) value = "(secret)";
    out[key] = {{"type", PrefTypeName(v.type())}, {"value", value}};
  }
  return {{"ok", true}, {"prefs", std::move(out)}};
}

nlohmann::json SoundsReport(const LogTaken<SoundEvent>& sounds) {
  nlohmann::json list = nlohmann::json::array();
  for (const auto& s : sounds.entries)
    list.push_back({{"realTime", s.realTime}, {"source", s.source}, {"clip", s.clip}, {"volume", s.volume}});
  // The dropped count goes out with the entries, so a reader can tell an incomplete log from a
  // quiet one.
  return {{"ok", true}, {"sounds", std::move(list)}, {"dropped", sounds.dropped}};
}

nlohmann::json EffectsReport(const Engine& engine, const LogTaken<EffectEvent>& effects) {
  nlohmann::json list = nlohmann::json::array();
  for (const auto& e : effects.entries) {
    if (e.kind == EffectEvent::Kind::Ring) {
      // Uses the camera as it is when the report is made, not as it was when the ring appeared.
      // Only rings have a position; a pop is identified by its label.
      const Vec2 pixel = engine.camera().WorldToScreen(e.position);
      list.push_back({{"realTime", e.realTime},
                      {"kind", "ring"},
                      {"position", ToJson(e.position)},
                      {"pixel", {pixel.x, pixel.y}},
                      {"color", ToJson(e.color)},
                      {"seconds", e.seconds}});
    } else {
      list.push_back({{"realTime", e.realTime}, {"kind", "pop"}, {"label", e.label}, {"seconds", e.seconds}});
    }
  }
  return {{"ok", true}, {"effects", std::move(list)}, {"dropped", effects.dropped}};
}

// Reads the pending reminders through a const reference and writes them in the order the scheduler
// gives them.
nlohmann::json RemindersReport(const NotificationScheduler& scheduler) {
  nlohmann::json list = nlohmann::json::array();
  for (const auto& r : scheduler.Pending())
    list.push_back({{"delaySeconds", r.delaySeconds},
                    {"due", r.dueUnixSeconds},
                    {"title", r.title},
                    {"message", r.message},
                    {"color", ToJson(r.color)},
                    {"icon", ReminderIconName(r.icon)}});
  return {{"ok", true}, {"reminders", std::move(list)}};
}

}  // namespace snipnet
