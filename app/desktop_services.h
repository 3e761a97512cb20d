#pragma once
#include <string>

#include "backends/desktop/desktop_window.h"
#include "backends/store/sqlite/open_store.h"
#include "options.h"
#include "platform/engine.h"
#include "platform/http_client.h"

namespace snipnet {

// The store file the options name, or the default one in the per-user folder.
std::string StorePath(const Options& options);
// The desktop services over the store and date the options name.
EngineServices DesktopServices(const Options& options);
uint32_t SeedFor(const Options& options);
// The game's window at the size --screen asks for; without it, most of the
// display in the default shape.
DesktopWindowOptions GameWindowOptions(const Options& options, std::string title);
// The client of the scores board that --board names; none without it.
std::unique_ptr<HttpClient> BoardHttp(const Options& options);

}  // namespace snipnet
