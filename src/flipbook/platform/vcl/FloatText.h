// Decimal text of doubles for form text: the shortest text that reads back as the same value,
// and the reading of such text, as std::to_chars and std::from_chars do them. Standard libraries
// that lack the floating-point forms of those (libc++ before 14, used for web pages) get the same
// results from the C library.
#pragma once

#include <string>
#include <system_error>

namespace Vcl::FloatText {

// The shortest text that reads back as Value, fixed or with an exponent, whichever is shorter
// (fixed on a tie): "0.1", "100", "1e+20", "-0". Value must be finite.
std::string Shortest(double Value);
// The same from the C library's correctly rounded conversions, whatever the standard library
// offers (what Shortest falls back on).
std::string ShortestFromC(double Value);

// Reads a plain decimal number ("-12.5", "3e-7"; no sign '+', no spaces, no hexadecimal) from
// [First, Last): std::errc() when all of it was read, result_out_of_range when it does not fit a
// double, invalid_argument when it is not such a number.
std::errc Parse(const char* First, const char* Last, double& Value);
std::errc ParseFromC(const char* First, const char* Last, double& Value);

} // namespace Vcl::FloatText
