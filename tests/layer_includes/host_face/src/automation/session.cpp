// The automation feeds the input: allowed.
#include "platform/engine_host.h"
