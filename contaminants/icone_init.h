// Registers the pictures of the contaminant windows, which live in a static library.
#pragma once

namespace vesk {
void initIconeContaminanti();
} // namespace vesk
