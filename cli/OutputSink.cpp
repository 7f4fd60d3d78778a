#include "OutputSink.h"

#include "CliArgs.h"
#include "CliText.h"

namespace orvana::cli {

void RequireWritten(const std::string& Path, const Settings::TReplaceResult& Result) {
  if (Result.Refused) throw UsageError{"--output: " + quotedArg(Path) + ": " + Result.Error};
  if (!Result.Ok()) throw OutputError{"--output: " + quotedArg(Path) + ": " + Result.Error};
}

OutputSink::OutputSink(std::ostream& Out, const std::optional<std::string>& Path) : m_out(Out) {
  if (!Path) return;
  m_path = *Path;
  m_file = std::make_unique<Settings::TFileReplacement>(m_path);
  RequireWritten(m_path, m_file->Status());
}

OutputSink::~OutputSink() = default;

void OutputSink::write() {
  if (m_file) {
    if (!m_file->Write(m_text)) RequireWritten(m_path, m_file->Status());
  } else {
    m_out.write(m_text.data(), std::streamsize(m_text.size()));
  }
  m_text.clear();
}

void OutputSink::Finish() {
  write();
  if (m_file) RequireWritten(m_path, m_file->Commit());
}

}  // namespace orvana::cli
