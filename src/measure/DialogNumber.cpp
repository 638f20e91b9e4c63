#include "measure/DialogNumber.h"

#include <charconv>
#include <cmath>
#include <string>

namespace
{
// The text from its first non-blank character as Latin-1; anything else cannot be part of a number.
std::string asciiFrom(const QString &text, qsizetype &skipped)
{
    skipped = 0;
    while (skipped < text.size() && text[skipped].isSpace())
        ++skipped;
    std::string out;
    out.reserve(static_cast<size_t>(text.size() - skipped));
    for (qsizetype i = skipped; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        out.push_back(c < 128 ? static_cast<char>(c) : '?');
    }
    return out;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Reads a decimal number at the start of s; from_chars takes no "+" and knows "inf" and "nan",
// which hold no usable length, so both are handled here.
bool readNumber(const std::string &s, double &value, size_t &used)
{
    size_t i = 0;
    const bool negative = !s.empty() && s[0] == '-';
    if (!s.empty() && (s[0] == '-' || s[0] == '+'))
        i = 1;
    const bool digitFollows = (i < s.size() && isDigit(s[i])) || (i + 1 < s.size() && s[i] == '.' && isDigit(s[i + 1]));
    if (!digitFollows)
        return false;
    const auto [stop, error] = std::from_chars(s.data() + i, s.data() + s.size(), value, std::chars_format::general);
    if (error != std::errc() || !std::isfinite(value))
        return false;
    if (negative)
        value = -value;
    used = static_cast<size_t>(stop - s.data());
    return true;
}

bool onlyBlanksAfter(const std::string &s, size_t used)
{
    for (size_t i = used; i < s.size(); ++i)
        if (s[i] != ' ' && s[i] != '\t')
            return false;
    return true;
}
} // namespace

namespace DialogNumber
{
double leading(const QString &text)
{
    qsizetype skipped = 0;
    double value = 0;
    size_t used = 0;
    return readNumber(asciiFrom(text, skipped), value, used) ? value : 0.0;
}

bool parse(const QString &text, double &value)
{
    qsizetype skipped = 0;
    const std::string s = asciiFrom(text, skipped);
    size_t used = 0;
    double v = 0;
    if (!readNumber(s, v, used) || !onlyBlanksAfter(s, used))
        return false;
    value = v;
    return true;
}

bool parseInt(const QString &text, int &value)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    if (ok)
        value = v;
    return ok;
}
} // namespace DialogNumber
