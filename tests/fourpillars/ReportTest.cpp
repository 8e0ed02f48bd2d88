// The chart report and the per-game sections of the four-pillars engine.
#include <gtest/gtest.h>

#include "Bazicp.h"
#include "DrawFixture.h"
#include "GbkText.h"
