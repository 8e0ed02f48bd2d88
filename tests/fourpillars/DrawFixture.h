#pragma once
// Draw records and text helpers shared by the four-pillars tests (no literals).
#include <initializer_list>
#include <string>
#include <vector>

#include "fourpillars/Bazicp.h"

// The engine's lottery kinds by short names.
constexpr LotteryKind Sports = LotterySports;
constexpr LotteryKind Welfare = LotteryWelfare;
constexpr LotteryKind Numeric = LotteryNumeric;

// A clock-time draw at 120 degrees east; the numeric game as 35 of 7.
inline BaZiInput Draw(int year, int month, int day, int hour, int minute, LotteryKind kind = Sports)
{
    BaZiInput input {};
    input.DrawTime =
        CalendarTime {static_cast<std::int16_t>(year), static_cast<std::int16_t>(month), static_cast<std::int16_t>(day),
                      static_cast<std::int16_t>(hour), static_cast<std::int16_t>(minute)};
    input.Total = 35;
    input.Pick = 7;
    input.Longitude = 120.0f;
    input.Latitude = 30.0f;
    input.LotteryType = kind;
    return input;
}

// Lines joined by CR LF, without a line break after the last one.
inline std::string CrLfLines(std::initializer_list<std::string> lines)
{
    std::string text;
    for (const std::string& line : lines) {
        if (!text.empty() || &line != lines.begin()) text += "\r\n";
        text += line;
    }
    return text;
}

// The lines of a report as they appear (split at CR LF).
inline std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find("\r\n", start)) != std::string::npos; start = at + 2)
        lines.push_back(text.substr(start, at - start));
    lines.push_back(text.substr(start));
    return lines;
}
