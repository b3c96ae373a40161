/*
 * Feeds settings text to readSettings, and files in a scratch folder to loadSettings and
 * ownersSettings, then compares what comes back with settings built in code. A result carries the
 * settings, a list of faults for single lines, and an error for a file that cannot be read at all,
 * so a bad line costs only itself. Expected settings start from defaults() or encoder() and are
 * changed through with(), which keeps each case down to what its text alters. The path rules are
 * tested with plain strings in place of the environment's values, so no test depends on the user's
 * own configuration.
 */
#include "app/settings_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>

#include "input/virtual_keys.h"
#include "support/files.h"

namespace {

using Keys = std::vector<int>;

Settings defaults() { return {}; }

// The encoder preset differs from the defaults in the keys of the four buttons alone; directions,
// joystick and controller buttons stay as they were. The keys stand in button order, button1 at
// index 0.
Settings encoder() {
    Settings s;
    s.buttons.keys = {{{vk::kLeftCtrl}, {vk::kLeftAlt}, {vk::kSpace}, {vk::kLeftShift}}};
    return s;
}

// Defaults changed by `change`.
Settings with(const std::function<void(Settings&)>& change, Settings s = defaults()) {
    // The settings came in by value, so the change edits a copy and cases built from the same base
    // do not affect each other.
    change(s);
    return s;
}

// The expected value is the complete Settings, so a case also fails when its text changes a
// setting it does not name.
struct GoodCase {
    std::string text;
    Settings expected;
};

TEST(SettingsFile, ReadsEverySettingAndSkipsWhatSaysNothing) {
    // Each text is read from fresh defaults, which is why a line that sets a value back, such as
    // attract-after = off after 86400, expects plain defaults. Setting names, key names and values
    // are accepted in either case, and letter keys are stored as their capital: z becomes 'Z'.
    const GoodCase cases[] = {
        {"", defaults()},
        {"# a comment\n; another\n\n  \t \n   # indented\n", defaults()},
        {"keys = encoder\n", encoder()},
        {"  KEYS\t=\tEncoder  \r\n", encoder()},
        {"keys = default\n", defaults()},
        {"button1 = Left Ctrl, z\n", with([](Settings& s) { s.buttons.keys[0] = {vk::kLeftCtrl, 'Z'}; })},
        {"button2=RETURN", with([](Settings& s) { s.buttons.keys[1] = {vk::kReturn}; })},
        {"button3 = none\n", with([](Settings& s) { s.buttons.keys[2] = {}; })},
        {"button4 = ;\n", with([](Settings& s) { s.buttons.keys[3] = {vk::kSemicolon}; })},
        {"button4 = Comma, =\n", with([](Settings& s) { s.buttons.keys[3] = {vk::kComma, vk::kEquals}; })},
        {"left = Keypad 4, a\nup = w\nright = F12\ndown = keypad 2\n", with([](Settings& s) {
             // The array runs left, up, right, down, whatever the order of the lines. Keys in a
             // numbered row are reached by adding to the first: keypad 4 is kKeypad0 + 4, but F12
             // is kF1 + 11, because that row starts at 1.
             s.buttons.directionKeys = {{{vk::kKeypad0 + 4, 'A'}, {'W'}, {vk::kF1 + 11}, {vk::kKeypad0 + 2}}};
         })},
        {"joystick-button1 = 1, 5\njoystick-button4 = 32\njoystick-button3 = none\n", with([](Settings& s) {
             // The file counts joystick buttons from 1 and the settings count from 0: "1, 5" is
             // kept as 0 and 4, and the highest, 32, as 31. The word none gives an empty list,
             // which takes the default buttons away.
             s.buttons.joystickButtons[0] = {0, 4};
             s.buttons.joystickButtons[3] = {31};
             s.buttons.joystickButtons[2] = {};
         })},
        {"controller-button2 = B, start\ncontroller-button1 = leftshoulder\n", with([](Settings& s) {
             // Controller buttons are kept as names, not numbers, and in lower case: "B" in the
             // file becomes "b".
             s.buttons.controllerButtons[1] = {"b", "start"};
             s.buttons.controllerButtons[0] = {"leftshoulder"};
         })},
        {"attract-after = 120\n", with([](Settings& s) { s.attractAfter = 120; })},
        {"attract-after = 86400\nattract-after = off\n", defaults()},
        {"attract-after = 30\nattract-after = 0\n", defaults()},
        {"quit = hold\n", with([](Settings& s) { s.quit = QuitRule::Hold; })},
        {"quit = NEVER\n", with([](Settings& s) { s.quit = QuitRule::Never; })},
        {"quit = never\nquit = anyway\n", defaults()},
        {"readouts = off\n", with([](Settings& s) { s.readouts = false; })},
        {"readouts = Off\nreadouts = on\n", defaults()},
        {"emulator-options = -skip_gameinfo\n", with([](Settings& s) { s.emulatorOptions = {"-skip_gameinfo"}; })},
        {"emulator-options =  -skip_gameinfo \t-nowindow  -video  soft\n",
         with([](Settings& s) { s.emulatorOptions = {"-skip_gameinfo", "-nowindow", "-video", "soft"}; })},
        {"rotate = 90\n", with([](Settings& s) { s.rotate = *ui::QuarterTurns::fromDegrees(90); })},
        {"rotate = 270\nrotate = 0\n", defaults()},
        {"\xEF\xBB\xBF" "button1 = F1\n", with([](Settings& s) { s.buttons.keys[0] = {vk::kF1}; })},
        // The preset counts first, wherever its line is; a later line of one setting wins.
        {"button1 = Space\nkeys = encoder\n", with([](Settings& s) { s.buttons.keys[0] = {vk::kSpace}; }, encoder())},
        {"button1 = X\nbutton1 = Y\n", with([](Settings& s) { s.buttons.keys[0] = {'Y'}; })},
        {"keys = encoder\nkeys = default\n", defaults()},
        {"keys = encoder\nleft = none\n", with([](Settings& s) { s.buttons.directionKeys[0] = {}; }, encoder())},
    };
    for (const GoodCase& c : cases) {
        const SettingsRead read = readSettings(c.text, "k.conf");
        EXPECT_TRUE(read.faults.empty()) << c.text << (read.faults.empty() ? "" : read.faults[0]);
        EXPECT_EQ(read.settings, c.expected) << c.text;
    }
}

// Holds only the text after the file and line number; the loop below puts that prefix in front.
struct BadCase {
    std::string line;
    std::string problem;
};

// Each bad line between two good ones: one fault naming the file and the line, the bad line
// changes nothing, the good lines around it apply.
TEST(SettingsFile, NamesEachBadLineAndAppliesTheRest) {
    // A list with one bad name is dropped whole: "Left Ctrl, Bogus" must not leave Left Ctrl on
    // button1. Text quoted in a fault is made fit to print: the two control bytes before "[2J"
    // each become '?', and a name of 50 letters is cut to 40 with "..." after it. The number
    // 99999999999, too big for a 32-bit int, must get the ordinary range message instead of
    // wrapping round to a valid button.
    const BadCase cases[] = {
        {"button1 = Left Ctrl, Bogus",
         "no key is named 'Bogus' (keys go by SDL's names: Left Ctrl, Z, Space, Return, F1, …)"},
        {"button1 = LeftCtrl", "no key is named 'LeftCtrl' (keys go by SDL's names: Left Ctrl, Z, Space, Return, F1, …)"},
        {"button1 =", "no value for button1"},
        {"button1 = Z,,X", "an empty name in the list (the comma key is called Comma here)"},
        {"button1 = Z,", "an empty name in the list (the comma key is called Comma here)"},
        {"button1 = Z, none", "'none' stands alone, not in a list"},
        {"buton1 = Z", "no setting is named 'buton1'"},
        {"just words", "not a 'setting = value' line: 'just words'"},
        {"[keys]", "a section header; this file has no sections"},
        {"keys = arcade", "no key preset is named 'arcade' (default or encoder)"},
        {"joystick-button1 = 0", "the joystick button '0' is not a whole number from 1 to 32"},
        {"joystick-button1 = 2, 33", "the joystick button '33' is not a whole number from 1 to 32"},
        {"joystick-button2 = -1", "the joystick button '-1' is not a whole number from 1 to 32"},
        {"joystick-button2 = 99999999999", "the joystick button '99999999999' is not a whole number from 1 to 32"},
        {"controller-button1 = triangle",
         "no controller button is named 'triangle' (a, b, x, y, back, guide, start, leftstick, rightstick, "
         "leftshoulder, rightshoulder, dpup, dpdown, dpleft, dpright, misc1, paddle1, paddle2, paddle3, "
         "paddle4, touchpad)"},
        {"attract-after = 0.5", "attract-after '0.5' is not off or a whole number of seconds from 1 to 86400"},
        {"attract-after = 86401", "attract-after '86401' is not off or a whole number of seconds from 1 to 86400"},
        {"quit = sometimes", "quit 'sometimes' is not anyway, hold or never"},
        {"quit =", "no value for quit"},
        {"readouts = yes", "readouts 'yes' is not on or off"},
        {"emulator-options =", "no value for emulator-options"},
        {"rotate = 45", "rotate '45' is not 0, 90, 180 or 270 (degrees clockwise)"},
        {"rotate = -90", "rotate '-90' is not 0, 90, 180 or 270 (degrees clockwise)"},
        {"button1 = \x01\x1b[2J", "no key is named '??[2J' (keys go by SDL's names: Left Ctrl, Z, Space, Return, F1, …)"},
        {"button1 = " + std::string(50, 'q'),
         "no key is named '" + std::string(40, 'q') + "...' (keys go by SDL's names: Left Ctrl, Z, Space, Return, F1, …)"},
    };
    for (const BadCase& c : cases) {
        // The bad line is always the second, hence the ":2:" expected below. The CRLF ends must be
        // taken off before the values are read, or the carriage return would show up in the key
        // names and in the quoted text.
        const SettingsRead read = readSettings("button4 = Q\r\n" + c.line + "\r\nbutton2 = W\r\n", "/cab/k.conf");
        // Comparing the whole list also catches a second fault raised for the same line.
        EXPECT_EQ(read.faults, std::vector<std::string>{"/cab/k.conf:2: " + c.problem}) << c.line;
        EXPECT_EQ(read.settings, with([](Settings& s) {
                      s.buttons.keys[3] = {'Q'};
                      s.buttons.keys[1] = {'W'};
                  }))
            << c.line;
        // Faults in lines leave the error empty; it is kept for a file that could not be read.
        EXPECT_TRUE(read.error.empty());
    }
}

TEST(SettingsFile, CountsLinesOverEveryKindOfLineEnd) {
    const SettingsRead read = readSettings("# one\n\nbad\r\nkeys = encoder\n\nworse", "k.conf");
    EXPECT_EQ(read.faults, (std::vector<std::string>{"k.conf:3: not a 'setting = value' line: 'bad'",
                                                     "k.conf:6: not a 'setting = value' line: 'worse'"}));
    EXPECT_EQ(read.settings, encoder());
}

TEST(SettingsFile, DefaultFileIsUnderXdgConfigHomeOrHomesConfig) {
    namespace fs = std::filesystem;
    // An unset, an empty and a relative XDG_CONFIG_HOME are treated alike: the folder under the
    // home directory is used instead. Without a usable home either, the result is an empty path,
    // meaning there is no default file.
    EXPECT_EQ(defaultSettingsFile("/cfg", "/home/u"), fs::path("/cfg/keldora/keldora.conf"));
    EXPECT_EQ(defaultSettingsFile(nullptr, "/home/u"), fs::path("/home/u/.config/keldora/keldora.conf"));
    EXPECT_EQ(defaultSettingsFile("", "/home/u"), fs::path("/home/u/.config/keldora/keldora.conf"));
    EXPECT_EQ(defaultSettingsFile("rel/cfg", "/home/u"), fs::path("/home/u/.config/keldora/keldora.conf"));
    EXPECT_EQ(defaultSettingsFile(nullptr, nullptr), fs::path());
    EXPECT_EQ(defaultSettingsFile(nullptr, ""), fs::path());
}

TEST(SettingsFile, LoadsAFileAndTellsWhyOneCannotBeRead) {
    kit::ScratchDir dir("keldora-settings");
    const std::string good = dir.write("good.conf", "keys = encoder\nnonsense\n");
    // The second argument says whether the file must exist. A bad line does not make the load
    // fail: the preset applies, and the fault names the path as it was passed in.
    const SettingsRead read = loadSettings(good, true);
    EXPECT_EQ(read.settings, encoder());
    EXPECT_EQ(read.faults, std::vector<std::string>{good + ":2: not a 'setting = value' line: 'nonsense'"});
    EXPECT_EQ(read.error, "");

    // A default file that is not there is no error; one named on the command line is.
    const std::string missing = dir.file("missing.conf");
    EXPECT_EQ(loadSettings(missing, false).error, "");
    EXPECT_EQ(loadSettings(missing, false).settings, defaults());
    EXPECT_EQ(loadSettings(missing, true).error,
              "cannot read the settings file " + missing + ": No such file or directory");

    // What is there but cannot serve is an error either way, and nothing waits on a FIFO.
    const std::string fifo = dir.file("fifo.conf");
    // Opening a FIFO for reading normally blocks until something opens it for writing. Nothing
    // does so here, so a loader that simply opened the path would hang this test.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    for (bool mustExist : {false, true}) {
        EXPECT_EQ(loadSettings(dir.path(), mustExist).error,
                  "cannot read the settings file " + dir.path() + ": Is a directory");
        const SettingsRead fromFifo = loadSettings(fifo, mustExist);
        EXPECT_EQ(fromFifo.error, "cannot read the settings file " + fifo + ": it is a FIFO, not a file");
        EXPECT_EQ(fromFifo.settings, defaults());
    }
}

// The file --config names wins and must be there; else the default one, only when it is there.
TEST(SettingsFile, OwnersSettingsComeFromTheNamedOrTheDefaultFile) {
    kit::ScratchDir dir("keldora-settings");
    std::filesystem::create_directories(dir.file("config/keldora"));
    dir.write("config/keldora/keldora.conf", "keys = encoder\n");
    const std::string named = dir.write("named.conf", "button1 = Q\n");
    const std::string config = dir.file("config");
    const std::string home = dir.path();

    // The arguments are the file named on the command line, the XDG configuration folder and the
    // home folder. An empty name means that none was given.
    EXPECT_EQ(ownersSettings("", config.c_str(), nullptr).settings, encoder());
    // The named file replaces the default one and is not merged with it: the encoder preset in
    // keldora.conf must leave no trace, so button1 is the only change from the defaults.
    EXPECT_EQ(ownersSettings(named, config.c_str(), nullptr).settings,
              with([](Settings& s) { s.buttons.keys[0] = {'Q'}; }));
    const SettingsRead noneAtHome = ownersSettings("", nullptr, home.c_str());  // no .config there
    EXPECT_EQ(noneAtHome.settings, defaults());
    EXPECT_EQ(noneAtHome.error, "");
    EXPECT_EQ(ownersSettings("", nullptr, nullptr).settings, defaults());
    // A default file exists here, but a named file that is missing must give an error and not fall
    // back to it.
    EXPECT_NE(ownersSettings(dir.file("gone.conf"), config.c_str(), nullptr).error, "");
}

TEST(SettingsFile, ReadsOnlyTheStartOfAHugeFile) {
    kit::ScratchDir dir("keldora-settings");
    // The first line lies within the limit and the last one beyond it. As a later line wins,
    // reading too far would end in the defaults, so getting the encoder preset shows that the last
    // line was not read.
    std::string text = "keys = encoder\n";
    while (text.size() <= kMaxSettingsBytes) text += "# filler filler filler filler filler filler\n";
    text += "keys = default\n";
    const std::string path = dir.write("huge.conf", text);
    const SettingsRead read = loadSettings(path, true);
    EXPECT_EQ(read.settings, encoder());
    ASSERT_FALSE(read.faults.empty());
    // Only the last fault is compared, which puts the notice about the length after any faults
    // from the lines. The number is written out here while the loop above uses kMaxSettingsBytes,
    // so a new limit needs this text changed as well.
    EXPECT_EQ(read.faults.back(), path + ": longer than 65536 bytes; the rest is not read");
}

}  // namespace
