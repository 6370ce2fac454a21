#pragma once
// The messages of the error report, by error number.

#include <string>
#include <string_view>

namespace newcomer {

// The message for an error number, or "Unprintable error" when the number has none.
std::string_view error_message(int number);

// Critical errors end the program at once instead of being reported at a statement check.
bool is_critical_error(int number);
std::string_view critical_error_text(int number);
std::string critical_error_caption(int number);

}  // namespace newcomer
