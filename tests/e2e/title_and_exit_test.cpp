// The title passes and the way out: the first start shows the version,
// credits and tune once and no level number or last score; ESC in flight
// returns to the title with the abandoned level and the last score; ESC at the
// level question leads through both closing pages to exit status 0.
#include <gtest/gtest.h>

#include <memory>

#include "e2e/headless_run.h"

namespace kestravon::e2e {
namespace {

// One game on level 1 abandoned by ESC at frame 40 (two fuel units burned by
// then: score 2), then ESC at the level question. ENTER on the first closing
// page is ignored; SPACE turns it, ENTER on the second ends the program.
constexpr std::string_view title_script = R"(
on game_start +4000 shot credits.png
on level_question shot first_question.png
after 0 key 1
frame 40 key esc
on level_question shot second_question.png
after 0 key esc
on closing_page_1 shot page_1.png
after 0 key enter
after 500 key space
on closing_page_2 shot page_2.png
after 200 key enter
)";

class TitleAndExit : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        run = std::make_unique<HeadlessRun>("title_and_exit");
        status = run->run(start_up_script() + std::string(title_script), "--wav sound.wav");
        trace = run->trace();
    }
    static void TearDownTestSuite() { run.reset(); }

    static inline std::unique_ptr<HeadlessRun> run;
    static inline int status = -1;
    static inline Trace trace;
};

TEST_F(TitleAndExit, WalksEveryScreenInOrderAndEndsWithStatusZero) {
    EXPECT_EQ(status, 0) << run->error_output();
    EXPECT_EQ(run->error_output(), "");
    const std::vector<std::string> expected{
        "joystick_question", "calibration_step", "calibration_step", "calibration_step", "redo_question",
        "logo_wait",         "game_start",       "level_question",   "level_entry",      "game_start",
        "level_question",    "closing_page_1",   "closing_page_2"};
    EXPECT_EQ(trace.entries(), expected);
}

TEST_F(TitleAndExit, FirstStartShowsNoLevelNumberNoLastScoreAndTheVersion) {
    const TraceLine* start = trace.find("game_start");
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->level, 0);
    EXPECT_EQ(start->score, 0);

    const Image question = run->shot("first_question.png");
    EXPECT_EQ(text_difference(question, 1, 15, " KESTRAVON", 12), "");
    EXPECT_EQ(text_difference(question, 1, 37, "   ", 0), "") << "no level number before the first game";
    EXPECT_EQ(text_difference(question, 25, 1, std::string(40, ' '), 0), "") << "no last score at the first start";
    EXPECT_EQ(text_difference(question, 19, 8, "What level? (1,3,5,7,9)", 15), "");
    EXPECT_EQ(text_difference(question, 22, 6, "- Version 2.20  (Joystick) -", 7), "");
}

TEST_F(TitleAndExit, CreditsAndTitleTuneComeOnlyWithTheFirstPass) {
    const Image credits = run->shot("credits.png");
    EXPECT_EQ(text_difference(credits, 13, 9, "Quality Assurance Team", 9), "");
    EXPECT_EQ(text_difference(credits, 22, 6, "- Version 2.20  (Joystick) -", 7), "");

    const TraceLine* first = trace.find("game_start");
    ASSERT_NE(first, nullptr);
    const TraceLine* first_question = trace.find("level_question", trace.index_of(first));
    const TraceLine* second = trace.find("game_start", trace.index_of(first) + 1);
    ASSERT_NE(second, nullptr);
    const TraceLine* second_question = trace.find("level_question", trace.index_of(second));
    ASSERT_NE(first_question, nullptr);
    ASSERT_NE(second_question, nullptr);
    // The tune alone lasts several seconds; the second pass goes from the frame
    // animation straight to the briefing.
    const double first_pass = first_question->t - first->t;
    const double second_pass = second_question->t - second->t;
    EXPECT_GT(first_pass - second_pass, 4000.0) << first_pass << " ms against " << second_pass << " ms";
    const Wav wav = run->wav("sound.wav");
    EXPECT_GT(wav.peak(first->t + 3000, first->t + 3500), 1000) << "the tune sounds while the credits show";
}

TEST_F(TitleAndExit, EscInFlightReturnsToTheTitleWithLevelAndLastScore) {
    const TraceLine* entry = trace.find("level_entry");
    ASSERT_NE(entry, nullptr);
    const TraceLine* second = trace.find("game_start", trace.index_of(entry));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->level, 1);
    EXPECT_EQ(second->score, 2) << "fuel units burned at frames 15 and 30";
    const std::vector<TraceLine> frames = trace.frames_of(1);
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(frames.back().frame, 40) << "ESC leaves in the frame that reads it";

    const Image question = run->shot("second_question.png");
    EXPECT_EQ(text_difference(question, 1, 37, "  1", 6), "") << "the header keeps the abandoned level";
    // 17 characters start at round(20 - 8.5) = 12, the half going to the even neighbour.
    EXPECT_EQ(text_difference(question, 25, 12, "Last Score was 20", 6), "");
}

TEST_F(TitleAndExit, ClosingPagesWaitForSpaceThenEnter) {
    const TraceLine* page_1 = trace.find("closing_page_1");
    const TraceLine* page_2 = trace.find("closing_page_2");
    ASSERT_NE(page_1, nullptr);
    ASSERT_NE(page_2, nullptr);
    EXPECT_GE(page_2->t - page_1->t, 500.0) << "ENTER on the first page must not turn it";

    const Image first = run->shot("page_1.png");
    EXPECT_EQ(text_difference(first, 25, 22, "Press ", 11, 1), "");
    EXPECT_EQ(text_difference(first, 25, 28, " SPACE ", 0, 6), "");
    EXPECT_EQ(text_difference(first, 25, 35, " to view the next page. ", 11, 1), "");
    const Image second = run->shot("page_2.png");
    EXPECT_EQ(text_difference(second, 25, 19, "Press ", 11, 1), "");
    EXPECT_EQ(text_difference(second, 25, 25, " ENTER ", 0, 6), "");
    EXPECT_EQ(text_difference(second, 25, 32, " to exit back to the system.", 11, 1), "");
}

// `end:` pictures are taken as the program ends: the only way to the
// refusal's last screen, which the program leaves while still writing it,
// and at a time limit the same as a picture at that moment.
TEST(EndPictures, TheScreenAsTheProgramEnds) {
    HeadlessRun refusal("end_refusal");
    ASSERT_EQ(refusal.run("on joystick_question key n\n", "--shot end:end.png --shown end:end-shown.png"), 0)
        << refusal.error_output();
    EXPECT_EQ(refusal.error_output(), "");
    for (const std::string name : {"end.png", "end-shown.png"}) {
        SCOPED_TRACE(name);
        const Image end = refusal.shot(name);
        ASSERT_EQ(end.width, 640);
        EXPECT_EQ(text_difference(end, 5, 1, "Sorry, this version of `KESTRAVON' is for joystick users only.", 12),
                  "");
    }

    HeadlessRun limit("end_limit");
    ASSERT_EQ(limit.run(start_up_script(), "--max-ms 3000 --shot 3000:at_limit.png --shot end:end.png"), 3);
    EXPECT_EQ(limit.shot("end.png").width, 320);
    EXPECT_TRUE(read_bytes(limit.folder() / "end.png") == read_bytes(limit.folder() / "at_limit.png"));
}

}  // namespace
}  // namespace kestravon::e2e
