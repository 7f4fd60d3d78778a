#pragma once
// Where a verb's text goes while it is made, none of it kept whole: the output stream,
// or with --output the named file, through a temporary file renamed over it once every
// byte is on the disk (SafeFile.h). The verb appends to Text() and calls Pass() now
// and then; Finish() at the end. A failure before Finish leaves an old file whole.
#include <SafeFile.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>

namespace orvana::cli {

class OutputSink {
public:
  /// Path: the --output file; none for Out. Throws UsageError (exit 2) when the file
  /// replacement rule refuses the path, OutputError when the temporary file cannot be
  /// made; both before anything is written.
  OutputSink(std::ostream& Out, const std::optional<std::string>& Path);
  ~OutputSink();
  OutputSink(const OutputSink&) = delete;
  OutputSink& operator=(const OutputSink&) = delete;

  /// The text gathered since it was last passed on.
  std::string& Text() { return m_text; }
  /// Passes the text on once it holds a chunk (64 kB).
  void Pass() {
    if (m_text.size() >= kChunk) write();
  }
  /// Passes the rest on; with a file, replaces it (OutputError when it cannot be).
  void Finish();

private:
  static constexpr std::size_t kChunk = std::size_t{64} * 1024;
  void write();
  std::ostream& m_out;
  std::string m_path;
  std::unique_ptr<Settings::TFileReplacement> m_file;
  std::string m_text;
};

/// The --output result as the verbs report it: a refused path throws UsageError, any
/// other failure OutputError.
void RequireWritten(const std::string& Path, const Settings::TReplaceResult& Result);

}  // namespace orvana::cli
