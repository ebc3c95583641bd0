#pragma once
// Connects the game's hazard hooks (GameSeams): which level hazards the spawner releases at the
// round start, the release itself, and the pets' subscription to bomb explosions. Connected when
// the program starts; tests that reset the hooks connect them again.

namespace hl {

void ConnectHazardSeams();

}  // namespace hl
