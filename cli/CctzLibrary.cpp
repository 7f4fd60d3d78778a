// libcctz, loaded when a zone of the tz database is first needed, and only then: the
// calls with a fixed offset map neither it nor the shared C++ runtime it brings
// (orvana-almanac has its own, linked statically; CMakeLists.txt says why).
//
// This file defines the four functions of cctz's library that ZoneService.cpp calls;
// each forwards to the function of that name in the shared library, resolved on the
// first call. The definitions are hidden: the loaded library's own calls of those
// functions bind to itself, never to these.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

#include <dlfcn.h>

#pragma GCC visibility push(hidden)
#include <cctz/civil_time.h>
#include <cctz/time_zone.h>
#pragma GCC visibility pop

#ifndef ORVANA_CCTZ_SONAME
#error "ORVANA_CCTZ_SONAME must name the shared library of cctz (its soname)"
#endif

namespace {

using Seconds = std::chrono::time_point<std::chrono::system_clock, cctz::seconds>;
using AbsoluteLookup = cctz::time_zone::absolute_lookup (cctz::time_zone::*)(const Seconds&) const;
using CivilLookup =
    cctz::time_zone::civil_lookup (cctz::time_zone::*)(const cctz::civil_second&) const;
using NextTransition = bool (cctz::time_zone::*)(const Seconds&,
                                                 cctz::time_zone::civil_transition*) const;
using LoadTimeZone = bool (*)(const std::string&, cctz::time_zone*);

struct Api {
  LoadTimeZone load = nullptr;
  AbsoluteLookup absoluteLookup = nullptr;
  CivilLookup civilLookup = nullptr;
  NextTransition nextTransition = nullptr;
};

[[noreturn]] void unavailable(const char* what) {
  const char* why = dlerror();
  std::fprintf(stderr, "orvana-almanac: time zones need %s (Debian package libcctz2), %s%s%s\n",
               ORVANA_CCTZ_SONAME, what, why ? ": " : "", why ? why : "");
  std::exit(3);
}

void* symbol(void* handle, const char* name) {
  void* p = dlsym(handle, name);
  if (!p) unavailable("which lacks a function");
  return p;
}

// A pointer to a non-virtual member function is, in the Itanium C++ ABI, the
// function's address and a this-adjustment of 0.
template <typename Member>
Member member(void* address) {
  struct {
    void* ptr;
    std::ptrdiff_t adj;
  } raw{address, 0};
  static_assert(sizeof(Member) == sizeof raw);
  Member m;
  std::memcpy(&m, &raw, sizeof m);
  return m;
}

const Api& api() {
  static std::once_flag once;
  static Api a;
  std::call_once(once, [] {
    void* h = dlopen(ORVANA_CCTZ_SONAME, RTLD_LAZY | RTLD_LOCAL);
    if (!h) unavailable("which cannot be loaded");
    // dlsym gives an object pointer; the function's is taken from it.
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast)
    a.load = reinterpret_cast<LoadTimeZone>(
        symbol(h,
               "_ZN4cctz14load_time_zoneERKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEEPNS_"
               "9time_zoneE"));
    a.absoluteLookup = member<AbsoluteLookup>(
        symbol(h,
               "_ZNK4cctz9time_zone6lookupERKNSt6chrono10time_pointINS1_3_V212system_clockENS1_"
               "8durationIlSt5ratioILl1ELl1EEEEEE"));
    a.civilLookup = member<CivilLookup>(
        symbol(h, "_ZNK4cctz9time_zone6lookupERKNS_6detail10civil_timeINS1_10second_tagEEE"));
    a.nextTransition = member<NextTransition>(
        symbol(h,
               "_ZNK4cctz9time_zone15next_transitionERKNSt6chrono10time_pointINS1_3_V212system_"
               "clockENS1_8durationIlSt5ratioILl1ELl1EEEEEEPNS0_16civil_transitionE"));
  });
  return a;
}

}  // namespace

namespace cctz {

bool load_time_zone(const std::string& name, time_zone* tz) { return api().load(name, tz); }

time_zone::absolute_lookup time_zone::lookup(const Seconds& tp) const {
  return (this->*api().absoluteLookup)(tp);
}

time_zone::civil_lookup time_zone::lookup(const civil_second& cs) const {
  return (this->*api().civilLookup)(cs);
}

bool time_zone::next_transition(const Seconds& tp, civil_transition* trans) const {
  return (this->*api().nextTransition)(tp, trans);
}

}  // namespace cctz
