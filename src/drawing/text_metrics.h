#pragma once
// How wide and how tall a text stands when drawn: the drawing writer places
// descriptions, dimension texts and ordinate symbols by these measures.
//
// A font height is the cell height in pixels (ascent plus descent), as the
// preview's canvas takes it; widths and heights come back as whole pixels.
// The built-in measure reads a table of Arial-compatible advance widths, so
// one project gives one drawing on every machine, with or without a display.
//
//   TableTextMetrics m;
//   m.set_font("arial", 19);
//   int w = m.text_width("Studnia S1");
#include <string>
#include <string_view>

namespace zen {

class TextMetrics {
public:
  virtual ~TextMetrics() = default;
  virtual void set_font(std::string_view face, int height) = 0;
  virtual const std::string& face() const = 0;
  virtual int height() const = 0;
  virtual int text_width(std::string_view utf8) const = 0;
  virtual int text_height(std::string_view utf8) const = 0;
};

// Every face is measured with the widths of Arial.
class TableTextMetrics : public TextMetrics {
public:
  void set_font(std::string_view face, int height) override;
  const std::string& face() const override { return face_; }
  int height() const override { return height_; }
  // The sum of the characters' advances at the font height, rounded to the
  // nearest pixel; invalid UTF-8 counts as characters the face lacks.
  int text_width(std::string_view utf8) const override;
  // The cell height, whatever the text.
  int text_height(std::string_view utf8) const override;

private:
  std::string face_ = "arial";
  int height_ = 0;
};

// The advance of one character in font units of the built-in table.
int advance_of(char32_t code_point);

}  // namespace zen
