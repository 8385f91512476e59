#pragma once
// The entries of a file dialog's filter ("Opis|*.a;*.b|Opis 2|*.c"). A typed
// save dialog (FileDialogs::save_file_typed) gives a name typed without an
// extension the extension of the entry in force when the user confirms, so
// the file and the replace question are those of the chosen type; the
// request's default extension serves only an entry without one ("*.*").
#include <string>
#include <string_view>

namespace zen::platform {

// The extension, without the dot, of entry `index` (from 0) of `filter`: that
// of the entry's first pattern ("*.inp;*.INP" gives "inp"); empty for a
// pattern without one ("*.*", "*") and for an entry the filter does not have.
std::string filter_entry_ext(std::string_view filter, int index);

}  // namespace zen::platform
