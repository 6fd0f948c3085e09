// What the executable needs to refuse a start on bad content found while starting: the guards note
// the first content error the game lived with, and start-up lines for standard error can wait.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "engine/core/callback_guard.h"
#include "engine/core/content_error.h"
#include "engine/core/log.h"

namespace {

using engine::CallbackGuard;
using engine::ContentError;

// The noted error and the strict flag are static in CallbackGuard and outlive a test, so both ends
// of each test take and drop a leftover error, and strict mode is switched off again.
class ContentFailure : public testing::Test {
protected:
    void SetUp() override { (void)CallbackGuard::TakeContentError(); }
    void TearDown() override {
        CallbackGuard::SetStrict(false);
        (void)CallbackGuard::TakeContentError();
    }

    // A template because throw copies the static type: through a std::exception parameter a
    // ContentError would be sliced and no longer recognised as one.
    template <class Failure>
    static void Fail(const Failure& failure) {
        CallbackGuard::Run("Thing.Start on 'Thing'", [&] { throw failure; });
    }

    engine::LogCapture log;
};

TEST_F(ContentFailure, GuardNotesTheFirstContentErrorUntilTakenAndLogsEach) {
    Fail(std::logic_error("not content"));
    // The guard stops other exceptions as well but does not note them as content errors.
    EXPECT_FALSE(CallbackGuard::TakeContentError());

    // The second error neither replaces the first nor queues behind it: one take returns
    // a.template.json and the next finds nothing, though both are in the log.
    Fail(ContentError("levels/a.template.json", "A/B", "Mover.speed", "expected a number"));
    Fail(ContentError("levels/b.template.json", "", "", "broken JSON"));
    const std::optional<ContentError> first = CallbackGuard::TakeContentError();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->File(), "levels/a.template.json");
    EXPECT_EQ(first->Field(), "Mover.speed");
    EXPECT_FALSE(CallbackGuard::TakeContentError());
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "Exception in Thing.Start on 'Thing': levels/a.template.json"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "levels/b.template.json: broken JSON"));
}

TEST_F(ContentFailure, FallbacksNoteTheirErrorToo) {
    // Fills the same slot directly, for an error that was handled without a throw reaching the
    // guard.
    CallbackGuard::NoteContentError(ContentError("materials/m.asset.json", "", "shader", "no shader"));
    ASSERT_TRUE(CallbackGuard::TakeContentError());
    EXPECT_FALSE(CallbackGuard::TakeContentError());
}

TEST_F(ContentFailure, StrictModeRethrowsWithoutNoting) {
    CallbackGuard::SetStrict(true);
    // The error leaves Run() and reaches the caller, so there is nothing to note for later.
    EXPECT_THROW(Fail(ContentError("a.json", "", "", "bad")), ContentError);
    EXPECT_FALSE(CallbackGuard::TakeContentError());
}

TEST(HeldStderr, WaitsInOrderThenWritesOrDropsWhileTheFileGetsEveryLine) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "sizeshift-held-stderr.log";
    // The whole content of the file is compared at the end, so the test starts without one.
    std::filesystem::remove(file);
    engine::Log::SetFile(file.string());

    testing::internal::CaptureStderr();
    engine::Log::HoldStderr();
    engine::Log::Info("one");
    engine::Log::Warning("two");
    // Reading ends this capture. The next one therefore holds just what the release writes,
    // followed by the line logged after it.
    const std::string whileHeld = testing::internal::GetCapturedStderr();
    testing::internal::CaptureStderr();
    engine::Log::ReleaseStderr(true);
    engine::Log::Info("three");
    const std::string written = testing::internal::GetCapturedStderr();

    testing::internal::CaptureStderr();
    engine::Log::HoldStderr();
    engine::Log::Error("dropped");
    // Passing false discards the waiting lines, and later ones go straight to standard error
    // again.
    engine::Log::ReleaseStderr(false);
    engine::Log::Info("after");
    const std::string afterDrop = testing::internal::GetCapturedStderr();
    engine::Log::SetFile("");

    EXPECT_EQ(whileHeld, "");
    EXPECT_EQ(written, "one\nwarning: two\nthree\n");
    EXPECT_EQ(afterDrop, "after\n");
    std::ifstream in(file);
    std::stringstream logged;
    logged << in.rdbuf();
    // Holding and dropping affect standard error alone, so the dropped line still stands in its
    // place here.
    EXPECT_EQ(logged.str(), "one\nwarning: two\nthree\nerror: dropped\nafter\n");
    std::filesystem::remove(file);
}

}  // namespace
