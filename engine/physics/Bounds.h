#pragma once
// Shared with rendering: see engine/core/Bounds.h.
#include "engine/core/Bounds.h"
