#include "cutting/cut.h"  // allowed by the link, which runs up
