#pragma once
// printf-style building of the GBK report text of the four-pillars and
// six-lines engines.
#include <string>

namespace report {

// The separator of a list of numbers and the full stop that ends it (GBK);
// sizeof - 1 is their length in bytes.
extern const char Comma[3];
extern const char FullStop[3];

// Appends the formatted text to text: %d, %s, %Ns with a width in bytes, %%.
void AppendFormat(std::string& text, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Appends n in decimal, then after.
void AppendNumber(std::string& text, int n, const char* after);

// Whether text ends with tail.
bool EndsWith(const std::string& text, const char* tail);

}  // namespace report
