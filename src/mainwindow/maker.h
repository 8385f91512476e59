#pragma once
// Where the program's maker is reached: the site whose version page tells of
// newer versions, and the contact address of the About box.
namespace zen {

inline constexpr const char* kStronaProducenta = "https://zentaril.pl/";
inline constexpr const char* kAdresKontaktowy = "kontakt@zentaril.pl";

}  // namespace zen
