/*
 * Passes once the program builds and links; it asserts nothing else.
 */
#include <gtest/gtest.h>
#include "engine/core/GameObject.h"
TEST(Smoke, Builds) { SUCCEED(); }
