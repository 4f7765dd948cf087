#pragma once
// The steps of start-up, Open and closing, recorded in the order they ran, so
// the order can be checked and read back when something goes wrong.
#include <string>
#include <string_view>
#include <vector>

namespace tb {

void logStep(std::string_view step);
const std::vector<std::string>& loggedSteps();
void clearLoggedSteps();

} // namespace tb
