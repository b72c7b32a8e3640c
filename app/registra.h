// Connects the windows of the subsystems to the main window's commands.
#pragma once

namespace vesk {

void registraComandi();

} // namespace vesk
