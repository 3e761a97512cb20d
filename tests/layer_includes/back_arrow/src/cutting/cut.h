#pragma once
#include "platform/behaviour.h"  // passed on by the playfield, whose headers include it
