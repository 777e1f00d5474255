// "PF World Suite" v2, of which this host serves PF_GetPixelFormat: each world's depth.
#pragma once

#include "AE_EffectCBSuites.h"

namespace ostra::hostsim {

const PF_WorldSuite2& worldSuite();

}  // namespace ostra::hostsim
