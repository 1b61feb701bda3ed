#pragma once

#include <string>
#include <string_view>
#include <vector>

// Small text operations the system's texts are built and parsed with.
namespace text {

// Without leading and trailing blanks (spaces and tabs).
std::string trimBlanks(std::string_view s);
// Every piece between separators, empty ones included; a text without one is one piece.
std::vector<std::string> split(std::string_view s, std::string_view separator);
std::vector<std::string> split(std::string_view s, char separator);
// Every occurrence, left to right; an inserted text is not searched again.
std::string replaceAll(std::string s, std::string_view from, std::string_view to);
std::string eraseAll(std::string s, std::string_view what);
// ASCII letters in upper case; other bytes unchanged.
std::string upperAscii(std::string s);

}  // namespace text
