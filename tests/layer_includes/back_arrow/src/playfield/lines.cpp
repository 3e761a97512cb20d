#include "playfield/lines.h"  // its own layer

#include "cutting/cut.h"  // up, into a layer it does not link: refused
#include "themes/data.h"  // linked by its sources only
