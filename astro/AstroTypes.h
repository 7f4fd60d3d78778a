#pragma once
// Types shared by the whole astronomy library.
//
// Angles are in degrees unless a name says radians. Longitudes are WEST-positive
// (east negative), latitudes north-positive, everywhere in this library.
// A date-time value (TDateTime) counts days from 1899-12-30 0h, linearly in both
// directions: its day serial is floor(value), its time of day value - floor(value),
// so -99.75 is 06:00 on day -100. Dates are proleptic Gregorian.

#include <stdexcept>

/// Extended precision (80-bit x87 on x86-64): every astronomical intermediate.
using Real = long double;
/// Date-time value handed between modules: days since 1899-12-30 0h.
using TDateTime = double;

/// Raised by SeasonStart for a year outside -1000..3000.
class E_OutOfAlgorithRange : public std::runtime_error {
public:
  E_OutOfAlgorithRange() : std::runtime_error("Out of range of the algorithm") {}
};

/// Raised when a calendar date cannot be encoded or decoded (years outside 1..9999,
/// a day beyond its month).
class EConvertError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};
