#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Engine.h"
#include "Engine/Core/System.h"

namespace {

using Lines = std::vector<std::string>;
std::shared_ptr<Lines> ended;

// Started first, but late in the frame.
struct Sink : engine::System {
    int Order() const override { return 10; }
    ~Sink() override { ended->push_back("sink"); }
    int written = 0;
};

// Started after the sink, early in the frame, and writes into the sink up to
// its own end, as the window's input source does into the input system.
struct Source : engine::System {
    int Order() const override { return -10; }
    ~Source() override {
        sink->written++;
        ended->push_back("source");
    }
    Sink* sink = nullptr;
};

TEST(SystemTeardown, SystemsEndInTheReverseOrderOfTheirStart) {
    ended = std::make_shared<Lines>();
    {
        engine::EngineOptions options;
        options.loadProjectSettings = false;
        engine::Engine engine(options);
        Sink& sink = engine.GetSystem<Sink>();
        engine.GetSystem<Source>().sink = &sink;
        engine.Step();
    }
    EXPECT_EQ(*ended, (Lines{"source", "sink"}));
}

}  // namespace
