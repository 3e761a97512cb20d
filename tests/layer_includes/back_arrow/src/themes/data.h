#pragma once
#include "platform/behaviour.h"  // linked
