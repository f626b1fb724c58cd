/*
 * Records a launch that fetches two documents over HTTP, then checks the recording from two sides.
 * One test reads the records directly and looks for the answers and their bytes; the other plays
 * the recording back against a host whose documents have changed and counts the requests that
 * reach it. Both start from record(), which leaves the file in the fixture's folder, where it
 * outlives the program that wrote it. In recording and replay alike the clock is pinned and the
 * tape attached before boot.
 */
#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <thread>

#include "ReplayReader.h"
#include "ReplayWriter.h"
#include "SessionStart.h"
#include "SessionTape.h"
#include "ads/core/XMLLoadHandler.h"
#include "content/look/AssetPaths.h"
#include "content/scenes/Install.h"
#include "platform/core/Screen.h"
#include "platform/core/WallClock.h"
#include "platform/net/WebClient.h"
#include "platform/services/Settings.h"
#include "support/LoopbackServer.h"
#include "support/TestProgram.h"

namespace mk {
namespace {

constexpr float kAnswersDt = 1.0f / 60.0f;
const char* kCommon = "/ads2018/allcomman.xml";
const char* kCategory = "/ads2018/Action.xml";

// Binary mode keeps the bytes as they are on disk, which the byte-for-byte comparison with the
// recorded answer needs. A file that can't be opened gives an empty string.
std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// A launch of the shipped game whose documents come from a loopback host: recorded, then
// replayed on a fresh folder with the host still up, to see whether the replay asks it again.
class OutsideAnswers : public ::testing::Test {
protected:
    void SetUp() override { file_ = temp_.path() / "launch.rec"; }

    void record() {
        test::TestProgram program;
        content::installAll(*program);
        const std::filesystem::path docs = content::AssetPaths::root() / "config";
        // The host serves the game's own config files, so the test can later compare an answer
        // with the file on disk.
        server_.put(kCommon, readFile(docs / "ads2018/allcomman.xml"));
        server_.put(kCategory, readFile(docs / "ads2018/Action.xml"));
        Settings::set("config-host", server_.url());
        Settings::set("network", "auto"); // the machine's answer, as a player's launch has it
        Screen::setSize(1280, 720);
        ReplayWriter writer;
        std::string error;
        ASSERT_TRUE(writer.open(file_, error)) << error;
        ReplayReader::Header start;
        start.program = "marksman-sim";
        start.wallClock = WallClock::now();
        // The program is pinned to the same time that goes into the header, so a replay that pins
        // the header's time boots at the same moment.
        WallClock::pin(start.wallClock);
        writer.header(start, program->prefs(), program->dataDir());
        SessionTape tape(&writer, nullptr);
        tape.attach();
        program->boot();
        // real time for the loopback transfers, then a few seconds of the menu for its digests
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        int frames = 0;
        // Both conditions are needed: nothing may be pending yet in the first frames, and a slow
        // transfer may outlast the 300 frames, which are 5 s of game time. The 20 s limit is real
        // time, so a stuck transfer fails instead of hanging.
        while (frames < 300 || WebClient::current().pending() > 0) {
            ASSERT_LT(std::chrono::steady_clock::now(), end) << "the documents never arrived";
            ASSERT_TRUE(tape.beforeFrame());
            program->frame(kAnswersDt);
            ASSERT_TRUE(tape.afterFrame(*program, kAnswersDt));
            ++frames;
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        ASSERT_TRUE(XMLLoadHandler::Instance && XMLLoadHandler::Instance->IsXmlDataLoaded);
        tape.finish(program->prefs());
    }

    test::TempDir temp_;
    test::LoopbackServer server_;
    std::filesystem::path file_;
};

TEST_F(OutsideAnswers, TheDocumentsAsTheHostSentThemAreInTheRecording) {
    record();
    ReplayReader reader;
    std::string error;
    ASSERT_TRUE(reader.open(file_, error)) << error;
    const std::string common = readFile(content::AssetPaths::root() / "config/ads2018/allcomman.xml");
    int answers = 0, online = 0;
    bool sawCommon = false;
    // The loop ends on End alone, so the reader's error is checked after it.
    for (auto r = reader.next(); r.kind != ReplayReader::Record::Kind::End; r = reader.next()) {
        if (r.kind == ReplayReader::Record::Kind::Online) ++online;
        if (r.kind != ReplayReader::Record::Kind::Answer) continue;
        ++answers;
        EXPECT_EQ(r.answer.responseCode, 200);
        EXPECT_TRUE(r.answer.error.empty()) << r.answer.error;
        // Answers may come in either order and there are several, so one match anywhere is enough.
        sawCommon = sawCommon || std::string(r.answer.bytes.begin(), r.answer.bytes.end()) == common;
    }
    EXPECT_TRUE(reader.error().empty()) << reader.error();
    EXPECT_GE(answers, 2) << "the common and the category document";
    EXPECT_TRUE(sawCommon) << "the common document's bytes, every one";
    EXPECT_GE(online, 1) << "the machine was asked whether the network is there";
}

TEST_F(OutsideAnswers, AReplayGetsTheRecordedAnswersWithoutAskingTheHost) {
    record();
    // Taken before the replay starts: the final check compares totals, and the recording itself
    // has already made at least two requests.
    const int hits = server_.hits(kCommon) + server_.hits(kCategory);
    ASSERT_GE(hits, 2);
    // the host changes its mind: a replay that asked it would read other documents
    server_.put(kCommon, "<GameData></GameData>");
    // A request during the replay would now show twice, in the hit count and as a failed or
    // different document.
    server_.fault(kCategory, test::LoopbackServer::Fault::Status500);
    test::TestProgram program;
    ReplayReader reader;
    std::string error;
    ASSERT_TRUE(reader.open(file_, error)) << error;
    WallClock::pin(reader.header().wallClock);
    SessionStart::restore(reader.header(), program->prefs(), program->dataDir());
    content::installAll(*program);
    Screen::setSize(reader.header().width, reader.header().height);
    // A reader in place of the writer makes this tape play back; the launch below otherwise
    // follows the same steps.
    SessionTape tape(nullptr, &reader);
    tape.attach();
    program->boot();
    while (tape.beforeFrame()) {
        // The frame length comes from the tape, and the same value goes to the frame and to
        // afterFrame.
        const float dt = tape.step(kAnswersDt);
        program->frame(dt);
        ASSERT_TRUE(tape.afterFrame(*program, dt)) << tape.fault();
    }
    EXPECT_TRUE(tape.fault().empty()) << tape.fault();
    EXPECT_GE(tape.digestsChecked(), 4u);
    EXPECT_TRUE(XMLLoadHandler::Instance && XMLLoadHandler::Instance->IsXmlDataLoaded)
        << "the recorded documents were read";
    EXPECT_TRUE(tape.finish(program->prefs())) << tape.fault();
    EXPECT_EQ(server_.hits(kCommon) + server_.hits(kCategory), hits) << "nothing went to the host";
}

} // namespace
} // namespace mk
