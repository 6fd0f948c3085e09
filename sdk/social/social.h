#pragma once
// The social SDK the game starts: initialise (without completion callbacks) and report an app
// activation. This build carries a stand-in that records and logs its calls; it is initialised as
// soon as Init returns.

#include <string>
#include <vector>

namespace sdk {

class Social {
public:
    [[nodiscard]] static bool IsInitialized();
    static void Init();
    // Ignored, with a warning, before Init.
    static void ActivateApp();

    // The stand-in: calls so far, as "Init()" and "ActivateApp()".
    [[nodiscard]] static const std::vector<std::string>& Calls();
    static void Reset();
};

}  // namespace sdk
