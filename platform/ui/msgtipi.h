// The kinds of a message box, apart from the boxes themselves, so that code
// without widgets can say which box a message needs.
#pragma once

namespace vesk {

enum class MsgIcon { None, Information, Warning, Critical, Question };
enum class MsgButtons { Ok, YesNo, OkCancel };
enum class MsgResult { Ok, Cancel, Yes, No };

} // namespace vesk
