#pragma once
#include <QString>
#include <deque>
#include <vector>

#include "core/Ui.h"

// One message as it was asked for.
struct RecordedMessage {
    QString text;
    int textId = -1; // -1 when the caller gave a text rather than a string-table id
    UiIcon icon = UiIcon::None;
    UiButtons buttons = UiButtons::Ok;
    QString caption;
};

// A Ui without windows. Record mode (tests) keeps every message and beep and answers from a
// queue of scripted answers, Ok or Yes when the queue is empty. Console mode (the command line)
// also prints each message to stderr and answers questions with No or Cancel, so that nothing is
// overwritten or deleted without a person agreeing to it.
class RecordingUi : public Ui
{
public:
    enum class Mode { Record, Console };

    explicit RecordingUi(Mode mode = Mode::Record) : m_mode(mode) {}

    using Ui::message;
    UiAnswer message(const QString &text, UiIcon icon = UiIcon::None, UiButtons buttons = UiButtons::Ok,
                     const QString &caption = {}) override;
    UiAnswer message(int textId, UiIcon icon = UiIcon::None, UiButtons buttons = UiButtons::Ok,
                     const QString &caption = {}) override;
    void beep() override { ++m_beeps; }

    // The next message takes the first queued answer. An answer its buttons cannot give is used
    // up but replaced by the default answer, as a real box could not have produced it.
    void queueAnswer(UiAnswer answer) { m_answers.push_back(answer); }
    int pendingAnswers() const { return static_cast<int>(m_answers.size()); }

    const std::vector<RecordedMessage> &messages() const { return m_messages; }
    bool shown(int textId) const;
    int beeps() const { return m_beeps; }
    void clear();

private:
    UiAnswer record(RecordedMessage message);
    UiAnswer defaultAnswer(UiButtons buttons) const;

    Mode m_mode;
    std::vector<RecordedMessage> m_messages;
    std::deque<UiAnswer> m_answers;
    int m_beeps = 0;
};
