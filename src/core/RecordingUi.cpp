/*
 * Stands in for message boxes. Both message overloads funnel into record, which logs the message,
 * echoes it to stderr in console mode, and takes the answer from the scripted queue or from the
 * mode's default.
 */
#include "core/RecordingUi.h"

#include <cstdio>

#include "core/StringTable.h"

UiAnswer RecordingUi::message(const QString &text, UiIcon icon, UiButtons buttons, const QString &caption)
{
    return record({text, -1, icon, buttons, caption});
}

// The text is looked up here, and the id is kept so that tests can ask shown(id) instead of
// comparing texts.
UiAnswer RecordingUi::message(int textId, UiIcon icon, UiButtons buttons, const QString &caption)
{
    return record({LoadString(textId), textId, icon, buttons, caption});
}

bool RecordingUi::shown(int textId) const
{
    for (const RecordedMessage &m : m_messages)
        if (m.textId == textId)
            return true;
    return false;
}

void RecordingUi::clear()
{
    // The mode is kept, so a cleared object goes on recording or printing as before.
    m_messages.clear();
    m_answers.clear();
    m_beeps = 0;
}

UiAnswer RecordingUi::record(RecordedMessage message)
{
    if (m_mode == Mode::Console) {
        // Message texts carry Windows line breaks; a terminal wants plain ones.
        QString text = message.text;
        text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    }
    const UiButtons buttons = message.buttons;
    m_messages.push_back(std::move(message));
    UiAnswer answer = defaultAnswer(buttons);
    // A queued answer is popped whether or not buttonsOffer accepts it, so scripted answers stay
    // paired one for one with the messages asked.
    if (!m_answers.empty()) {
        if (buttonsOffer(buttons, m_answers.front()))
            answer = m_answers.front();
        m_answers.pop_front();
    }
    return answer;
}

UiAnswer RecordingUi::defaultAnswer(UiButtons buttons) const
{
    if (m_mode == Mode::Console)
        return dismissAnswer(buttons);
    // A Yes/No box is answered Yes, and every other button set is answered Ok.
    return buttons == UiButtons::YesNo || buttons == UiButtons::YesNoCancel ? UiAnswer::Yes : UiAnswer::Ok;
}
