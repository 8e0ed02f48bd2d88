/*
 * Static functions of one struct that take a const window and return references, copied flags or
 * raw pointers. Ownership stays with the window, so a caller must not delete a pointer or keep a
 * reference beyond the window's life.
 */
#pragma once

// Read access to the main window's private fields for its tests.

#include "app/Untmain.h"

struct TFrmMainProbe {
    static const std::vector<float>& CityLon(const TFrmMain& w) { return w.CityLon; }
    static const std::vector<float>& CityLat(const TFrmMain& w) { return w.CityLat; }
    static bool GuaCast(const TFrmMain& w) { return w.GuaCast; }
    static bool ChartValid(const TFrmMain& w) { return w.ChartValid; }
    static const platform::IniFile* SettingsIni(const TFrmMain& w) { return w.SettingsIni.get(); }
    static const CBaZicp* BaZiEngine(const TFrmMain& w) { return w.BaZiEngine.get(); }
    static const BaZiInput& ChartInput(const TFrmMain& w) { return w.ChartInput; }
    static const LiuYaoInput& GuaInput(const TFrmMain& w) { return w.GuaInput; }
};
