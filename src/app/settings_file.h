// The owner's settings: $XDG_CONFIG_HOME/keldora/keldora.conf, or the file --config names.
// Plain lines of "setting = value"; blank lines and lines that begin with '#' or ';' are
// skipped. What the settings say: the keys, joystick buttons and game-controller buttons that
// are the hall's buttons 1 to 4, the keys for the four directions, and the idle time before
// the attract mode.
//
//   keys = default | encoder          the keys to start from (encoder: Left Ctrl, Left Alt,
//                                      Space, Left Shift and the arrows)
//   button1 … button4 = KEY, …        keys by SDL's names, any case; "none" for no key
//   left, up, right, down = KEY, …    the same for the directions
//   joystick-button1 … 4 = N, …       a plain joystick's buttons, counted from 1
//   controller-button1 … 4 = NAME, …  a game controller's buttons: a, b, x, y, back, start, …
//   attract-after = SECONDS | off     idle seconds before the attract mode (1 to 86400)
//   quit = anyway | hold | never      which ends the player may give (app/quit_rule.h)
//   readouts = on | off               the two readouts at the top of the hall, or bare wall
//   emulator-options = OPT …          options the first start's hall passes to the emulator on
//                                     every game, separated by blanks (each word one option)
//   rotate = 0 | 90 | 180 | 270       the picture turned clockwise, for a monitor on its side
//                                      or upside down; the stick follows the screen
//
// The preset counts first wherever its line stands, then the lines that name keys of their
// own; otherwise a later line wins over an earlier one of the same setting. A line that
// cannot be read is named in a fault and changes nothing; the other lines apply.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/quit_rule.h"
#include "input/button_map.h"
#include "ui/quarter_turn.h"

struct Settings {
    ButtonMap buttons;
    // Seconds without input before the attract mode begins; nothing: no attract mode.
    std::optional<int> attractAfter;
    QuitRule quit = QuitRule::Anyway;
    bool readouts = true;
    // What the first start of the user's own hall gives `keldora-hall new --emulator-option`.
    std::vector<std::string> emulatorOptions;
    // The picture turned clockwise on its way to the screen.
    ui::QuarterTurns rotate;

    bool operator==(const Settings&) const = default;
};

struct SettingsRead {
    Settings settings;
    // One line each, "FILE:LINE: problem" (or "FILE: problem" for the file as a whole).
    std::vector<std::string> faults;
    // Why the file could not be read at all ("" when it was, or when an optional one is not
    // there); the settings are then the defaults.
    std::string error;
};

// The settings in `text`, read from the file `fileName` (for the faults).
SettingsRead readSettings(std::string_view text, const std::string& fileName);

// The settings in the file at `path`. A file that is not there is no error unless
// `mustExist`; one that is there but cannot be read (a folder, a FIFO, no permission) is.
// Only a regular file is opened, and only its first kMaxSettingsBytes are read.
SettingsRead loadSettings(const std::string& path, bool mustExist);
constexpr std::size_t kMaxSettingsBytes = 64 * 1024;

// The owner's settings: from `namedFile` (--config) when one is named, which must be there;
// else from the default file (below) when there is one.
SettingsRead ownersSettings(const std::string& namedFile, const char* xdgConfigHome, const char* home);

// $XDG_CONFIG_HOME/keldora/keldora.conf; $HOME/.config stands for XDG_CONFIG_HOME when that
// is unset, empty or not an absolute path. Empty when neither gives a folder.
std::filesystem::path defaultSettingsFile(const char* xdgConfigHome, const char* home);
