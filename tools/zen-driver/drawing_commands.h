#pragma once
// The driver's drawing commands.
#include <string>
#include <vector>

namespace zen::driver {

// dxf-info [--texts] FILE: reads a DXF file as the preview does, every question
// answered OK, and prints what it holds (see drawing_commands.cpp).
int dxf_info(const std::vector<std::string>& args);

}  // namespace zen::driver
