#pragma once
// The print run of a project into a PDF file through the file printer, with
// no display: what the headless driver's "print" command runs.
#include <string>

namespace zen {
struct Program;
}

namespace zen::ui {

// `skala` is "fit" or the drawing units per millimetre of paper; `papier`
// "A4" or "A3L" (A3 landscape). The program's dialog is answered by choosing
// every page. Returns 0 when `out` was written; messages go to `bledy`.
// With `kolejka` named, the pages go to that system print queue instead and
// `out` is not written. A `pioro` from 1 to 15 chooses "stała [piksel]:" with
// that pen width in the dialog; 0 keeps the dialog's stored choice.
int drukuj_do_pdf(Program& program, const std::string& in, const std::string& out, const std::string& skala,
                  const std::string& papier, std::string& bledy, const std::string& kolejka = {}, int pioro = 0);

}  // namespace zen::ui
