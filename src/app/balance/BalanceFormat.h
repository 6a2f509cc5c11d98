// How the balance report writes its figures.
#pragma once

#include <string>

std::string Percent(double rate);     // 0.954 -> "95%"
std::string OneDecimal(double value); // 2.25 -> "2.3"
std::string Minutes(double seconds);  // 125 -> "2m05s"
