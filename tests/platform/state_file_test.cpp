// A state file read and set aside on the real file system: whatever is at its name, the read
// never waits and says what it found; and the play history kept through the platform's own
// access, a full disk leaving the old file whole.
#include "platform/state_file.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <sstream>

#include <gmock/gmock.h>

#include "app/play_history_store.h"
#include "platform/launch_log_file.h"
#include "support/files.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Each case puts one kind of thing at the same path, reads it, compares the text and the
// complaint, then clears the path for the next. A missing file and an unreadable one both give no
// text, so only the problem string tells them apart.
TEST(StateFile, IsReadWithoutWaitingWhateverIsAtItsName) {
    const kit::ScratchDir scratch("keldora-state");
    const fs::path root = scratch.path();
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
        std::optional<std::string> text;
        const char* problem;
    };
    // The limit handed to the reader, which the last case expects to see quoted in its complaint.
    const std::size_t most = 1000;
    for (const Case& c : {
             Case{"nothing", [](const fs::path&) {}, std::nullopt, ""},
             Case{"a file", [](const fs::path& p) { kit::writeFile(p.string(), "text\n"); }, "text\n", ""},
             Case{"a link to a file", [&](const fs::path& p) {
                      kit::writeFile((root / "real").string(), "real\n");
                      fs::create_symlink(root / "real", p);
                  }, "real\n", ""},
             Case{"a FIFO nobody writes", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
                  std::nullopt, "it is a FIFO"},
             Case{"a link to a device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, std::nullopt,
                  "it is a symbolic link to a device"},
             Case{"a link to nowhere", [&](const fs::path& p) { fs::create_symlink(root / "gone", p); }, std::nullopt,
                  "leads nowhere"},
             Case{"a folder", [](const fs::path& p) { fs::create_directory(p); }, std::nullopt, "it is a folder"},
             Case{"a huge file", [](const fs::path& p) {
                      kit::writeFile(p.string(), "");
                      // The cast comes before the shift because moving a plain int by 40 bits
                      // would overflow it.
                      fs::resize_file(p, std::uintmax_t(1) << 40);  // sparse: takes no room
                  }, std::nullopt, "larger than 1000 bytes"},
         }) {
        const fs::path path = root / "played.txt";
        c.make(path);
        // Filled beforehand so that a read without trouble has to clear the string, not merely
        // leave it alone.
        std::string problem = "left over";
        EXPECT_EQ(platform::readStateFile(path, most, problem), c.text) << c.what;
        EXPECT_THAT(problem, HasSubstr(c.problem)) << c.what;
        // Every string contains the empty one, so the substring check above proves nothing for the
        // cases without a problem.
        if (!*c.problem) {
            EXPECT_EQ(problem, "") << c.what;
        }
        // Removes a link but not its target, a folder as well as a file, and accepts a path where
        // nothing was made. mkfifo and create_symlink would fail if the name were still taken.
        fs::remove_all(path);
    }
}

TEST(StateFile, IsSetAsideUnderAFreeNameBesideIt) {
    const kit::ScratchDir scratch("keldora-state");
    const fs::path path = fs::path(scratch.path()) / "played.txt";
    fs::path first, second;
    kit::writeFile(path.string(), "one");
    ASSERT_EQ(platform::setStateFileAside(path, first), "");
    // The same name is used again straight away, so the second move must find another free name
    // instead of replacing the first file.
    kit::writeFile(path.string(), "two");
    ASSERT_EQ(platform::setStateFileAside(path, second), "");
    EXPECT_THAT(first.filename().string(), ::testing::StartsWith("played.txt.unreadable-"));
    EXPECT_NE(first, second);
    EXPECT_EQ(kit::slurp(first.string()), "one");
    EXPECT_EQ(kit::slurp(second.string()), "two");
    EXPECT_FALSE(fs::exists(path));
}

// The store as the program sets it up.
PlayHistoryStore storeAt(const fs::path& path, std::ostream& messages) {
    // Failures of later saves are written to `messages` too, so the stream must outlive the store.
    return PlayHistoryStore(path,
                            {[](const fs::path& p, std::string& problem) {
                                 // The store asks with a path and a problem string only; the size
                                 // limit is bound here.
                                 return platform::readStateFile(p, PlayHistory::kMostBytes, problem);
                             },
                             platform::setStateFileAside,
                             [](const fs::path& p, const std::string& text) { return platform::writeLaunchLog(p, text); }},
                            messages);
}

TEST(StateFile, AFifoAtThePlayHistorysNameIsSetAsideAndANewHistoryBegins) {
    const kit::ScratchDir scratch("keldora-state");
    const fs::path path = fs::path(scratch.path()) / "keldora/played.txt";
    fs::create_directories(path.parent_path());
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    std::ostringstream messages;
    PlayHistoryStore store = storeAt(path, messages);
    PlayHistory history = store.load();
    EXPECT_THAT(messages.str(), HasSubstr("(it is a FIFO); it is kept as " + path.string() + ".unreadable-"));
    history.started("/h", "gridlee", "Gridlee", 1797595200);
    store.save(history);
    EXPECT_EQ(kit::slurp(path.string()), history.text());
    // The history has a folder of its own, so counting its entries also catches stray temporary
    // files.
    EXPECT_EQ(std::distance(fs::directory_iterator(path.parent_path()), fs::directory_iterator()), 2)
        << "the new history and the FIFO set aside";
}

// While it lives, no file this process writes may grow past `bytes`: a write past it fails
// (EFBIG) as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &before_);
        // SIGXFSZ would end the process by default. With it ignored before the limit drops, the
        // write returns an error instead.
        ignored_ = ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = before_;
        // Only the soft limit is lowered; the hard one stays, so the destructor can raise the soft
        // one again without privileges.
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // The limit goes back first, so no write can meet it once the signal has its old handling.
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &before_);
        ::signal(SIGXFSZ, ignored_);
    }

private:
    rlimit before_{};
    // The handling SIGXFSZ had before, not the ignoring one.
    sighandler_t ignored_;
};

TEST(StateFile, AWriteThatFailsLeavesTheOldPlayHistoryWholeAndSaysSoOnce) {
    const kit::ScratchDir scratch("keldora-state");
    const fs::path path = fs::path(scratch.path()) / "keldora/played.txt";
    std::ostringstream messages;
    PlayHistoryStore store = storeAt(path, messages);
    PlayHistory history = store.load();
    history.started("/h", "gridlee", "Gridlee", 1797595200);
    // Nothing made the folder beforehand, so this save has to create it.
    store.save(history);
    const std::string old = kit::slurp(path.string());
    ASSERT_EQ(old, history.text());

    // Twenty more games make the text outgrow the ten spare bytes allowed below.
    for (int i = 0; i < 20; ++i) history.started("/h", "game" + std::to_string(i), "A game with a long title", 1797595300 + i);
    {
        // The old text would still fit, but the longer one fails partway, so writing over the file
        // in place would damage it. The block ends before the checks, since the limit holds for
        // the whole process.
        const FileSizeLimit full(old.size() + 10);
        store.save(history);
        // The second failure must add no message: the newline count below expects one line from
        // both saves.
        store.save(history);
    }
    EXPECT_EQ(kit::slurp(path.string()), old);
    const std::string said = messages.str();
    EXPECT_THAT(said, HasSubstr("the play history cannot be saved: cannot write"));
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1);
    EXPECT_EQ(std::distance(fs::directory_iterator(path.parent_path()), fs::directory_iterator()), 1)
        << "no half-written file is left";
    // With the limit gone the same store must save again; an earlier failure does not stop it.
    store.save(history);
    EXPECT_EQ(kit::slurp(path.string()), history.text());
}

}  // namespace
