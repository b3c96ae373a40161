/*
 * Turns the text of a settings file into a Settings value and a list of faults, one per line that
 * could not be used. Text passes from loadSettings, which reads a bounded number of bytes, to
 * readSettings, which cuts it into lines, then through readLine to Reading::apply, which finds the
 * value's form by the setting's kind. A problem travels back as a string, where "" means success,
 * and gets its file name and line number only in readSettings. A Reading gathers state across the
 * lines, and its finished() must run after the last one, because only there are the key lines
 * merged with the preset.
 */
#include "app/settings_file.h"

#include <algorithm>
#include <array>
#include <system_error>

#include "app/command_line.h"
#include "app/whole_number.h"
#include "app/xdg_folder.h"
#include "hall/byte_source.h"
#include "input/controller_buttons.h"
#include "input/key_names.h"
#include "input/virtual_keys.h"

namespace {

// Selects the branch in Reading::apply. A kind without a case there falls to the last return, so
// its lines would be accepted and change nothing.
enum class Kind {
    Preset,
    ButtonKeys,
    DirectionKeys,
    JoystickButtons,
    ControllerButtons,
    AttractAfter,
    Quit,
    Readouts,
    EmulatorOptions,
    Rotate,
};

// Names must be in lower case, since readLine lowers the file's name before comparing. The index
// goes unchecked into arrays of four, so it must stay within 0 to 3; kinds that have no use for it
// carry 0.
struct Setting {
    std::string_view name;
    Kind kind;
    int index;  // the hall's button (0 to 3) or the direction (left, up, right, down)
};

constexpr Setting kSettings[] = {
    {"keys", Kind::Preset, 0},
    {"button1", Kind::ButtonKeys, 0},
    {"button2", Kind::ButtonKeys, 1},
    {"button3", Kind::ButtonKeys, 2},
    {"button4", Kind::ButtonKeys, 3},
    {"left", Kind::DirectionKeys, 0},
    {"up", Kind::DirectionKeys, 1},
    {"right", Kind::DirectionKeys, 2},
    {"down", Kind::DirectionKeys, 3},
    {"joystick-button1", Kind::JoystickButtons, 0},
    {"joystick-button2", Kind::JoystickButtons, 1},
    {"joystick-button3", Kind::JoystickButtons, 2},
    {"joystick-button4", Kind::JoystickButtons, 3},
    {"controller-button1", Kind::ControllerButtons, 0},
    {"controller-button2", Kind::ControllerButtons, 1},
    {"controller-button3", Kind::ControllerButtons, 2},
    {"controller-button4", Kind::ControllerButtons, 3},
    {"attract-after", Kind::AttractAfter, 0},
    {"quit", Kind::Quit, 0},
    {"readouts", Kind::Readouts, 0},
    {"emulator-options", Kind::EmulatorOptions, 0},
    {"rotate", Kind::Rotate, 0},
};

// A joystick's buttons reach the hall as the bits of a 32-bit word.
constexpr int kMaxJoystickButton = 32;

// The keys a preset gives, directions included.
struct KeyPreset {
    std::string_view name;
    std::array<std::vector<int>, 4> keys;
    std::array<std::vector<int>, 4> directionKeys;
};

// The array is built on the first call and lives until the program ends, so Reading can keep a
// plain pointer into it. Taking the lists from ButtonMap{} keeps the default preset equal to the
// map's own defaults.
const std::array<KeyPreset, 2>& keyPresets() {
    static const std::array<KeyPreset, 2> presets{{
        {"default", ButtonMap{}.keys, ButtonMap{}.directionKeys},
        // The emulator's own keys for player 1's first four buttons, as keyboard encoders are
        // wired.
        {"encoder",
         {{{vk::kLeftCtrl}, {vk::kLeftAlt}, {vk::kSpace}, {vk::kLeftShift}}},
         ButtonMap{}.directionKeys},
    }};
    return presets;
}

// Only ASCII letters change, whatever the locale; the bytes of UTF-8 characters pass through
// untouched.
std::string lowered(std::string_view text) {
    std::string s(text);
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return s;
}

// The result is a view into the caller's text and lives no longer than that text. Only blanks and
// tabs go; a carriage return is removed in readSettings.
std::string_view trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

// The blank-separated words of `text`.
std::vector<std::string> words(std::string_view text) {
    std::vector<std::string> out;
    while (!(text = trimmed(text)).empty()) {
        // npos is the largest value, so min picks whichever separator is there, and gives npos for
        // the last word. substr accepts npos, but remove_prefix does not, hence the second min
        // below.
        const std::size_t end = std::min(text.find(' '), text.find('\t'));
        out.emplace_back(text.substr(0, end));
        text.remove_prefix(std::min(end, text.size()));
    }
    return out;
}

// A piece of the file as a message quotes it: control characters as '?', and cut short.
std::string shown(std::string_view text) {
    constexpr std::size_t kLongest = 40;
    std::string s = "'";
    for (std::size_t i = 0; i < std::min(text.size(), kLongest); ++i) {
        // Where char is signed, a UTF-8 byte such as 0xC3 would be negative and count as below
        // 0x20, turning into '?'.
        const unsigned char c = static_cast<unsigned char>(text[i]);
        s += c < 0x20 || c == 0x7F ? '?' : char(c);
    }
    if (text.size() > kLongest) s += "...";
    return s + "'";
}

// What one line's value gives, or the problem with it.
template <typename T>
struct Parsed {
    // May still hold the pieces read before a bad one, so callers look at the problem first and
    // drop the items if there is one.
    std::vector<T> items;
    std::string problem;
};

// A comma-separated list, each item read by `item` (which returns nothing for a bad one and
// sets the problem); "none" alone is the empty list.
template <typename T, typename ItemReader>
Parsed<T> readList(std::string_view value, ItemReader item) {
    Parsed<T> out;
    if (lowered(value) == "none") return out;
    while (true) {
        const std::size_t comma = value.find(',');
        const std::string_view piece = trimmed(value.substr(0, comma));
        // Also catches a comma at either end: "Z," leaves an empty rest after the comma, which
        // comes round as one more, empty, piece.
        if (piece.empty()) {
            out.problem = "an empty name in the list (the comma key is called Comma here)";
            return out;
        }
        if (lowered(piece) == "none") {
            out.problem = "'none' stands alone, not in a list";
            return out;
        }
        // The reader has to set the problem whenever it returns nothing; otherwise the caller
        // would take the shortened list for a complete one.
        const std::optional<T> read = item(piece, out.problem);
        if (!read) return out;
        out.items.push_back(*read);
        if (comma == std::string_view::npos) return out;
        value.remove_prefix(comma + 1);
    }
}

std::optional<int> keyItem(std::string_view name, std::string& problem) {
    // A literal comma separates list items and can never arrive here as a name, so the word stands
    // in for that key.
    if (lowered(name) == "comma") return vk::kComma;
    if (const std::optional<int> code = keyCodeNamed(name)) return code;
    problem = "no key is named " + shown(name) + " (keys go by SDL's names: Left Ctrl, Z, Space, Return, F1, …)";
    return std::nullopt;
}

std::optional<int> joystickItem(std::string_view text, std::string& problem) {
    // The file counts from 1 and the hall from 0: "1" becomes 0 and "32" becomes 31, the highest
    // bit of the word.
    if (const std::optional<int> n = wholeNumber(text, 1, kMaxJoystickButton)) return *n - 1;
    problem = "the joystick button " + shown(text) + " is not a whole number from 1 to " +
              std::to_string(kMaxJoystickButton);
    return std::nullopt;
}

std::optional<std::string> controllerItem(std::string_view name, std::string& problem) {
    // The lowered spelling is what gets stored, so "Back" and "back" give the same setting.
    const std::string lower = lowered(name);
    if (std::find(kControllerButtonNames.begin(), kControllerButtonNames.end(), lower) != kControllerButtonNames.end())
        return lower;
    problem = "no controller button is named " + shown(name) + " (";
    for (std::string_view known : kControllerButtonNames)
        problem += std::string(known) + (known == kControllerButtonNames.back() ? ")" : ", ");
    return std::nullopt;
}

// The settings read so far. Key lines are kept apart, to be laid over the preset at the end.
struct Reading {
    Settings settings;
    const KeyPreset* preset = &keyPresets()[0];
    // An unset entry leaves the preset's keys in place, while a set but empty list, from "none",
    // takes them away. The two must stay distinct until finished().
    std::array<std::optional<std::vector<int>>, 4> buttonKeys;
    std::array<std::optional<std::vector<int>>, 4> directionKeys;

    // Applies `value` to `setting`; the problem when the value cannot be read.
    std::string apply(const Setting& setting, std::string_view value) {
        if (value.empty()) return "no value for " + std::string(setting.name);
        switch (setting.kind) {
            case Kind::Preset:
                for (const KeyPreset& p : keyPresets())
                    if (p.name == lowered(value)) {
                        preset = &p;
                        return "";
                    }
                return "no key preset is named " + shown(value) + " (default or encoder)";
            case Kind::ButtonKeys:
            case Kind::DirectionKeys: {
                Parsed<int> keys = readList<int>(value, keyItem);
                // Returning before the assignment keeps the list from an earlier good line of the
                // same setting.
                if (!keys.problem.empty()) return keys.problem;
                (setting.kind == Kind::ButtonKeys ? buttonKeys : directionKeys)[setting.index] = std::move(keys.items);
                return "";
            }
            case Kind::JoystickButtons: {
                Parsed<int> buttons = readList<int>(value, joystickItem);
                // Only the items are moved out, so the problem is still intact for the return
                // below.
                if (buttons.problem.empty()) settings.buttons.joystickButtons[setting.index] = std::move(buttons.items);
                return buttons.problem;
            }
            case Kind::ControllerButtons: {
                Parsed<std::string> buttons = readList<std::string>(value, controllerItem);
                if (buttons.problem.empty()) settings.buttons.controllerButtons[setting.index] = std::move(buttons.items);
                return buttons.problem;
            }
            case Kind::AttractAfter:
                // Resetting, rather than just leaving the value alone, lets a later "off" undo an
                // earlier number of seconds.
                if (lowered(value) == "off" || value == "0") {
                    settings.attractAfter.reset();
                    return "";
                }
                if (const std::optional<int> seconds = wholeNumber(value, 1, kMaxAttractSeconds)) {
                    settings.attractAfter = seconds;
                    return "";
                }
                return "attract-after " + shown(value) + " is not off or a whole number of seconds from 1 to " +
                       std::to_string(kMaxAttractSeconds);
            case Kind::Quit: {
                const std::string word = lowered(value);
                if (word == "anyway") settings.quit = QuitRule::Anyway;
                else if (word == "hold") settings.quit = QuitRule::Hold;
                else if (word == "never") settings.quit = QuitRule::Never;
                else return "quit " + shown(value) + " is not anyway, hold or never";
                return "";
            }
            case Kind::Readouts:
                if (lowered(value) != "on" && lowered(value) != "off") return "readouts " + shown(value) + " is not on or off";
                settings.readouts = lowered(value) == "on";
                return "";
            case Kind::EmulatorOptions:
                // Replaces the options of an earlier line instead of adding to them. There is no
                // quoting, so an option cannot contain a blank, and "none" is an ordinary word
                // here.
                settings.emulatorOptions = words(value);
                return "";
            case Kind::Rotate:
                // The range check comes first, then fromDegrees decides which numbers in it are
                // turns; a refusal by either one ends at the message below.
                if (const std::optional<int> degrees = wholeNumber(value, 0, 270))
                    if (const std::optional<ui::QuarterTurns> turns = ui::QuarterTurns::fromDegrees(*degrees)) {
                        settings.rotate = *turns;
                        return "";
                    }
                return "rotate " + shown(value) + " is not 0, 90, 180 or 270 (degrees clockwise)";
        }
        return "";
    }

    // Lays the file's own key lists over the preset, one entry at a time. With "button1 = X"
    // followed by "keys = encoder", button 1 keeps X and button 2 gets Left Alt. Joystick and
    // controller buttons were written straight into the map by apply and are not touched.
    Settings finished() {
        ButtonMap& map = settings.buttons;
        map.keys = preset->keys;
        map.directionKeys = preset->directionKeys;
        for (int i = 0; i < 4; ++i) {
            if (buttonKeys[i]) map.keys[i] = *buttonKeys[i];
            if (directionKeys[i]) map.directionKeys[i] = *directionKeys[i];
        }
        return settings;
    }
};

// The problem with one line ("" when it applied or says nothing).
std::string readLine(Reading& reading, std::string_view line) {
    line = trimmed(line);
    // A comment mark counts only at the start of a line; after a value it is part of that value,
    // so "quit = hold # note" is a fault.
    if (line.empty() || line.front() == '#' || line.front() == ';') return "";
    if (line.front() == '[') return "a section header; this file has no sections";
    // The first equals sign splits the line, so a value may contain more of them:
    // "emulator-options = -a=b" gives the option "-a=b".
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) return "not a 'setting = value' line: " + shown(line);
    const std::string name = lowered(trimmed(line.substr(0, equals)));
    const std::string_view value = trimmed(line.substr(equals + 1));
    for (const Setting& s : kSettings)
        if (s.name == name) return reading.apply(s, value);
    return "no setting is named " + shown(name);
}

}  // namespace

SettingsRead readSettings(std::string_view text, const std::string& fileName) {
    SettingsRead read;
    Reading reading;
    // Left in place, these bytes would become part of the first line's setting name, which would
    // then match nothing.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // a byte order mark
    std::size_t lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (line.ends_with('\r')) line.remove_suffix(1);
        // Without a final newline, end is npos, and end + 1 would wrap to 0: nothing would be
        // removed and the loop would never finish.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (const std::string problem = readLine(reading, line); !problem.empty())
            read.faults.push_back(fileName + ":" + std::to_string(lineNumber) + ": " + problem);
    }
    read.settings = reading.finished();
    return read;
}

SettingsRead loadSettings(const std::string& path, bool mustExist) {
    std::error_code ec;
    // Only a definite "not found" counts as absent. Other failures of status go on to the open
    // below, which reports the reason.
    if (!mustExist && std::filesystem::status(path, ec).type() == std::filesystem::file_type::not_found) return {};
    SettingsRead read;
    std::string why;
    const std::unique_ptr<FileSource> source = FileSource::open(path, why);
    if (!source) {
        read.error = "cannot read the settings file " + path + ": " + why;
        return read;
    }
    // One byte more than the limit, so that a file of exactly kMaxSettingsBytes can be told from a
    // longer one.
    std::string text(kMaxSettingsBytes + 1, '\0');
    std::size_t size = 0;
    while (size < text.size()) {
        // A read may give fewer bytes than asked for, so the loop goes on until 0. That can mean
        // the end or a failure, which is why failed() is asked afterwards.
        const std::size_t n = source->read(text.data() + size, text.size() - size);
        if (n == 0) break;
        size += n;
    }
    if (source->failed()) {
        read.error = "cannot read the settings file " + path + ": " + source->error();
        return read;
    }
    const bool cut = size > kMaxSettingsBytes;
    text.resize(std::min(size, kMaxSettingsBytes));
    // This replaces the whole result, so the fault about the length has to be added after it.
    read = readSettings(text, path);
    if (cut)
        read.faults.push_back(path + ": longer than " + std::to_string(kMaxSettingsBytes) +
                              " bytes; the rest is not read");
    return read;
}

SettingsRead ownersSettings(const std::string& namedFile, const char* xdgConfigHome, const char* home) {
    if (!namedFile.empty()) return loadSettings(namedFile, true);
    const std::filesystem::path path = defaultSettingsFile(xdgConfigHome, home);
    return path.empty() ? SettingsRead{} : loadSettings(path.string(), false);
}

std::filesystem::path defaultSettingsFile(const char* xdgConfigHome, const char* home) {
    const std::filesystem::path config = xdgFolder(xdgConfigHome, home, ".config");
    // An empty folder is passed on as it is; joining the names to it would give a relative path,
    // looked up in the current directory.
    return config.empty() ? config : config / "keldora" / "keldora.conf";
}
