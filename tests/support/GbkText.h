#pragma once
// GBK text in tests: compares byte for byte, prints as readable UTF-8.
#include <ostream>
#include <string>
#include <string_view>

std::string GbkToUtf8(std::string_view gbk);

struct GbkText {
    std::string bytes;
    friend bool operator==(const GbkText&, const GbkText&) = default;
};

inline GbkText Gbk(std::string_view bytes) { return GbkText {std::string(bytes)}; }

// GoogleTest picks this up by argument-dependent lookup.
void PrintTo(const GbkText& text, std::ostream* os);
