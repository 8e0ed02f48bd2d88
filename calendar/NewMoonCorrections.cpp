// Placeholder until the generator in tools/ writes the computed list.
#include "NewMoonCorrections.h"

const NewMoonCorrection NewMoonCorrections[] = {
    {1924, 3, 6, -1},
    {2018, 11, 7, +1},
};
const int NewMoonCorrectionCount = sizeof NewMoonCorrections / sizeof NewMoonCorrections[0];
