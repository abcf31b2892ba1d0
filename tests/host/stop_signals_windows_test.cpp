// The console's control events on Windows: Ctrl+C is noted and handled at
// once; a closing console is noted too, but its handler (after whose return
// Windows ends the process) waits until the run has finished its outputs.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <future>
#include <thread>

#include "host/platform/stop_signals.h"

namespace kestravon::host {
namespace {

TEST(StopSignalsWindows, CtrlCIsNotedOnceAndASecondOneIsLeftToTheSystem) {
    watch_stop_signals();
    EXPECT_EQ(stop_signal(), 0);
    EXPECT_TRUE(console_control(CTRL_C_EVENT));
    EXPECT_EQ(stop_signal(), SIGINT);
    EXPECT_FALSE(console_control(CTRL_C_EVENT));
    unwatch_stop_signals();
}

TEST(StopSignalsWindows, AClosingConsoleWaitsForTheOutputsToBeFinished) {
    watch_stop_signals();
    std::atomic<bool> returned{false};
    auto handler = std::async(std::launch::async, [&returned] {
        const int result = console_control(CTRL_CLOSE_EVENT);
        returned = true;
        return result;
    });
    const auto noted_by = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (stop_signal() == 0 && std::chrono::steady_clock::now() < noted_by) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(stop_signal(), SIGTERM);
    EXPECT_EQ(stop_signal_name(stop_signal()), "the console closing");
    // The run is still finishing its outputs: the process must live on.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(returned);
    unwatch_stop_signals();
    ASSERT_EQ(handler.wait_for(std::chrono::seconds(2)), std::future_status::ready);
    EXPECT_TRUE(handler.get());
}

}  // namespace
}  // namespace kestravon::host
