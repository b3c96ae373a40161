// Feeds arbitrary bytes to the settings reader: every fault is one line naming the file, and
// whatever it reads stays within what the hall can use.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/command_line.h"
#include "app/settings_file.h"
#include "input/controller_buttons.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const SettingsRead read = readSettings(text, "f.conf");
    for (const std::string& fault : read.faults)
        if (fault.rfind("f.conf:", 0) != 0 || fault.find('\n') != std::string::npos) std::abort();
    const ButtonMap& map = read.settings.buttons;
    for (const auto& buttons : map.joystickButtons)
        for (int b : buttons)
            if (b < 0 || b > 31) std::abort();
    for (const auto& buttons : map.controllerButtons)
        for (const std::string& name : buttons)
            if (std::find(kControllerButtonNames.begin(), kControllerButtonNames.end(), name) ==
                kControllerButtonNames.end())
                std::abort();
    if (read.settings.attractAfter && (*read.settings.attractAfter < 1 || *read.settings.attractAfter > kMaxAttractSeconds))
        std::abort();
    return 0;
}
