#include "cutting/cut.h"
#include "playfield/lines.h"  // linked
