// One-step commands of the main window and its About box.
#include "configuration/settings_sections.h"
#include "mainwindow/main_context.h"
#include "mainwindow/maker.h"
#include "mainwindow/tform1.h"
#include "mainwindow/ttoprog.h"
#include "annotations/ttcopy.h"

#include <string>

namespace zen {

void TForm1::mi_StayOnTopClick() {
  mi_StayOnTop_Checked = !mi_StayOnTop_Checked;
  if (zmieniono) zmieniono(ZmianaOkna::panel);
}

void TForm1::a_UpgradesExecute() {
  // The browser's failure to open is not reported: the page is only advice.
  if (program_.platform.shell)
    program_.platform.shell->open_url(std::string(kStronaProducenta) + "index.php?tresc=vers&nr=" + kWersjaProgramu);
}

void TForm1::a_NodePasteFromExecute() {
  if (program_.tcopy) program_.tcopy->pokaz(CelWyboru::wezel);
}

std::string Ttoprog::l_Version() const { return std::string("Zentaril ") + kWersjaProgramu; }

std::string Ttoprog::l_MailToAutor() const { return kAdresKontaktowy; }

void Ttoprog::l_MailToAutorClick() {
  if (program_.platform.shell) program_.platform.shell->open_url(std::string("mailto:") + kAdresKontaktowy);
}

void Ttoprog::sb_CancelClick() {
  ModalResult = platform::mrCancel;
  Close();
}

}  // namespace zen
