#pragma once
// Reals written straight into a caller's buffer, for the writers that make
// very many of them (the drawing file): the forms of model/number_forms.h
// without a string per number.
#include "model/number_forms.h"

#include <cstddef>

namespace zen {

// The room a general form needs at most.
inline constexpr std::size_t kGeneralFormRoom = 32;

// format_general written into `out`, which has room for kGeneralFormRoom
// characters; gives the end of the text. Nothing is allocated.
char* format_general_to(char* out, double value, int precision, char separator = default_separator);

}  // namespace zen
