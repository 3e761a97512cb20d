/*
 * Builds the headless services on the store OpenPlayedStore opens at the path, passing the error
 * stream along.
 */
#include "backends/headless/headless_store.h"

#include "backends/headless/headless_services.h"
#include "backends/store/sqlite/open_store.h"

namespace snipnet {

EngineServices HeadlessServices(const std::string& prefsPath, std::ostream& errors) {
  return HeadlessServicesOver(OpenPlayedStore(prefsPath, errors));
}

}  // namespace snipnet
