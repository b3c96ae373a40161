// Replaying recorded traces: a trace recorded by the real program (walking left, facing a
// machine, opening the panel, starting the emulator stand-in, closing the panel) replays
// without a display, and a trace changed anywhere fails at that tick, naming the field.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/replay.h"

namespace {

using nlohmann::ordered_json;

std::vector<ordered_json> recorded() {
    std::ifstream in(KELDORA_SOURCE_DIR "/tests/replay/walk_and_launch.jsonl");
    std::vector<ordered_json> records;
    for (std::string line; std::getline(in, line);) records.push_back(ordered_json::parse(line));
    return records;
}

replay::Outcome replayed(const std::vector<ordered_json>& records) {
    std::stringstream text;
    for (const ordered_json& r : records) text << r.dump() << '\n';
    return replay::run(text);
}

// The index of the n-th tick record (counted from 1) that satisfies `match`.
std::size_t tickWhere(const std::vector<ordered_json>& records, const std::function<bool(const ordered_json&)>& match,
                      int* tickNumber) {
    int n = 0;
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (records[i]["ev"] != "tick") continue;
        ++n;
        if (match(records[i])) {
            *tickNumber = n;
            return i;
        }
    }
    ADD_FAILURE() << "the recorded trace has no such tick";
    return 0;
}

TEST(Replay, TheRecordedTraceReplaysToTheEnd) {
    const auto records = recorded();
    ASSERT_GT(records.size(), 100u);
    const replay::Outcome o = replayed(records);
    EXPECT_TRUE(o.matches) << o.message;
}

struct Tampering {
    const char* name;
    std::function<bool(const ordered_json&)> at;  // the tick to change
    std::function<void(ordered_json&)> change;
    const char* field;                             // the field the replay must name
};

TEST(Replay, AChangedTickFailsThereNamingTheField) {
    const std::vector<Tampering> cases = {
        {"a walk step", [](const ordered_json& r) { return r["myx"] == 6; },
         [](ordered_json& r) { r["myx"] = 7; }, "myx"},
        {"the status readout", [](const ordered_json& r) { return r["timer"] == "tim1"; },
         [](ordered_json& r) { r["lblxy"] = "0:0:0:0:0,0"; }, "lblxy"},
        {"the panel state", [](const ordered_json& r) { return r["infostate"] == 4; },
         [](ordered_json& r) { r["infostate"] = 5; }, "infostate"},
        {"the panel's size", [](const ordered_json& r) { return r["panel"]["visible"] == true; },
         [](ordered_json& r) { r["panel"]["width"] = 1; }, "panel"},
        {"the game title", [](const ordered_json& r) { return r["lblgamename"] != ""; },
         [](ordered_json& r) { r["lblgamename"] = "Machine trouble"; }, "lblgamename"},
        {"a poll the tick did not make", [](const ordered_json& r) { return r["poll"].is_null(); },
         [](ordered_json& r) { r["poll"] = ordered_json::array({0, 0, 0}); }, "poll"},
        {"a timer interval", [](const ordered_json& r) { return r["timer"] == "tim2"; },
         [](ordered_json& r) { r["tim2"] = 21; }, "tim2"},
    };
    for (const Tampering& c : cases) {
        SCOPED_TRACE(c.name);
        auto records = recorded();
        int tick = 0;
        const std::size_t i = tickWhere(records, c.at, &tick);
        c.change(records[i]);
        const replay::Outcome o = replayed(records);
        EXPECT_FALSE(o.matches);
        EXPECT_EQ(o.where, "tick " + std::to_string(tick)) << o.message;
        EXPECT_EQ(o.line, i + 1);
        EXPECT_EQ(o.field, c.field) << o.message;
    }
}

TEST(Replay, AChangedPollFailsAtItsTick) {
    // The first step left, recorded as standing still: the figure stays where it was.
    auto records = recorded();
    int tick = 0;
    const std::size_t i = tickWhere(records, [](const ordered_json& r) { return r["poll"] == ordered_json::array({-1, 0, 0}); }, &tick);
    records[i]["poll"] = ordered_json::array({0, 0, 0});
    const replay::Outcome o = replayed(records);
    EXPECT_EQ(o.where, "tick " + std::to_string(tick)) << o.message;
    EXPECT_FALSE(o.field.empty());
}

TEST(Replay, ALaunchResultIsAnsweredFromTheRecord) {
    auto records = recorded();
    auto launch = std::find_if(records.begin(), records.end(), [](const ordered_json& r) { return r["ev"] == "launch"; });
    ASSERT_NE(launch, records.end());
    const std::size_t at = std::size_t(launch - records.begin());

    auto withParams = records;
    withParams[at]["params"] = "galaga";
    replay::Outcome o = replayed(withParams);
    EXPECT_EQ(o.field, "launch") << o.message;
    EXPECT_NE(o.message.find("galaga"), std::string::npos) << o.message;

    auto without = records;
    without.erase(without.begin() + std::ptrdiff_t(at));
    o = replayed(without);
    EXPECT_EQ(o.field, "launch") << o.message;
    EXPECT_EQ(o.line, at + 1) << o.message;  // the tick right after where the launch was
}

// However the game ended, and however the program did (a hold of button 2 in full screen
// among them), the replay follows the trace.
TEST(Replay, EveryWayAGameOrTheProgramEndsIsAccepted) {
    for (const char* endedBy : {"game", "hold", "program"})
        for (const char* by : {"close", "dblclick", "signal", "display", "hold"}) {
            SCOPED_TRACE(std::string(endedBy) + ", " + by);
            auto records = recorded();
            for (ordered_json& r : records)
                if (r["ev"] == "launch") r["ended_by"] = endedBy;
            records.back() = ordered_json{{"ev", "end"}, {"by", by}};
            const replay::Outcome o = replayed(records);
            EXPECT_TRUE(o.matches) << o.message;
        }
}

TEST(Replay, TheStartRecordIsComparedButForTheVersion) {
    auto records = recorded();
    records[0]["verstr"] = "9.9.9";
    records[0]["caption"] = "KELDORA   Version 9.9.9";
    EXPECT_TRUE(replayed(records).matches);

    records[0]["joyxlo"] = 1;  // no joystick was found: its thresholds stay 0
    const replay::Outcome o = replayed(records);
    EXPECT_EQ(o.where, "start");
    EXPECT_EQ(o.field, "joyxlo");
}

// The polls are fed to the hall as recorded, whatever device gave them: a joystick whose
// thresholds cross (a range narrower than twice the dead zone, so the stick alone never
// pushes) still walks as the keys beside it did.
TEST(Replay, ThePollsAreFedAsRecordedWhateverTheDevice) {
    auto records = recorded();
    records[0]["joyid"] = 3;
    records[0]["joyxlo"] = 200, records[0]["joyxhi"] = 100;
    records[0]["joyylo"] = 200, records[0]["joyyhi"] = 100;
    const replay::Outcome o = replayed(records);
    EXPECT_TRUE(o.matches) << o.message;
}

// Devices plugged in and pulled out are in the trace for the reader; the polls of the ticks
// already hold what they gave, so the replay passes over them.
TEST(Replay, DeviceRecordsArePassedOver) {
    auto records = recorded();
    const ordered_json added = ordered_json::parse(
        R"({"ev":"device","change":"added","id":1,"name":"Pad","controller":true,"buttons":11,"joyid":1})");
    ordered_json removed = added;
    removed["change"] = "removed";
    removed["joyid"] = 0;
    records.insert(records.begin() + 5, removed);
    records.insert(records.begin() + 3, added);
    const replay::Outcome o = replayed(records);
    EXPECT_TRUE(o.matches) << o.message;
}

TEST(Replay, AnUnusableTraceSaysWhy) {
    struct Case {
        const char* text;
        const char* says;
    };
    const Case cases[] = {
        {"", "does not begin with a start record"},
        {"{\"ev\":\"tick\"}\n", "does not begin with a start record"},
        {"not json\n", "not a trace record"},
        {"{\"ev\":\"start\",\"joyid\":-1,\"joyxlo\":0,\"joyxhi\":0,\"joyylo\":0,\"joyyhi\":0,\"hallmap\":[]}\n",
         "hallmap is not 12 rows"},
        {"{\"ev\":\"start\",\"hallmap\":[]}\n", "no whole number \"joyid\""},
    };
    for (const Case& c : cases) {
        std::stringstream text(c.text);
        const replay::Outcome o = replay::run(text);
        EXPECT_FALSE(o.matches);
        EXPECT_TRUE(o.field.empty());
        EXPECT_NE(o.message.find(c.says), std::string::npos) << o.message;
    }
}

}  // namespace
