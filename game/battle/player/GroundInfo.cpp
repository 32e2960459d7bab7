#include "game/battle/player/GroundInfo.h"
// Data only; the fields are registered in RoadTypes.cpp.
