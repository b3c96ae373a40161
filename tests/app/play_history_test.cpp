// The play history as data and text, and the store's rules for its file (the file access
// handed in): written and read back, bounded, a file that does not read set aside, a write
// that fails told once.
#include "app/play_history.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <sstream>

#include <gmock/gmock.h>

#include "app/play_history_store.h"

namespace {

using ::testing::HasSubstr;

// Noon, so that adding or taking away whole days of 86400 seconds stays at noon in UTC.
constexpr std::int64_t kNoon18Dec2026 = 1797595200;  // 2026-12-18T12:00:00Z

// Days are shown in local time; the tests read them in UTC.
class PlayHistoryTest : public ::testing::Test {
protected:
    // setenv alone changes only the environment; tzset makes the C library take the zone up.
    // Nothing puts the old zone back, so it holds for the rest of the process.
    void SetUp() override {
        ::setenv("TZ", "UTC", 1);
        ::tzset();
    }
};

// Tabs divide the fields and a newline ends a row, so names holding either come back whole only if
// they are escaped on writing and unescaped on reading.
TEST_F(PlayHistoryTest, IsWrittenAndReadBackWholeWhateverTheNamesHold) {
    PlayHistory h;
    h.started("/halls/a", "gridlee", "Gridlee", kNoon18Dec2026);
    h.played("/halls/a", "gridlee", 125);
    h.started("/halls/a", "gridlee", "Gridlee", kNoon18Dec2026 + 3600);
    h.started("/halls/tab\there", "back\\slash", "Line\nbreak\rand\ttab ★", kNoon18Dec2026 - 86400);
    h.started("/halls/caf\xe9", "bell\x07", "Caf\xc3\xa9", kNoon18Dec2026);  // a Latin-1 folder name, a control character
    h.setFavourite("/halls/b", "tank19", "Tank Dragon 19", true);  // marked, never started

    // A row holds the last start, the number of starts, the time played, the mark, the folder, the
    // short name and the title. Gridlee's two starts make one row with the later hour, 13:00, and
    // a count of 2. The lone byte e9 is not valid UTF-8 and is written as \xe9, while the two-byte
    // é in the title stays as it is.
    const std::string text = h.text();
    EXPECT_THAT(text, HasSubstr("2026-12-18T13:00:00Z\t2\t125\t-\t/halls/a\tgridlee\tGridlee\n"));
    EXPECT_THAT(text, HasSubstr("-\t0\t0\t*\t/halls/b\ttank19\tTank Dragon 19\n"));
    EXPECT_THAT(text, HasSubstr("\t/halls/caf\\xe9\tbell\\x07\tCaf\xc3\xa9\n"));
    std::string problem;
    const std::optional<PlayHistory> back = PlayHistory::fromText(text, problem);
    ASSERT_TRUE(back) << problem;
    EXPECT_EQ(back->games(), h.games());
    // Writing the history read back must give the same bytes, so the order of the rows has to
    // survive as well as their contents.
    EXPECT_EQ(back->text(), text);
}

// A game is known by its folder and short name together: g7 in /h and g7 in /other are marked
// separately. toggleFavourite returns the state after the change, and the title handed to it
// replaces the stored one, so "Game 7" is listed as "Zaxxon".
TEST_F(PlayHistoryTest, GivesTheFavouritesByTitleAndTheLastTenPlayedNewestFirst) {
    PlayHistory h;
    for (int i = 0; i < 12; ++i) h.started("/h", "g" + std::to_string(i), "Game " + std::to_string(i), 1000 + i);
    h.started("/h", "g3", "Game 3", 2000);  // started again: the newest
    EXPECT_TRUE(h.toggleFavourite("/h", "g7", "Zaxxon"));
    EXPECT_TRUE(h.toggleFavourite("/h", "new", "Asteroids"));
    EXPECT_TRUE(h.toggleFavourite("/other", "g7", "Bosconian"));
    EXPECT_FALSE(h.toggleFavourite("/other", "g7", "Bosconian"));
    EXPECT_EQ(h.find("/other", "g7"), nullptr) << "a mark taken away from a game never played keeps nothing";

    std::vector<std::string> titles;
    for (const PlayedGame& g : h.favourites()) titles.push_back(g.title);
    EXPECT_THAT(titles, ::testing::ElementsAre("Asteroids", "Zaxxon"));
    std::vector<std::string> names;
    for (const PlayedGame& g : h.recentlyPlayed()) names.push_back(g.shortName);
    // Of the twelve games, g3 leads with its new time of 2000, then g11 down to g4 make nine, and
    // g2 is the tenth; g1 and g0 fall out. "new" is marked but was never started, so it is not
    // among them.
    EXPECT_THAT(names, ::testing::ElementsAre("g3", "g11", "g10", "g9", "g8", "g7", "g6", "g5", "g4", "g2"));
    EXPECT_EQ(h.find("/h", "g3")->timesStarted, 2);
}

// With "kept" there are kMostGames + 51 games, so 51 must go. "kept" has the oldest time but is a
// favourite, so g0 to g50 go and g51 is the oldest other game left.
TEST_F(PlayHistoryTest, NeverGrowsPastItsBoundTheOldestGoingFavouritesLast) {
    PlayHistory h;
    h.setFavourite("/h", "kept", "The oldest favourite", true);
    h.started("/h", "kept", "The oldest favourite", 1);
    const std::size_t many = PlayHistory::kMostGames + 50;
    for (std::size_t i = 0; i < many; ++i) h.started("/h", "g" + std::to_string(i), "Game", std::int64_t(10 + i));
    EXPECT_EQ(h.games().size(), PlayHistory::kMostGames);
    EXPECT_NE(h.find("/h", "kept"), nullptr);
    EXPECT_EQ(h.find("/h", "g0"), nullptr);
    EXPECT_EQ(h.find("/h", "g50"), nullptr);
    EXPECT_NE(h.find("/h", "g51"), nullptr);

    // Long names: the bytes bind before the count does.
    PlayHistory wide;
    // Each row repeats its folder, so 200 rows would need more than 800,000 bytes.
    const std::string folder = "/" + std::string(4000, 'f');
    for (int i = 0; i < 200; ++i) wide.started(folder, "g" + std::to_string(i), "Game", 10 + i);
    EXPECT_LE(wide.text().size(), PlayHistory::kMostBytes);
    EXPECT_NE(wide.find(folder, "g199"), nullptr);
    EXPECT_EQ(wide.find(folder, "g0"), nullptr);
    std::string problem;
    // fromText refuses text above kMostBytes, so a history that outgrew the bound would be written
    // and then not load again.
    EXPECT_TRUE(PlayHistory::fromText(wide.text(), problem)) << problem;
}

TEST_F(PlayHistoryTest, TextThatIsNoPlayHistoryIsRefusedSayingWhy) {
    const std::string head = "# keldora play history 1\n";
    const std::string good = "2026-12-18T12:00:00Z\t1\t5\t-\t/h\tgridlee\tGridlee\n";
    struct Case {
        std::string text;
        const char* problem;
    };
    // Texts with NUL bytes are built with an explicit length, since a plain literal would end at
    // the first NUL. "-" with a count of 1 is refused because a game started must have a time. The
    // last text would be one long note, refused for its size alone.
    for (const Case& c : {
             Case{std::string("\x89PNG\r\n\x1a\n\0\0", 10), "not text"},
             Case{head + std::string("\0", 1) + good, "not text"},
             Case{head + "\xff\xfe" + good, "not text"},
             Case{"# keldora play history 2\n" + good, "does not begin"},
             Case{good, "does not begin"},
             Case{head + good.substr(0, 30), "cut short"},
             Case{head + "2026-12-18T12:00:00Z\t1\t5\t-\t/h\tgridlee\n", "line 2: not 7 fields"},
             Case{head + "2026-13-18T12:00:00Z\t1\t5\t-\t/h\tgridlee\tGridlee\n", "line 2: a field"},
             Case{head + "2026-12-18T12:00:00Z\t-1\t5\t-\t/h\tgridlee\tGridlee\n", "line 2: a field"},
             Case{head + "2026-12-18T12:00:00Z\t1\t5\t+\t/h\tgridlee\tGridlee\n", "line 2: a field"},
             Case{head + "2026-12-18T12:00:00Z\t1\t5\t-\t/h\tgrid\\lee\tGridlee\n", "line 2: a field"},
             Case{head + "2026-12-18T12:00:00Z\t1\t5\t-\t/h\tgrid\\x4g\tGridlee\n", "line 2: a field"},
             Case{head + "2026-12-18T12:00:00Z\t1\t5\t-\t/h\tgridlee\tGridlee\\x4\n", "line 2: a field"},
             Case{head + "-\t1\t5\t-\t/h\tgridlee\tGridlee\n", "line 2: a game started"},
             Case{head + good + good, "line 3: the game is listed twice"},
             Case{head + std::string(PlayHistory::kMostBytes, '#') + "\n", "larger than"},
         }) {
        std::string problem;
        EXPECT_FALSE(PlayHistory::fromText(c.text, problem)) << c.text;
        EXPECT_THAT(problem, HasSubstr(c.problem)) << c.text;
    }
    // Notes after the heading and blank lines are skipped, not counted as faulty rows.
    std::string problem;
    EXPECT_TRUE(PlayHistory::fromText(head + "# a note\n\n" + good, problem)) << problem;
}

// playedLine takes what find returns, including null for a game without a record. Twenty days
// after 18 Dec 2026 is 7 Jan 2027, which also shows the day without a leading zero. A game marked
// but never started shows the mark alone.
TEST_F(PlayHistoryTest, ThePanelLineShowsTheMarkAndHowOftenAndWhenLast) {
    PlayHistory h;
    EXPECT_EQ(playedLine(h.find("/h", "gridlee")), "") << "a game never played shows no line";
    h.started("/h", "gridlee", "Gridlee", kNoon18Dec2026);
    EXPECT_EQ(playedLine(h.find("/h", "gridlee")), "Played 1 time, last on 18 Dec 2026");
    h.started("/h", "gridlee", "Gridlee", kNoon18Dec2026 + 86400 * 20);
    h.toggleFavourite("/h", "gridlee", "Gridlee");
    EXPECT_EQ(playedLine(h.find("/h", "gridlee")), "\u2605 Favourite   Played 2 times, last on 7 Jan 2027");
    h.toggleFavourite("/h", "other", "Other");
    EXPECT_EQ(playedLine(h.find("/h", "other")), "\u2605 Favourite");
}

// The file access of a store, as a test sets it up: what a read gives, whether a rename and a
// write work, and what they were asked.
struct FakeFile {
    // Empty together with an empty readProblem stands for a file that does not exist yet; with a
    // readProblem it stands for one that cannot be read.
    std::optional<std::string> text;
    std::string readProblem;
    std::string renameFails;
    std::string writeFails;
    std::vector<std::string> written;
    // Counts only the renames that worked.
    int setAside = 0;

    // The three functions are, in order, read, set aside and write. They hold a pointer to this
    // object, so it must outlive the store, and a test can change its fields between calls, as
    // when writes begin to work again.
    StateFileAccess access() {
        return {[this](const std::filesystem::path&, std::string& problem) {
                    problem = readProblem;
                    return text;
                },
                [this](const std::filesystem::path& path, std::filesystem::path& asideAs) {
                    asideAs = path.string() + ".unreadable-x";
                    if (renameFails.empty()) ++setAside;
                    return renameFails;
                },
                [this](const std::filesystem::path&, const std::string& t) {
                    if (writeFails.empty()) written.push_back(t);
                    return writeFails;
                }};
    }
};

// Two kinds of trouble lead to setting aside: the read itself reports a problem, or it gives text
// that fromText refuses. A file that is simply not there is neither, so it passes in silence.
TEST_F(PlayHistoryTest, TheStoreSetsAsideAFileItCannotReadAndTellsEachTroubleInOneLine) {
    struct Case {
        const char* what;
        std::optional<std::string> text;
        std::string readProblem;
        std::string renameFails;
        int setAside;
        const char* said;  // "" nothing
    };
    PlayHistory one;
    one.started("/h", "gridlee", "Gridlee", kNoon18Dec2026);
    for (const Case& c : {
             Case{"none yet", std::nullopt, "", "", 0, ""},
             Case{"a history", one.text(), "", "", 0, ""},
             Case{"binary", std::string("\x7f" "ELF\0\0", 6), "", "", 1, "cannot be read (it is not text); it is kept as"},
             Case{"a FIFO", std::nullopt, "it is a FIFO", "", 1, "(it is a FIFO); it is kept as /s/played.txt.unreadable-x"},
             Case{"unreadable, and no rename", std::nullopt, "it is a FIFO", "read-only folder", 0, "nor set aside (read-only folder)"},
         }) {
        FakeFile file;
        file.text = c.text;
        file.readProblem = c.readProblem;
        file.renameFails = c.renameFails;
        std::ostringstream messages;
        PlayHistoryStore store("/s/played.txt", file.access(), messages);
        const PlayHistory loaded = store.load();
        EXPECT_EQ(file.setAside, c.setAside) << c.what;
        // An empty optional never equals the text, so one game is expected only in the case that
        // holds a real history.
        EXPECT_EQ(loaded.games().size(), c.text == one.text() ? 1u : 0u) << c.what;
        const std::string said = messages.str();
        if (*c.said) {
            EXPECT_THAT(said, HasSubstr(c.said)) << c.what;
            EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << c.what;
        } else {
            EXPECT_EQ(said, "") << c.what;
        }
        store.save(one);
        EXPECT_EQ(file.written.size(), c.renameFails.empty() ? 1u : 0u)
            << c.what << ": a file that could not be set aside is never written over";
    }
}

TEST_F(PlayHistoryTest, AWriteThatFailsIsToldOnceUntilOneWorksAgain) {
    FakeFile file;
    file.writeFails = "cannot write /s/.played.txt.1: No space left on device";
    std::ostringstream messages;
    PlayHistoryStore store("/s/played.txt", file.access(), messages);
    // The fake has no text and no read problem, so loading gives an empty history and says
    // nothing.
    PlayHistory h = store.load();
    h.started("/h", "gridlee", "Gridlee", kNoon18Dec2026);
    store.save(h);
    store.save(h);
    // The whole output is compared, so a second message from the second failed save would show
    // here.
    EXPECT_EQ(messages.str(), "keldora: the play history cannot be saved: cannot write /s/.played.txt.1: No space left "
                              "on device; the file keeps what it had\n");
    file.writeFails.clear();
    store.save(h);
    // Only the third save reached the file, and it carries the whole history, so the start
    // survives the two failed saves.
    EXPECT_EQ(file.written, std::vector<std::string>{h.text()});
}

// The first argument is the state directory and the second the home directory. A relative state
// directory counts as unset, as the XDG rules ask, and gives way to .local/state under home. With
// neither there is no path at all.
TEST(PlayHistoryPath, FollowsTheBaseDirectoryRules) {
    EXPECT_EQ(playHistoryPath("/s", "/h").string(), "/s/keldora/played.txt");
    EXPECT_EQ(playHistoryPath(nullptr, "/h").string(), "/h/.local/state/keldora/played.txt");
    EXPECT_EQ(playHistoryPath("relative", "/h").string(), "/h/.local/state/keldora/played.txt");
    EXPECT_EQ(playHistoryPath(nullptr, nullptr).string(), "");
}

}  // namespace
