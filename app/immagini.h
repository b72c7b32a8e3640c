// The shell's own pictures (toolbar, image groups, logos): a resource of a
// static library, registered before its first use.
#pragma once

namespace vesk {

// Registers the shell's pictures; calling it again does no harm.
void registraImmagini();

} // namespace vesk
