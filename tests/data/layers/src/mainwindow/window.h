#pragma once
// A window above the record.
#include "model/record.h"
