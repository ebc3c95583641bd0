#pragma once
// Removes many shapes of one body at once (internal).
//
// Box2D recomputes a dynamic body's mass from all its shapes after every removed shape, so
// dropping the ~750 segments of a line's edge costs ~750 full recomputations. When none of the
// removed shapes carries mass (edges never do), every one of those recomputations gives the same
// mass, so they are made cheap while the shapes go and done for real once at the end; the body
// ends with exactly the mass, centre and velocity one-by-one removal gives.
#include <box2d/box2d.h>

#include <vector>

namespace hl {

// Destroys the fixtures in the order given.
void DestroyFixtures(b2Body* body, const std::vector<b2Fixture*>& fixtures);

}  // namespace hl
