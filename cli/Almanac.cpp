#include "Almanac.h"

#include "CliFormat.h"
#include "CliParse.h"

#include <TimeFunc.h>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <optional>
#include <sstream>
#include <ostream>
#include <string>

namespace orvana::cli {
namespace {

using Json = nlohmann::ordered_json;

/// A problem with the arguments: one line on the error stream, exit 2.
struct UsageError {
  std::string Message;
};

int currentLocalYear(const DateCore::IClock& clock) {
  int y = 0, m = 0, d = 0;
  DateCore::DecodeDate(clock.Now(), y, m, d);
  return y;
}

// ---- seasons ---------------------------------------------------------------------

struct SeasonsArgs {
  std::string Year;
  bool Json = false;
};

int runSeasons(const SeasonsArgs& a, std::ostream& out, const DateCore::IClock& clock) {
  int year = currentLocalYear(clock);
  if (!a.Year.empty()) {
    auto y = parseInteger(a.Year);
    if (!y) throw UsageError{"--year: not a whole number: '" + a.Year + "'"};
    year = *y;
  }
  // SeasonStart raises E_OutOfAlgorithRange outside -1000..3000; the caller reports it.
  const TDateTime december = TimeFunc::SeasonStart(year, TimeFunc::kDecemberSolstice);
  const TDateTime march = TimeFunc::SeasonStart(year, TimeFunc::kMarchEquinox);
  const TDateTime june = TimeFunc::SeasonStart(year, TimeFunc::kJuneSolstice);
  const TDateTime september = TimeFunc::SeasonStart(year, TimeFunc::kSeptemberEquinox);
  if (a.Json) {
    Json j;
    j["year"] = year;
    j["december_solstice"] = december;
    j["march_equinox"] = march;
    j["june_solstice"] = june;
    j["september_equinox"] = september;
    out << j.dump(2) << '\n';
  } else {
    out << "Equinoxes and solstices of " << year << " (local time)\n"
        << "  March equinox      " << formatDateTime(march) << '\n'
        << "  June solstice      " << formatDateTime(june) << '\n'
        << "  September equinox  " << formatDateTime(september) << '\n'
        << "  December solstice  " << formatDateTime(december) << '\n';
  }
  return kExitOk;
}

}  // namespace

int runAlmanac(int argc, const char* const* argv, std::ostream& Out, std::ostream& Err,
               const DateCore::IClock& Clock) {
  CLI::App app{"Moon and sun figures of Orvana: phase, distance, rise, transit and set.",
               "orvana-almanac"};
  app.set_version_flag("--version", std::string("orvana-almanac ") + ORVANA_VERSION);
  app.require_subcommand(1);

  SeasonsArgs seasons;
  auto* cmdSeasons = app.add_subcommand(
      "seasons", "The year's equinoxes and solstices, in the machine's local time.\n"
                 "Example: orvana-almanac seasons --year 2000 --json");
  cmdSeasons->add_option("--year", seasons.Year, "Year, -1000..3000 (default: this year)");
  cmdSeasons->add_flag("--json", seasons.Json, "Print one JSON object");

  // Name an unknown verb rather than only asking for one.
  auto isVerb = [&app](const std::string& name) {
    for (const CLI::App* sub : app.get_subcommands([](CLI::App*) { return true; }))
      if (sub->get_name() == name) return true;
    return false;
  };
  if (argc > 1 && argv[1][0] != '-' && !isVerb(argv[1])) {
    Err << "orvana-almanac: unknown verb '" << argv[1] << "' (try --help)\n";
    return kExitUsage;
  }

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    Out << app.help();
    return kExitOk;
  } catch (const CLI::CallForVersion&) {
    Out << "orvana-almanac " << ORVANA_VERSION << '\n';
    return kExitOk;
  } catch (const CLI::ParseError& e) {
    Err << "orvana-almanac: " << e.what() << '\n';
    return kExitUsage;
  }

  // Each verb writes to a buffer first, so a failure leaves nothing on the output.
  std::ostringstream buffer;
  try {
    int rc = kExitOk;
    if (cmdSeasons->parsed()) rc = runSeasons(seasons, buffer, Clock);
    Out << buffer.str();
    return rc;
  } catch (const UsageError& e) {
    Err << "orvana-almanac: " << e.Message << '\n';
    return kExitUsage;
  } catch (const E_OutOfAlgorithRange& e) {
    Err << e.what() << '\n';
    return kExitOutOfRange;
  }
}

}  // namespace orvana::cli
