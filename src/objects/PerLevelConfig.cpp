/*
 * Publishes the last created config through a static pointer, which an older config's destruction
 * leaves alone.
 */
#include "objects/PerLevelConfig.hpp"

namespace QV {

void PerLevelConfig::Fields(FieldVisitor& v) { v("tileset", tileset); }

void PerLevelConfig::OnCreate() { instance = this; }

void PerLevelConfig::OnDestroy()
{
    if (instance == this) instance = nullptr;
}

int PerLevelConfig::CurrentTileset() { return instance ? instance->tileset : 1; }

} // namespace QV
