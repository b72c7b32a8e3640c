// The program's fixed error numbers with their descriptions, from the one
// table errors.def. Header-only and free of Qt: the database and report
// layers take their numbers from here, and common/ words them in the
// program's language (testoDescrizioneErrore).
#pragma once

namespace vesk {

enum class Error : int {
#define VESK_ERROR(number, name, textId, description) name = number,
#include "platform/errors.def"
#undef VESK_ERROR
};

constexpr int errorNumber(Error e) { return static_cast<int>(e); }

// The English description of a fixed error; "" for a number the table lacks.
constexpr const char *errorDescription(int number)
{
    switch (number) {
#define VESK_ERROR(number, name, textId, description) \
    case number: return description;
#include "platform/errors.def"
#undef VESK_ERROR
    }
    return "";
}
constexpr const char *errorDescription(Error e) { return errorDescription(errorNumber(e)); }

// The catalogue id of a fixed error's description; 0 for a number the table lacks.
constexpr int errorTextId(int number)
{
    switch (number) {
#define VESK_ERROR(number, name, textId, description) \
    case number: return textId;
#include "platform/errors.def"
#undef VESK_ERROR
    }
    return 0;
}

} // namespace vesk
