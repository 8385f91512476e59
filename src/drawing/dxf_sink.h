#pragma once
// The byte sink that drawing entities write their DXF groups into, and the
// group writers. A group is two lines, each ended by CR LF: the code as a
// decimal integer, then the value. Texts are UTF-8 inside the program and go
// out in the windows-1250 code page of the drawing file.
#include <cstdint>
#include <string>
#include <string_view>

namespace zen {

struct Point3D;

class ByteSink {
public:
  virtual ~ByteSink() = default;
  virtual void write(std::string_view bytes) = 0;
};

// Collects everything written, in order.
class StringSink : public ByteSink {
public:
  void write(std::string_view bytes) override { bytes_ += bytes; }
  const std::string& bytes() const { return bytes_; }
  void clear() { bytes_.clear(); }

private:
  std::string bytes_;
};

void write_text_group(ByteSink& sink, int code, std::string_view utf8);
void write_int_group(ByteSink& sink, int code, std::int64_t value);
// Reals in the shortest general form with up to 15 significant digits and ".".
void write_real_group(ByteSink& sink, int code, double value);
// Three groups: code with x, code + 10 with y, code + 20 with z.
void write_point_groups(ByteSink& sink, int code, const Point3D& p);

// The fixed-width scientific form of 23 characters: a space or minus sign, one
// digit, ".", 14 digits, "E", the exponent's sign and four exponent digits
// (" 1.50000000000000E+0000"). Not-a-number and the infinities give "NAN",
// "INF" and "-INF".
std::string fixed_scientific_text(double value);

}  // namespace zen
