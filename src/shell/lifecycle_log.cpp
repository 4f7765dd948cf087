#include "shell/lifecycle_log.h"

namespace tb {

namespace {
std::vector<std::string>& steps()
{
    static std::vector<std::string> s;
    return s;
}
} // namespace

void logStep(std::string_view step)
{
    // Bounded: handlers that log may run for the whole session.
    if (steps().size() < 10000)
        steps().emplace_back(step);
}

const std::vector<std::string>& loggedSteps() { return steps(); }
void clearLoggedSteps() { steps().clear(); }

} // namespace tb
