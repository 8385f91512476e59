// The main window's side of the document templates: the action, the recent
// templates, the project refresh and the description fillers.
#include "annotations/ttkolizje.h"
#include "annotations/ttoslonowe.h"
#include "documents/ttraport.h"
#include "documents/ttskojarzone.h"
#include "mainwindow/main_context.h"
#include "mainwindow/tform1.h"
#include "model/language_format.h"
#include "model/warnings.h"
#include "quantities/ustawienia_ilosci.h"
#include "quantities/zestawienie.h"

namespace zen {

void TForm1::a_TemplatesExecute() {
  if (program_.tskojarzone) program_.tskojarzone->a_TemplatesExecute();
}

// An index past the end of the recent list is ignored, as is the call when there is no templates
// window.
void TForm1::plis1Click(std::size_t i) {
  if (program_.tskojarzone && i < pm_rec_skojarzone.pliki.size())
    program_.tskojarzone->plis1Click(pm_rec_skojarzone.pliki[i]);
}

// The drawing comes first: when draw_make returns false, because no drawing function is set or the
// drawing was not written, the materials list is not rebuilt and the caller gets false.
bool TForm1::uaktualnij_projekt() {
  if (!draw_make("in")) return false;
  zestawienie_materialow(program_, 0, ustawienia_ilosci(program_));
  return true;
}

void TForm1::szablon_uzyty(const std::string& sciezka) {
  pm_rec_skojarzone.recent2(sciezka);
  Refresh();
}

// The path takes the place of %s in the message. The text stays in the status bar until another
// replaces it or otworz clears it for another project.
void TForm1::dokument_zapisany(const std::string& sciezka) {
  Bar_SimpleText = formatuj_jezyk(read_lang_msg(program_, "msg_DocumentWritten", "Zapisano dokument: %s"), {sciezka});
  if (zmieniono) zmieniono(ZmianaOkna::pasek);
}

// Documents list the materials of the network chosen in the statistics window.
int TForm1::cb_NetworkType() const { return program_.traport ? program_.traport->cb_NetworkType_ItemIndex : 0; }

// The collisions window fills the description when it exists; otherwise the free function does it
// from program_, so a description can be had without the window.
std::string TForm1::opis_kolizji(const std::string& opis, std::uint16_t nr, std::uint16_t nr_tab) const {
  return program_.tkolizje ? program_.tkolizje->uzupelnij_opis(opis, nr, nr_tab)
                           : uzupelnij_opis_kolizji(program_, opis, nr, nr_tab);
}

// The same choice as in opis_kolizji, with toslonowe as the window asked first.
std::string TForm1::opis_oslonowej(const std::string& opis, std::uint16_t nr, std::uint16_t nr_tab) const {
  return program_.toslonowe ? program_.toslonowe->uzupelnij_opis(opis, nr, nr_tab)
                            : uzupelnij_opis_oslonowej(program_, opis, nr, nr_tab);
}

}  // namespace zen
