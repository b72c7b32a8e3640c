// The shell's own pictures; the shared appearance (fonts, colours, twips
// places) is the window kit's (common/kit.h).
#pragma once

#include "common/kit.h"

namespace vesk {

// Registers the shell's pictures (toolbar, image groups, logos).
void inizializzaArte();

} // namespace vesk
