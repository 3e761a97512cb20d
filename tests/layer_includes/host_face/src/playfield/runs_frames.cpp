// Game code that would run the frames itself: the include check refuses it.
#include "platform/engine_host.h"
