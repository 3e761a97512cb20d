// A backend drives the frames: allowed.
#include "platform/engine_host.h"
