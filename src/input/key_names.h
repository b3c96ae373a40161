// The keys by the names users know them by, SDL's key names ("Left Ctrl", "Z", "Space",
// "Return", "F1", "Keypad 4", ";"), and the virtual-key code each name stands for.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct NamedKey {
    std::string name;  // as SDL writes it
    int code;          // the virtual-key code (input/virtual_keys.h)
};

// Every key that has a name here.
const std::vector<NamedKey>& namedKeys();

// The virtual-key code of the key `name` names, any case; nothing for a name of no key here.
std::optional<int> keyCodeNamed(std::string_view name);
