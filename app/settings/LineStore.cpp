#include "LineStore.h"

#include <fstream>
#include <system_error>

namespace Settings {

TLineStore::TLineStore() : m_lines(BuiltInDefaults()) {}

TLineStore::TLineStore(std::vector<std::string> Lines) : m_lines(std::move(Lines)) {
  // Keep the invariant that no line holds a line break: split what does.
  bool hasBreak = false;
  for (const std::string& l : m_lines)
    if (l.find_first_of("\r\n") != std::string::npos) hasBreak = true;
  if (hasBreak) {
    std::string joined;
    for (const std::string& l : m_lines) joined += l + "\r\n";
    m_lines = SplitLines(joined);
  }
}

const std::vector<std::string>& TLineStore::BuiltInDefaults() {
  // Lines 0 and 1 are list indices: "59" selects 30°N, and "-18" is no index of the
  // longitude list at all. Kept as they are; the start-up rules cope with both.
  static const std::vector<std::string> defaults{"59", "-18", "1", "12", "0", "0",
                                                 "0",  "00",  "00", "0", "0", "0"};
  return defaults;
}

int TLineStore::Count() const { return static_cast<int>(m_lines.size()); }

std::string TLineStore::Line(int N) const {
  if (N < 0 || N >= Count()) return {};
  return m_lines[static_cast<std::size_t>(N)];
}

bool TLineStore::SetLine(int N, std::string Text) {
  if (N < 0 || N >= Count()) return false;
  if (Text.find_first_of("\r\n") != std::string::npos) return false;
  m_lines[static_cast<std::size_t>(N)] = std::move(Text);
  return true;
}

std::vector<std::string> SplitLines(std::string_view Bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  std::size_t i = 0;
  while (i < Bytes.size()) {
    const char c = Bytes[i];
    if (c == '\r' || c == '\n') {
      lines.emplace_back(Bytes.substr(start, i - start));
      // CR LF is one break; a lone CR or a lone LF is one break each.
      i += (c == '\r' && i + 1 < Bytes.size() && Bytes[i + 1] == '\n') ? 2 : 1;
      start = i;
    } else {
      ++i;
    }
  }
  if (start < Bytes.size()) lines.emplace_back(Bytes.substr(start));
  return lines;
}

void TLineStore::LoadFromBytes(std::string_view Bytes) { m_lines = SplitLines(Bytes); }

std::string TLineStore::SaveToBytes() const {
  std::string bytes;
  for (const std::string& l : m_lines) {
    bytes += l;
    bytes += "\r\n";
  }
  return bytes;
}

std::optional<std::string> ReadSettingsFileBytes(const std::filesystem::path& Path) {
  std::error_code ec;
  // A pipe or a device would block or never end; a directory cannot be read.
  if (!std::filesystem::is_regular_file(Path, ec) || ec) return std::nullopt;
  const std::uintmax_t size = std::filesystem::file_size(Path, ec);
  if (ec || size > kMaxSettingsFileBytes) return std::nullopt;

  std::ifstream in(Path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(size) + 1);
  // In pieces, up to one byte beyond the limit, in case the file grew since its size
  // was read (a buffer of the whole limit would clear a megabyte for a file of a few
  // dozen bytes at every start).
  char piece[4096];
  while (bytes.size() <= kMaxSettingsFileBytes) {
    in.read(piece, static_cast<std::streamsize>(sizeof piece));
    bytes.append(piece, static_cast<std::size_t>(in.gcount()));
    if (!in) break;
  }
  if (in.bad() || bytes.size() > kMaxSettingsFileBytes) return std::nullopt;
  return bytes;
}

bool LoadSettingsFile(TLineStore& Memospara, const std::filesystem::path& Path) {
  const std::optional<std::string> bytes = ReadSettingsFileBytes(Path);
  if (!bytes) return false;
  Memospara.LoadFromBytes(*bytes);
  return true;
}

}  // namespace Settings
