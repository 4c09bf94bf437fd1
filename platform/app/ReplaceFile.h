#pragma once
// Writing a file so that it is either written whole or not there at all: the content goes to a
// temporary name in the same folder, which is renamed over the file once it is complete and
// removed when anything fails. A reader never sees a half-written file, and a failure leaves no
// empty or partial one behind.
#include <functional>
#include <string>

namespace rw {

// write fills the file it is given and returns false with the reason in error. Returns false with
// a reason naming path when path cannot be written or write fails.
bool replaceFile(const std::string& path, const std::function<bool(const std::string& file, std::string& error)>& write,
                 std::string& error);

} // namespace rw
