// Placeholder until the generator in tools/ writes the computed table.
#include "SolarTermTable.h"

const std::uint32_t SolarTermTable[SolarTermTableWords] = {};
