#pragma once

namespace vesk {
// Registers the pictures of the contaminant windows (static library).
void initIconeContaminanti();
} // namespace vesk
