#pragma once
// Addresses go on the wire as the program built them. libcurl refuses or
// reinterprets a few bytes of an address (a blank or another control
// character, a byte above 127, "#" which it takes for the start of a
// fragment and drops with all that follows); just those bytes are
// percent-encoded here, every other byte is left as it stands, "%" and
// "+" included.

#include <string>

std::string WireUrl(const std::string& address);
