#include "../platform/names_a_library.h"  // round the include folders
