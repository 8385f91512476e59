#pragma once
// A record of the ground floor.
#include "model/other.h"
#include "mainwindow/window.h"
