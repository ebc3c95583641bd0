#pragma once
// Every tween shortcut: transforms, UI elements and sprites.
#include "engine/tween/SpriteTweens.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
