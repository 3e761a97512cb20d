#include <SDL.h>  // the engine names no library
