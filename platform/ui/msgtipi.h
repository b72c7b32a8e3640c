// The kinds of a message box, apart from the boxes themselves, so that code
// without widgets can say which box a message needs.
#pragma once

namespace vesk {

enum class MsgIcon { None, Information, Warning, Critical, Question };
// YesNoDefaultNo: Yes and No with No the default (Enter), for a question
// whose Yes deletes.
enum class MsgButtons { Ok, YesNo, OkCancel, YesNoDefaultNo };
enum class MsgResult { Ok, Cancel, Yes, No };

} // namespace vesk
