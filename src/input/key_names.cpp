#include "input/key_names.h"

#include "input/virtual_keys.h"

namespace {

std::vector<NamedKey> makeTable() {
    std::vector<NamedKey> keys = {
        {"Left", vk::kLeft},
        {"Up", vk::kUp},
        {"Right", vk::kRight},
        {"Down", vk::kDown},
        {"Backspace", vk::kBackspace},
        {"Tab", vk::kTab},
        {"Return", vk::kReturn},
        {"Pause", vk::kPause},
        {"CapsLock", vk::kCapsLock},
        {"Escape", vk::kEscape},
        {"Space", vk::kSpace},
        {"PageUp", vk::kPageUp},
        {"PageDown", vk::kPageDown},
        {"End", vk::kEnd},
        {"Home", vk::kHome},
        {"PrintScreen", vk::kPrintScreen},
        {"Insert", vk::kInsert},
        {"Delete", vk::kDelete},
        {"Left GUI", vk::kLeftGui},
        {"Right GUI", vk::kRightGui},
        {"Application", vk::kApplication},
        {"Keypad *", vk::kKeypadMultiply},
        {"Keypad +", vk::kKeypadPlus},
        {"Keypad -", vk::kKeypadMinus},
        {"Keypad .", vk::kKeypadPeriod},
        {"Keypad /", vk::kKeypadDivide},
        {"Numlock", vk::kNumLock},
        {"ScrollLock", vk::kScrollLock},
        {"Left Shift", vk::kLeftShift},
        {"Right Shift", vk::kRightShift},
        {"Left Ctrl", vk::kLeftCtrl},
        {"Right Ctrl", vk::kRightCtrl},
        {"Left Alt", vk::kLeftAlt},
        {"Right Alt", vk::kRightAlt},
        {";", vk::kSemicolon},
        {"=", vk::kEquals},
        {",", vk::kComma},
        {"-", vk::kMinus},
        {".", vk::kPeriod},
        {"/", vk::kSlash},
        {"`", vk::kBackquote},
        {"[", vk::kLeftBracket},
        {"\\", vk::kBackslash},
        {"]", vk::kRightBracket},
        {"'", vk::kQuote},
    };
    for (char c = 'A'; c <= 'Z'; ++c) keys.push_back({std::string(1, c), c});
    for (char c = '0'; c <= '9'; ++c) keys.push_back({std::string(1, c), c});
    for (int n = 0; n <= 9; ++n) keys.push_back({"Keypad " + std::to_string(n), vk::kKeypad0 + n});
    for (int n = 1; n <= vk::kF24 - vk::kF1 + 1; ++n) keys.push_back({"F" + std::to_string(n), vk::kF1 + n - 1});
    return keys;
}

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

}  // namespace

const std::vector<NamedKey>& namedKeys() {
    static const std::vector<NamedKey> table = makeTable();
    return table;
}

std::optional<int> keyCodeNamed(std::string_view name) {
    for (const NamedKey& k : namedKeys())
        if (sameIgnoringCase(k.name, name)) return k.code;
    return std::nullopt;
}
