#pragma once
// Headless form class of the About box Ttoprog "O programie": the program's
// name and version, the contact label that writes to the maker, and the
// button that closes the box.
#include "platform/form.h"

#include <string>

namespace zen {

struct MainContext;

class Ttoprog : public platform::Form {
public:
  explicit Ttoprog(MainContext& program) : Form("Ttoprog", "O programie"), program_(program) {
    // The window's texts, for the language.
    add_components({{"Label1", platform::ComponentKind::Label, "Projektowanie profili podłużnych sieci"},
                    {"sb_Cancel", platform::ComponentKind::Caption, "&Anuluj"}});
  }

  // The version line and the contact label with its hint.
  std::string l_Version() const;
  std::string l_MailToAutor() const;
  static constexpr const char* l_MailToAutor_Hint = "Kontakt z autorem";

  // The contact label: a "mailto:" link to the maker's address in the mail program.
  void l_MailToAutorClick();
  // "&Anuluj".
  void sb_CancelClick();

private:
  MainContext& program_;
};

}  // namespace zen
