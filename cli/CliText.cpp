#include "CliText.h"

#include <SettingsRules.h>

#include <cstdio>

namespace orvana::cli {
namespace {

// The length of the UTF-8 sequence starting at Text[i] and its code point, or 0
// when the bytes there are no well-formed sequence.
std::size_t utf8Sequence(std::string_view Text, std::size_t i, char32_t& Code) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(Text[k]); };
  const unsigned char b0 = byte(i);
  std::size_t n = 0;
  char32_t min = 0;
  if (b0 < 0x80) {
    Code = b0;
    return 1;
  }
  if ((b0 & 0xE0) == 0xC0) n = 2, Code = b0 & 0x1F, min = 0x80;
  else if ((b0 & 0xF0) == 0xE0) n = 3, Code = b0 & 0x0F, min = 0x800;
  else if ((b0 & 0xF8) == 0xF0) n = 4, Code = b0 & 0x07, min = 0x10000;
  else return 0;
  if (i + n > Text.size()) return 0;
  for (std::size_t k = 1; k < n; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    Code = (Code << 6) | (byte(i + k) & 0x3F);
  }
  // Overlong forms, surrogates and values beyond Unicode are no characters.
  if (Code < min || Code > 0x10FFFF || (Code >= 0xD800 && Code <= 0xDFFF)) return 0;
  return n;
}

std::string escaped(std::string_view Text, std::size_t MaxChars, bool Quotes) {
  std::string s = Quotes ? "'" : "";
  std::size_t chars = 0;
  std::size_t i = 0;
  char buf[16];
  while (i < Text.size() && chars < MaxChars) {
    char32_t c = 0;
    const std::size_t n = utf8Sequence(Text, i, c);
    if (n == 0) {
      std::snprintf(buf, sizeof buf, "\\x%02X", static_cast<unsigned char>(Text[i]));
      s += buf;
      i += 1;
    } else {
      if (c == '\n') s += "\\n";
      else if (c == '\t') s += "\\t";
      else if (c == '\r') s += "\\r";
      else if (c == '\\') s += "\\\\";
      else if (c == '\'' && Quotes) s += "\\'";
      else if (c < 0x20 || c == 0x7F) {
        std::snprintf(buf, sizeof buf, "\\x%02X", static_cast<unsigned>(c));
        s += buf;
      } else if (c >= 0x80 && c <= 0x9F) {  // C1 controls: CSI is 0x9B
        std::snprintf(buf, sizeof buf, "\\u%04X", static_cast<unsigned>(c));
        s += buf;
      } else {
        s.append(Text.substr(i, n));
      }
      i += n;
    }
    ++chars;
  }
  if (Quotes) s += "'";
  if (i < Text.size()) s += "... (" + std::to_string(Text.size()) + " bytes)";
  return s;
}

}  // namespace

std::string quotedArg(std::string_view Text, std::size_t MaxChars) { return escaped(Text, MaxChars, true); }

std::string printable(std::string_view Text, std::size_t MaxChars) { return escaped(Text, MaxChars, false); }

std::string settingsFileReason(std::string_view ReadFailure) {
  return "./ovpref.ini: " + std::string(ReadFailure);
}

std::string damagedLineReason(const Settings::TLineFault& Fault) {
  const char* what = "usable value";
  switch (Fault.Line) {
    case Settings::kLineListLat1: what = "latitude in whole degrees"; break;
    case Settings::kLineListLong1: what = "longitude in whole degrees"; break;
    case Settings::kLineListLat2: what = "hundredths of a latitude degree"; break;
    case Settings::kLineListLong2: what = "hundredths of a longitude degree"; break;
    case Settings::kLineOffsetHours: what = "time offset in whole hours"; break;
    case Settings::kLineListBox3: what = "time zone"; break;
    case Settings::kLineSummerTime: what = "summer time flag"; break;
    case Settings::kLineHalfHour: what = "half hour"; break;
    default: break;
  }
  return "line " + std::to_string(static_cast<long long>(Fault.Line) + 1) + " of ./ovpref.ini, " +
         quotedArg(Fault.Text) + ", is no " + what;
}

}  // namespace orvana::cli
