#pragma once
// printf-style building of the engine's GBK report text.
#include <string>

// Appends the formatted text (at most 255 bytes) to text.
void AppendFormat(std::string& text, const char* format, ...) __attribute__((format(printf, 2, 3)));

bool EndsWith(const std::string& text, const char* tail);

// Closes a number line: when numbers follow its label of labelBytes bytes, the
// final "、" becomes "。".
void CloseNumberLine(std::string& line, std::size_t labelBytes);
