#pragma once
// A project in which every field that the project file stores holds a value of
// its own (no default, no two alike), and a comparison of those fields.
#include "model/records.h"
#include "program/program.h"

#include <gtest/gtest.h>

#include <string>

namespace zen::test {

// Fills the open project: two profiles with nodes, every placed list, tanks,
// manholes, pipe systems, the description, the designers and a title block.
// Texts hold Polish letters; reals carry the program's decimal separator.
void wypelnij_projekt(Program& p);

// Expects every stored field of the two projects to be equal.
void porownaj_projekty(const Program& a, const Program& b);

}  // namespace zen::test
