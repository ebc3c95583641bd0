#pragma once
// Colliders report their world box with the engine's Bounds (z is 0).
#include "engine/core/Bounds.h"
