// Wiring registers nothing: the include check refuses the host face here.
#include "platform/engine_host.h"
