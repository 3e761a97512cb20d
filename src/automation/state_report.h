#pragma once
// The engine-level part of the `state` answer, and the other report commands.
#include <nlohmann/json.hpp>

#include "platform/engine.h"

namespace snipnet {

nlohmann::json ToJson(Vec3 v);
nlohmann::json ToJson(Color c);

// scene, timeScale, clocks, screen, controls, labels, objects, flags.
nlohmann::json EngineState(const Engine& engine);
// Pixel rectangle (top-left origin) of a UI object.
nlohmann::json PixelRect(const Engine& engine, const UiRect& rect);
nlohmann::json PrefsReport(const PrefStore& prefs);
nlohmann::json SoundsReport(const LogTaken<SoundEvent>& sounds);
nlohmann::json RemindersReport(const NotificationScheduler& scheduler);
// Effects asked for since the last report; ring points also as pixels of `engine`'s screen.
nlohmann::json EffectsReport(const Engine& engine, const LogTaken<EffectEvent>& effects);

}  // namespace snipnet
