/*
 * Sits between the program's loop and a recording, which it writes, checks against, or both.
 * attach() hooks the sources of input and outside answers; each frame then goes through
 * beforeFrame(), afterBots() and afterFrame(), while level() and finish() handle the level lines
 * and the closing save. A replay holds one record ahead in pending_, and a method takes it only
 * when it fits, so the calls must come in the order they had when recording. A mismatch is worded
 * in fault_.
 */
#include "SessionTape.h"

#include <cmath>
#include <cstdio>

#include "ReplayWriter.h"
#include "content/bots/BotHands.h"
#include "game/session/StateDigest.h"
#include "platform/core/Program.h"
#include "platform/core/Screen.h"
#include "platform/input/InputSystem.h"
#include "platform/net/Reachability.h"
#include "platform/net/WebClient.h"
#include "platform/services/AppLifecycle.h"
#include "platform/services/SandboxAdNetwork.h"
#include "platform/storage/PreferenceStore.h"

namespace mk {

using Kind = ReplayReader::Record::Kind;

SessionTape::SessionTape(ReplayWriter* writer, ReplayReader* reader) : writer_(writer), reader_(reader) {
    commands_.reserve(4); // a frame's bot calls, so a replay's frames allocate nothing for them
    // pending_ must already hold the first record when beforeFrame() looks at it.
    if (reader_) advance();
}

SessionTape::~SessionTape() {
    if (!attached_) return;
    content::BotHands::setListener(nullptr);
    Reachability::setRecorder(nullptr);
    Reachability::setRecorded(nullptr);
    SandboxAdNetwork::setFillRecorder(nullptr);
    // The program may be gone before the tape, and its systems with it, so each is looked up and
    // not assumed.
    if (Program* program = Program::currentOrNull()) {
        if (auto* input = program->findSystem<InputSystem>()) input->setObserver(nullptr);
        if (auto* lifecycle = program->findSystem<AppLifecycle>()) lifecycle->setObserver(nullptr);
        if (auto* web = program->findSystem<WebClient>()) web->setRecorder(nullptr);
    }
}

void SessionTape::advance() {
    pending_ = reader_->next();
}

void SessionTape::attach() {
    attached_ = writer_ || reader_;
    if (writer_) {
        // frame_ is read when the event arrives, not now, so each event is stamped with the frame
        // then under way or next to run.
        InputSystem::current().setObserver([this](const InputEvent& e) { writer_->input(frame_, e); });
        content::BotHands::setListener([this](content::BotHands::Command c, int argument) {
            writer_->command(frame_, static_cast<int>(c), argument);
        });
        AppLifecycle::current().setObserver(
            [this](AppLifecycle::Event e) { writer_->lifecycle(frame_, static_cast<int>(e)); });
        width_ = Screen::width();
        height_ = Screen::height();
        WebClient::current().setRecorder([this](const WebClient::Answer& a) { writer_->answer(frame_, a); });
        Reachability::setRecorder([this](bool online) { writer_->online(frame_, online); });
        SandboxAdNetwork::setFillRecorder(
            [this](const SandboxAdNetwork::FillAnswer& a) { writer_->fill(frame_, a); });
    }
    if (reader_) {
        content::BotHands::setMuted(true);
        // the outside answers come from the recording: nothing goes to the network or asks the machine
        WebClient::current().playBack();
        SandboxAdNetwork::playBackFills();
        // Each question takes the next recorded answer; once they run out the last one is
        // repeated. With true and false queued, three questions get true, false, false.
        Reachability::setRecorded([this] {
            if (online_.empty()) return lastOnline_;
            lastOnline_ = online_.front();
            online_.erase(online_.begin());
            return lastOnline_;
        });
    }
}

bool SessionTape::beforeFrame() {
    if (writer_ && (Screen::width() != width_ || Screen::height() != height_)) {
        width_ = Screen::width();
        height_ = Screen::height();
        writer_->screen(frame_, width_, height_);
    }
    if (!reader_) return true;
    // Takes records while they belong ahead of this frame. With "f 5 ..." then "i 5 ...", the run
    // is loaded at frame 0 and the input waits in pending_ until frame_ is 5. A digest, level or
    // save record also stops the loop and is left for the method that checks it.
    for (;;) {
        if (pending_.kind == Kind::Input && pending_.frame == frame_) {
            InputSystem::current().push(pending_.input);
        } else if (pending_.kind == Kind::Command && pending_.frame == frame_) {
            commands_.emplace_back(pending_.command, pending_.argument);
        } else if (pending_.kind == Kind::Screen && pending_.frame == frame_) {
            Screen::setSize(pending_.command, pending_.argument);
        } else if (pending_.kind == Kind::Lifecycle && pending_.frame == frame_) {
            AppLifecycle::current().post(static_cast<AppLifecycle::Event>(pending_.command));
        } else if (pending_.kind == Kind::Answer && pending_.frame == frame_) {
            WebClient::current().answer(std::move(pending_.answer));
        } else if (pending_.kind == Kind::Fill && pending_.frame == frame_) {
            SandboxAdNetwork::answerFill(pending_.fill);
        } else if (pending_.kind == Kind::Online && pending_.frame == frame_) {
            online_.push_back(pending_.online);
        } else if (pending_.kind == Kind::Frames && framesLeft_ == 0) {
            framesLeft_ = pending_.count;
            dt_ = pending_.dt;
        } else {
            break;
        }
        advance();
    }
    // Running out of frames is also how a complete replay ends; only a reader error makes it a
    // fault here.
    if (framesLeft_ == 0) {
        if (!reader_->error().empty()) fault_ = "the recording's " + reader_->error();
        return false;
    }
    --framesLeft_;
    return true;
}

void SessionTape::afterBots() {
    for (const auto& [command, argument] : commands_)
        content::BotHands::perform(static_cast<content::BotHands::Command>(command), argument);
    commands_.clear();
}

bool SessionTape::afterFrame(Program& program, float dt) {
    if (writer_) writer_->frame(dt);
    // The frame counts as run before the digest is taken, so later events get the next number,
    // while ran still names the frame the digest belongs to.
    const std::uint64_t ran = frame_++;
    const int second = static_cast<int>(std::floor(program.clock().unscaledTime()));
    // At most one digest falls per frame, and none in second 0. If a long step takes the clock
    // from 1.9 to 4.1, second_ goes from 1 to 4 and only second 4 gets one.
    if (second <= second_) return true;
    second_ = second;
    if (!writer_ && !reader_) return true; // a run neither recorded nor replayed has no use for it
    const StateDigest now = StateDigest::take(program.world());
    if (writer_) writer_->digest(ran, second, now);
    if (!reader_) return true;
    // The writer ends its run of frames before a digest's line, so in a matching replay the record
    // read ahead is this frame's digest by now.
    if (pending_.kind != Kind::Digest || pending_.frame != ran) {
        fault_ = "the recording has no digest for second " + std::to_string(second) + " (frame " +
                 std::to_string(ran) + ")";
        return false;
    }
    if (!(pending_.digest == now)) {
        fault_ = "the replay differs from the recording at second " + std::to_string(second) + " (frame " +
                 std::to_string(ran) + "): " + now.differences(pending_.digest);
        return false;
    }
    ++checked_;
    advance();
    return true;
}

bool SessionTape::level(const std::string& line) {
    if (writer_) writer_->level(line);
    if (!reader_) return true;
    if (pending_.kind != Kind::Level || pending_.line != line) {
        fault_ = "the replay's line differs from the recording's: " +
                 (pending_.kind == Kind::Level ? pending_.line : std::string("(none)"));
        return false;
    }
    advance();
    return true;
}

bool SessionTape::finish(const PreferenceStore& prefs) {
    const std::string text = StateDigest::ofSave(prefs);
    if (writer_) writer_->save(text);
    // A fault found earlier stays as the reason, and the save is not compared after it.
    if (!reader_ || !fault_.empty()) return fault_.empty();
    if (pending_.kind != Kind::Save || pending_.line != text) {
        fault_ = "the save at the end differs from the recording's: " + text + " against " +
                 (pending_.kind == Kind::Save ? pending_.line : std::string("(none)"));
        return false;
    }
    advance();
    return true;
}

} // namespace mk
