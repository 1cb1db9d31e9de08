// Readable names for value-parameterised cases: a case's PrintTo writes through ParamName, so
// ::testing::PrintToStringParamName() gives names such as "Memory512MB_Quality0" (letters,
// digits and underscores only, which is all a test name may hold).
#pragma once

#include <cctype>
#include <ostream>
#include <sstream>
#include <string>

namespace testing_support {

template <typename... Parts>
void ParamName(std::ostream* os, const Parts&... parts) {
    std::ostringstream text;
    (text << ... << parts);
    std::string name = text.str();
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = c == '-' ? 'm' : '_';
    *os << name;
}

}  // namespace testing_support
