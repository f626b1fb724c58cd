#pragma once
#include <vector>

#include "Effects.h"

namespace soundgen {

/// A looping bed per scene, composed on a bar grid and rendered circularly so its end runs
/// into its start; and the two short outcome jingles.
std::vector<Sound> music();

} // namespace soundgen
