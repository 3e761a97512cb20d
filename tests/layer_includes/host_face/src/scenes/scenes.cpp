// Registering the scenes is the host face's: allowed in scenes/ itself.
#include "platform/engine_host.h"
