/*
 * Splits, rewrites, measures and re-encodes text as plain bytes, keeping no state between calls.
 * The splitting functions all rest on splitViews, which finds the pieces; split copies them, and
 * lines and splitTerminated then drop what their rules exclude. utf8CharLength decides where a
 * character ends, and forMessage and forTerminal walk their input with it by way of appendShown.
 * convertEncoding stands apart and leaves the conversion to iconv.
 */
#include "platform/Text.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>

namespace text {

std::string trimBlanks(std::string_view s) {
  const auto first = s.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(" \t");
  return std::string(s.substr(first, last - first + 1));
}

std::vector<std::string_view> splitViews(std::string_view s, std::string_view separator) {
  std::vector<std::string_view> parts;
  // An empty separator would be found at start again and again without moving on, so the loop
  // below would never end; the whole text is one piece instead.
  if (separator.empty()) {
    parts.push_back(s);
    return parts;
  }
  std::size_t start = 0;
  for (std::size_t at; (at = s.find(separator, start)) != std::string_view::npos;
       start = at + separator.size())
    parts.push_back(s.substr(start, at - start));
  // The tail is added even when it is empty, so the result has at least one piece: splitTerminated
  // and lines rely on that when they call pop_back and back without a check.
  parts.push_back(s.substr(start));
  return parts;
}

std::vector<std::string> split(std::string_view s, std::string_view separator) {
  const std::vector<std::string_view> views = splitViews(s, separator);
  return std::vector<std::string>(views.begin(), views.end());
}

std::vector<std::string> split(std::string_view s, char separator) {
  return split(s, std::string_view(&separator, 1));
}

std::vector<std::string> splitTerminated(std::string_view s, char separator) {
  std::vector<std::string> parts = split(s, separator);
  parts.pop_back();
  return parts;
}

std::vector<std::string> lines(std::string_view s) {
  if (s.empty()) return {};
  std::vector<std::string> parts = split(s, '\n');
  if (parts.back().empty()) parts.pop_back();
  for (std::string& line : parts)
    if (line.ends_with('\r')) line.pop_back();
  return parts;
}

std::string replaceAll(std::string s, std::string_view from, std::string_view to) {
  if (from.empty()) return s;
  // The search resumes behind the inserted text, so a `to` that contains `from` cannot loop. A
  // match that forms across the seam stays: replacing ".war.war" by ".war" in "a.war.war.war"
  // gives "a.war.war".
  for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
    s.replace(at, from.size(), to);
  return s;
}

std::string eraseAll(std::string s, std::string_view what) { return replaceAll(std::move(s), what, ""); }

std::string upperAscii(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

std::string lowerAscii(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

std::size_t editDistance(std::string_view a, std::string_view b) {
  // One row of the distance table is enough: after round i, row[j] is the distance from the first
  // i bytes of a to the first j bytes of b. Before the first round a's part is empty, so j
  // insertions are needed.
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      // row[j] still holds the previous round's value here, and diagonal the previous round's
      // row[j - 1]; both are needed before they are overwritten.
      const std::size_t above = row[j];
      row[j] = std::min({above + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

std::size_t utf8CharLength(std::string_view s) {
  if (s.empty()) return 0;
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // the allowed range of the second byte
  // 0xC0 and 0xC1 could begin only overlong forms, and bytes above 0xF4 only code points past
  // U+10FFFF, so they fall through to the 0 below.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  // The size is tested first, so a character cut off at the end is refused before byte(1) is read.
  if (s.size() < length || byte(1) < low || byte(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i)
    if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
  return length;
}

namespace {

// Whether the character at the start of input, of that length, is shown as it is: printable
// ASCII and UTF-8 characters but the C1 controls (U+0080 to U+009F, which some terminals obey).
bool printable(std::string_view input, std::size_t length) {
  const unsigned char c = static_cast<unsigned char>(input[0]);
  if (length == 1) return c >= 0x20 && c != 0x7F;
  if (length == 2 && c == 0xC2) return static_cast<unsigned char>(input[1]) >= 0xA0;
  return length > 1;
}

// Appends the character at input[at] as it is or as an escape; returns the bytes used.
std::size_t appendShown(std::string& shown, std::string_view input, std::size_t at) {
  static const char kHex[] = "0123456789abcdef";
  const std::string_view rest = input.substr(at);
  const std::size_t length = utf8CharLength(rest);
  if (length > 0 && printable(rest, length)) {
    shown.append(rest.substr(0, length));
    return length;
  }
  const unsigned char c = static_cast<unsigned char>(rest[0]);
  switch (c) {
    case '\n':
      shown += "\\n";
      break;
    case '\r':
      shown += "\\r";
      break;
    case '\t':
      shown += "\\t";
      break;
    default:
      if (length == 2) {  // a C1 control
        const unsigned code = (c & 0x1Fu) << 6 | (static_cast<unsigned char>(rest[1]) & 0x3Fu);
        shown += "\\u00";
        shown += kHex[code >> 4];
        shown += kHex[code & 0xF];
        return 2;
      }
      shown += "\\x";
      shown += kHex[c >> 4];
      shown += kHex[c & 0xF];
  }
  return 1;
}

}  // namespace

// The limit counts shown bytes and is tested before each character, so the last one may run past
// it: with a limit of 5, four letters and then the byte 0x1B give 8 bytes before the note.
std::string forMessage(std::string_view input, std::size_t limit) {
  std::string shown;
  std::size_t at = 0;
  while (at < input.size() && shown.size() < limit) at += appendShown(shown, input, at);
  if (at < input.size()) shown += "... (" + std::to_string(input.size()) + " bytes in all)";
  return shown;
}

std::string forTerminal(std::string_view input) {
  std::string shown;
  shown.reserve(input.size());
  for (std::size_t at = 0; at < input.size();) {
    const char c = input[at];
    // Line breaks stay line breaks; a carriage return only as part of one.
    if (c == '\n' || c == '\t' || (c == '\r' && at + 1 < input.size() && input[at + 1] == '\n')) {
      shown += c;
      ++at;
      continue;
    }
    at += appendShown(shown, input, at);
  }
  return shown;
}

Conversion convertEncoding(std::string_view input, const std::string& from, const std::string& to) {
  Conversion result;
  iconv_t cd = iconv_open(to.c_str(), from.c_str());
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    result.fault = Conversion::Fault::kUnknownEncoding;
    return result;
  }
  // The extra 16 bytes matter for empty input: a size of 0 would stay 0 when doubled and never
  // give iconv room.
  std::string out(input.size() * 2 + 16, '\0');
  char* in = const_cast<char*>(input.data());
  std::size_t inLeft = input.size();
  std::size_t done = 0;
  // The input, then a call without input that ends a stateful encoding's text.
  bool flushing = false;
  for (;;) {
    // Taken anew in each round because the resize below may move the buffer.
    char* dst = out.data() + done;
    std::size_t outLeft = out.size() - done;
    const std::size_t rc =
        flushing ? iconv(cd, nullptr, nullptr, &dst, &outLeft) : iconv(cd, &in, &inLeft, &dst, &outLeft);
    done = out.size() - outLeft;
    if (rc != static_cast<std::size_t>(-1)) {
      if (flushing) break;
      flushing = true;  // all the input is converted
      continue;
    }
    if (errno == E2BIG) {
      // iconv has moved in and inLeft past what it converted, so the next round goes on from there
      // with twice the room.
      out.resize(out.size() * 2);
      continue;
    }
    // EILSEQ: no form; EINVAL: a character cut off at the end.
    iconv_close(cd);
    result.fault = Conversion::Fault::kNoForm;
    // iconv stops at the start of the sequence it cannot convert, so the number of bytes consumed
    // is that sequence's offset.
    result.at = input.size() - inLeft;
    return result;
  }
  iconv_close(cd);
  out.resize(done);
  result.text = std::move(out);
  return result;
}

}  // namespace text
