/*
 * Checks that begin-frame hooks run by ascending order(), even when a system is created while the
 * hooks are running. Each system appends its name to the vector behind gOrder, which must be set
 * before the first frame.
 */
#include <gtest/gtest.h>

#include "support/TestProgram.h"

using namespace mk;

namespace {

std::vector<std::string>* gOrder = nullptr;

struct Late : EngineSystem {
    explicit Late(Program&) {}
    int order() const override { return 10; }
    void beginFrame() override { gOrder->push_back("late"); }
};

struct Early : EngineSystem {
    Program& program;
    explicit Early(Program& p) : program(p) {}
    int order() const override { return -10; }
    void beginFrame() override { gOrder->push_back("early"); }
};

// Makes another system from inside a frame hook, as a first button click that plays a sound would.
struct Maker : EngineSystem {
    Program& program;
    explicit Maker(Program& p) : program(p) {}
    void beginFrame() override {
        gOrder->push_back("maker");
        // Runs in both frames, yet "early" appears once in each, so asking again returns the
        // existing system.
        program.system<Early>();
    }
};

TEST(Systems, ASystemMadeInsideAHookJoinsInOrderFromTheNextFrame) {
    std::vector<std::string> order;
    gOrder = &order;
    test::TestProgram program;
    program->system<Late>();
    program->system<Maker>();
    program->frame(0.01f);
    // Early has the lowest order but comes last here, since it was made when the frame was already
    // under way.
    EXPECT_EQ(order, (std::vector<std::string>{"maker", "late", "early"}));
    order.clear();
    program->frame(0.01f);
    EXPECT_EQ(order, (std::vector<std::string>{"early", "maker", "late"}));
    gOrder = nullptr;
}

} // namespace
