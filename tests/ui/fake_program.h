#pragma once
// A program on fake services with its windows created, in a temporary home of
// its own, for view tests that build their views by hand.
#include "platform/fakes.h"
#include "program/program.h"

#include <QTemporaryDir>

struct FakeProgram {
  QTemporaryDir home;
  zen::platform::FakeServices fakes{home.path().toStdString(), ZEN_SOURCE_DATA_DIR "/"};
  zen::Program program{fakes.services()};
  zen::ProgramScope scope{program};
  FakeProgram() { program.create_windows(); }
};
