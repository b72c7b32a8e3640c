// The numeric key rule of the in-cell editors: FiltraTasto, and a
// second decimal separator is refused as it is typed (it never makes a number).
#pragma once

#include "platform/grid/celleditor.h"

namespace vesk {

CellEditor::KeyFilter filtroNumerico(const CellEditor *editor);

} // namespace vesk
