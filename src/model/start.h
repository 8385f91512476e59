#pragma once
// The program's start-up: folders and the first empty project.
#include "model/records.h"

namespace zen {

struct Program;

// Reads the documents and configuration folders and the program title from the
// per-user store and falls back to the desktop's folders; creates and seeds a
// configuration folder that did not exist; warns when it has no "objects" folder.
void przygotuj_foldery(Program& program);

// A blank node (the fields a fresh node gets; others keep what `wezel` held).
wezel czysty_wezel(const Program& program, wezel w = {});

// The action "Nowy": replaces the open project by a new one.
void nowy_projekt(Program& program);

}  // namespace zen
