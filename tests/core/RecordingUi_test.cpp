/*
 * Tests RecordingUi, the Ui that keeps each message and beep instead of showing them, together
 * with the process-wide ui() selection. A message given by string id is looked up in the string
 * table, and its id is kept for shown(); a plain text gets the id -1. Without scripted answers,
 * Record mode agrees and Console mode refuses; queued answers are taken first, one for each
 * message. UiScope installs an interface for a block, and setUi(nullptr) falls back to a console
 * default that prints to stderr.
 */
#include <gtest/gtest.h>

#include "core/RecordingUi.h"
#include "core/StringTable.h"
#include "core/UiScope.h"

namespace
{

// The defaults are no icon and an OK button, and clear resets both the messages and the beep
// count.
TEST(RecordingUi, RecordsTextIdIconAndButtons)
{
    RecordingUi rec;
    rec.message(IDS_CORRUPTED, UiIcon::Warning);
    rec.message(QStringLiteral("Buy a printer!"));
    rec.beep();
    rec.beep();

    ASSERT_EQ(rec.messages().size(), 2u);
    EXPECT_EQ(rec.messages()[0].text, QStringLiteral("The file appears to be corrupted."));
    EXPECT_EQ(rec.messages()[0].textId, IDS_CORRUPTED);
    EXPECT_EQ(rec.messages()[0].icon, UiIcon::Warning);
    EXPECT_EQ(rec.messages()[0].buttons, UiButtons::Ok);
    EXPECT_EQ(rec.messages()[1].textId, -1);
    EXPECT_EQ(rec.messages()[1].icon, UiIcon::None);
    EXPECT_TRUE(rec.shown(IDS_CORRUPTED));
    EXPECT_FALSE(rec.shown(IDS_DIFFERENT_VERSION));
    EXPECT_EQ(rec.beeps(), 2);

    rec.clear();
    EXPECT_TRUE(rec.messages().empty());
    EXPECT_EQ(rec.beeps(), 0);
}

struct AnswerCase {
    RecordingUi::Mode mode;
    UiButtons buttons;
    UiAnswer expected;
};

class RecordingUiDefaults : public testing::TestWithParam<AnswerCase>
{
};

// Record gives the first positive answer of each button set; Console gives Cancel where it can,
// otherwise No, and Ok for a lone OK.
TEST_P(RecordingUiDefaults, AnswerWithoutScript)
{
    RecordingUi rec(GetParam().mode);
    EXPECT_EQ(rec.message(QStringLiteral("q"), UiIcon::Question, GetParam().buttons), GetParam().expected);
}

// Tests agree to everything; the command line refuses every question, so nothing is overwritten.
INSTANTIATE_TEST_SUITE_P(Modes, RecordingUiDefaults,
                         testing::Values(AnswerCase{RecordingUi::Mode::Record, UiButtons::Ok, UiAnswer::Ok},
                                         AnswerCase{RecordingUi::Mode::Record, UiButtons::OkCancel, UiAnswer::Ok},
                                         AnswerCase{RecordingUi::Mode::Record, UiButtons::YesNo, UiAnswer::Yes},
                                         AnswerCase{RecordingUi::Mode::Record, UiButtons::YesNoCancel, UiAnswer::Yes},
                                         AnswerCase{RecordingUi::Mode::Console, UiButtons::Ok, UiAnswer::Ok},
                                         AnswerCase{RecordingUi::Mode::Console, UiButtons::OkCancel, UiAnswer::Cancel},
                                         AnswerCase{RecordingUi::Mode::Console, UiButtons::YesNo, UiAnswer::No},
                                         AnswerCase{RecordingUi::Mode::Console, UiButtons::YesNoCancel,
                                                    UiAnswer::Cancel}));

// Each message takes the next queued answer even when its buttons cannot give it; the OK box uses
// up the queued Yes and answers Ok, and the final Yes is Record's default.
TEST(RecordingUi, ScriptedAnswersAreTakenInOrder)
{
    RecordingUi rec;
    rec.queueAnswer(UiAnswer::No);
    rec.queueAnswer(UiAnswer::Cancel);
    rec.queueAnswer(UiAnswer::Yes); // a plain OK box cannot say Yes
    EXPECT_EQ(rec.message(IDS_SAVE_CHANGES, UiIcon::Question, UiButtons::YesNoCancel), UiAnswer::No);
    EXPECT_EQ(rec.message(IDS_SAVE_CHANGES, UiIcon::Question, UiButtons::YesNoCancel), UiAnswer::Cancel);
    EXPECT_EQ(rec.message(IDS_CORRUPTED), UiAnswer::Ok);
    EXPECT_EQ(rec.pendingAnswers(), 0);
    EXPECT_EQ(rec.message(IDS_SAVE_CHANGES, UiIcon::Question, UiButtons::YesNoCancel), UiAnswer::Yes);
}

// The scope puts back the interface in place before it; setting null still leaves ui() usable.
TEST(Ui, CurrentInterfaceIsScopedAndNeverNull)
{
    Ui *const before = &ui();
    RecordingUi rec;
    {
        UiScope scope(rec);
        EXPECT_EQ(&ui(), &rec);
        ui().message(IDS_LIBRARY_EMPTY, UiIcon::Warning);
        ui().beep();
    }
    EXPECT_EQ(&ui(), before);
    EXPECT_TRUE(rec.shown(IDS_LIBRARY_EMPTY));
    EXPECT_EQ(rec.beeps(), 1);

    Ui *previous = setUi(nullptr);
    EXPECT_NE(&ui(), nullptr);
    setUi(previous);
}

// The string's "\r\n" comes out as a single "\n" on stderr, and the question is refused with
// Cancel.
TEST(Ui, ConsoleDefaultPrintsAndRefuses)
{
    Ui *previous = setUi(nullptr);
    testing::internal::CaptureStderr();
    const UiAnswer answer = ui().message(IDS_SAVE_CHANGES, UiIcon::Question, UiButtons::YesNoCancel);
    const std::string err = testing::internal::GetCapturedStderr();
    setUi(previous);
    EXPECT_EQ(answer, UiAnswer::Cancel);
    EXPECT_EQ(err, "Save changes to\nthe document?\n");
}

} // namespace
