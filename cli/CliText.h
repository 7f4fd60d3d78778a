#pragma once
// The words of the tool's messages and readable output: arguments quoted so that a
// message stays one printable line, the moon's phase by name, and the reasons of a
// settings file that cannot be used.
#include <cstddef>
#include <string>
#include <string_view>

namespace Settings {
struct TLineFault;
}

namespace orvana::cli {

/// Text in single quotes for a message line. Control characters (C0, DEL, C1, which
/// would break the line or steer the terminal), the quote, the backslash and bytes
/// that are no UTF-8 are written as escapes (\n, \t, \', \\, \xHH, \u009B); longer
/// text than MaxChars characters is cut, and "... (N bytes)" says so.
std::string quotedArg(std::string_view Text, std::size_t MaxChars = 60);
/// Like quoted, without the quotes: for a whole message from elsewhere (the
/// argument parser's), which may echo an argument.
std::string printable(std::string_view Text, std::size_t MaxChars = 300);

/// Why ./ovpref.ini gave no place or no time offset: "./ovpref.ini: <reason>" for a
/// file that cannot be read, or "line N of ./ovpref.ini, '<text>', is no <what>"
/// for a damaged line (N counted from 1).
std::string settingsFileReason(std::string_view ReadFailure);
std::string damagedLineReason(const Settings::TLineFault& Fault);

}  // namespace orvana::cli
