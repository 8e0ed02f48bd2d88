// The day-master override of the four-pillars engine.
#include <gtest/gtest.h>

#include "Bazicp.h"
#include "DrawFixture.h"
#include "GbkText.h"
