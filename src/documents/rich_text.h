#pragma once
// A small rich-text buffer standing for the template window's hidden rich
// edit: documents are composed into it paragraph by paragraph, values in bold,
// and saved as RTF that word processors open. Text is UTF-8.
#include <string>
#include <string_view>
#include <vector>

namespace zen {

class RichText {
public:
  // One run of text sharing its attributes. Paragraph ends stand in the text as
  // CR LF (a lone CR or LF ends a paragraph too).
  struct Run {
    std::string text;
    std::string font;
    int size = 10;  // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
  };

  // The attributes new text takes (the selection's or the default ones).
  struct Attributes {
    std::string font = "Arial";
    int size = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;
  };

  // Empties the buffer; the attributes stay.
  void clear() { runs_.clear(); }
  // Appends text at the end in the current attributes.
  void wstaw(std::string_view tekst);
  // Appends `tekst` in font `font` with the current style plus bold; the
  // attributes of what follows stay as they were, so text after it is not bold.
  void Attrib(std::string_view font, std::string_view tekst);

  // The attributes a font change applies to (the template sets its font here).
  Attributes& CurrText() { return attributes_; }
  const Attributes& CurrText() const { return attributes_; }

  const std::vector<Run>& runs() const { return runs_; }
  // The plain text of the buffer.
  std::string tekst() const;
  // The buffer as an RTF document (windows-1250 code page, every character
  // beyond ASCII also as a Unicode escape).
  std::string rtf() const;

private:
  void append(std::string_view tekst, const Attributes& a);

  Attributes attributes_;
  std::vector<Run> runs_;
};

}  // namespace zen
