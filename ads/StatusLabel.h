#pragma once
// The rewarded videos report on status labels: scene objects found by name at the moment of each
// report, whose text receives the outcome. A label the scene does not have is skipped.
#include <string>

namespace ads {

void writeStatus(const std::string& labelName, const std::string& text);

} // namespace ads
