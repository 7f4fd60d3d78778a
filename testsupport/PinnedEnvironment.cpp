// Linked into every test executable (orvana_add_test): before main() runs, this pins
// what the tests' expectations depend on, so a test binary run alone from any shell
// gives the result it gives under CTest.
//   TZ=UTC         local time equals UTC (the C library reads TZ in tzset)
//   LC_ALL=C       '.' as the decimal point; QCoreApplication calls setlocale(LC_ALL, "")
//   offscreen      the Qt platform plugin, unless the developer chose one to watch a test
//   runtime dir    a private XDG_RUNTIME_DIR, unless one is set
// A test that needs another zone or locale sets it itself, for one scope.
#include <clocale>
#include <cstdlib>
#include <ctime>

namespace {

struct PinnedEnvironment {
  PinnedEnvironment() {
    setenv("TZ", "UTC", 1);
    tzset();
    setenv("LC_ALL", "C", 1);
    setenv("LANG", "C", 1);
    unsetenv("LANGUAGE");
    std::setlocale(LC_ALL, "C");
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
#ifdef ORVANA_TEST_RUNTIME_DIR
    setenv("XDG_RUNTIME_DIR", ORVANA_TEST_RUNTIME_DIR, 0);
#endif
  }
};

const PinnedEnvironment kPinnedEnvironment;

}  // namespace
