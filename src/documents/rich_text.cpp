#include "documents/rich_text.h"

#include "model/encoding.h"

#include <algorithm>

namespace zen {

void RichText::append(std::string_view tekst, const Attributes& a) {
  if (tekst.empty()) return;
  if (!runs_.empty()) {
    Run& r = runs_.back();
    if (r.font == a.font && r.size == a.size && r.bold == a.bold && r.italic == a.italic &&
        r.underline == a.underline) {
      r.text.append(tekst);
      return;
    }
  }
  runs_.push_back({std::string(tekst), a.font, a.size, a.bold, a.italic, a.underline});
}

void RichText::wstaw(std::string_view tekst) { append(tekst, attributes_); }

void RichText::Attrib(std::string_view font, std::string_view tekst) {
  Attributes a = attributes_;
  a.font = std::string(font);
  a.bold = true;
  append(tekst, a);
}

std::string RichText::tekst() const {
  std::string s;
  for (const Run& r : runs_) s += r.text;
  return s;
}

namespace {

void hex_byte(std::string& out, int b) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += "\\'";
  out += kHex[(b >> 4) & 0xF];
  out += kHex[b & 0xF];
}

// One code point as RTF: a Unicode escape with its windows-1250 byte (or "?")
// for readers that know no Unicode.
void znak_rtf(std::string& out, char32_t c) {
  const int ansi = cp1250_byte(c);
  auto unicode = [&](char32_t u) {
    out += "\\u" + std::to_string(static_cast<int>(static_cast<std::int16_t>(static_cast<std::uint16_t>(u))));
  };
  if (c > 0xFFFF) {
    const char32_t v = c - 0x10000;
    unicode(0xD800 + (v >> 10));
    out += '?';
    unicode(0xDC00 + (v & 0x3FF));
    out += '?';
    return;
  }
  unicode(c);
  if (ansi >= 0x80) hex_byte(out, ansi);
  else if (ansi >= 0x20) out += static_cast<char>(ansi);
  else out += '?';
}

}  // namespace

std::string RichText::rtf() const {
  std::vector<std::string> fonts;
  auto font_index = [&](const std::string& f) {
    const auto it = std::find(fonts.begin(), fonts.end(), f);
    if (it != fonts.end()) return static_cast<std::size_t>(it - fonts.begin());
    fonts.push_back(f);
    return fonts.size() - 1;
  };
  font_index(attributes_.font);
  std::string body;
  for (const Run& r : runs_) {
    body += "\\plain\\f" + std::to_string(font_index(r.font)) + "\\fs" + std::to_string(2 * r.size);
    if (r.bold) body += "\\b";
    if (r.italic) body += "\\i";
    if (r.underline) body += "\\ul";
    body += ' ';
    for (std::size_t i = 0; i < r.text.size();) {
      const Utf8Step z = decode_utf8(r.text, i);
      const char32_t c = z.code_point;
      i += z.length;
      if (c == U'\r') {
        if (i < r.text.size() && r.text[i] == '\n') ++i;
        body += "\\par\n";
      } else if (c == U'\n') {
        body += "\\par\n";
      } else if (c == U'\t') {
        body += "\\tab ";
      } else if (c == U'\\' || c == U'{' || c == U'}') {
        body += '\\';
        body += static_cast<char>(c);
      } else if (c < 0x20) {
        // Other control characters have no place in a document.
      } else if (c < 0x80) {
        body += static_cast<char>(c);
      } else {
        znak_rtf(body, c);
      }
    }
  }
  std::string out = "{\\rtf1\\ansi\\ansicpg1250\\deff0\\uc1{\\fonttbl";
  for (std::size_t i = 0; i < fonts.size(); ++i) {
    out += "{\\f" + std::to_string(i) + "\\fnil\\fcharset238 ";
    // A font name takes the escapes of the text, so that no letter of it is lost.
    for (const char32_t c : to_u32(fonts[i])) {
      if (c >= 0x80) znak_rtf(out, c);
      else if (c >= 0x20 && c != 0x7F && c != ';' && c != '{' && c != '}' && c != '\\') out += static_cast<char>(c);
    }
    out += ";}";
  }
  out += "}\n\\pard\\plain\\f0\\fs" + std::to_string(2 * attributes_.size) + " " + body + "}\n";
  return out;
}

}  // namespace zen
