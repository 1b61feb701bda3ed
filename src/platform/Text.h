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
// The same pieces as views into s, for a caller that keeps s and copies nothing.
std::vector<std::string_view> splitViews(std::string_view s, std::string_view separator);
// The pieces of a list whose every entry ends with the separator ("a;b;" gives a and b): the
// text after the last separator is no piece, so a text without one gives none.
std::vector<std::string> splitTerminated(std::string_view s, char separator);
// The lines of a text, each without its LF or CR LF; a line break at the end starts no
// further line, so "" has none and "a\n" has one.
std::vector<std::string> lines(std::string_view s);
// Every occurrence, left to right; an inserted text is not searched again.
std::string replaceAll(std::string s, std::string_view from, std::string_view to);
std::string eraseAll(std::string s, std::string_view what);
// ASCII letters in upper or lower case; other bytes unchanged.
std::string upperAscii(std::string s);
std::string lowerAscii(std::string s);

// How many single-byte insertions, deletions and substitutions turn a into b (Levenshtein).
// Quadratic in the lengths: for names a person types, not for whole documents.
std::size_t editDistance(std::string_view a, std::string_view b);

// The length of the valid UTF-8 character at the start of s, or 0 when it starts with a
// byte that begins none (a stray continuation byte, an overlong form, a surrogate).
std::size_t utf8CharLength(std::string_view s);

// A text from one encoding into another, as iconv names them ("UTF-8", "windows-1252",
// "GB2312"). A fault leaves text empty; kNoForm says at which byte of the input the
// conversion stopped (a byte that is no text of `from`, or a character `to` has no form for).
struct Conversion {
  enum class Fault { kNone, kUnknownEncoding, kNoForm };
  Fault fault = Fault::kNone;
  std::string text;
  std::size_t at = 0;
};
Conversion convertEncoding(std::string_view input, const std::string& from, const std::string& to);

// Input echoed in a message: control characters (C1 ones as "\u009b") and bytes that are no
// UTF-8 written as escapes ("\n", "\t", "\x1b"), cut to about `limit` bytes at a character
// boundary with "... (N bytes in all)" after it, so a terminal shows it as it is and a line
// stays short.
std::string forMessage(std::string_view input, std::size_t limit = 200);
// A text of many lines for a terminal (a log entry with a tool's output): escaped as above
// but whole, its line breaks (LF, CR LF) and tabs kept.
std::string forTerminal(std::string_view input);

}  // namespace text
