#include "Almanac.h"

#include <DateCore.h>

#include <iostream>

int main(int argc, char** argv) {
  return orvana::cli::runAlmanac(argc, argv, std::cout, std::cerr, DateCore::systemClock());
}
