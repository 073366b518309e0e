// Readable names for the cases of a parameterised test: the index, then the case's text as an identifier.
#pragma once

#include <cstddef>
#include <string>
#include <utility>

inline constexpr std::pair<char, const char*> OperatorWords[] = {
    {'+', "plus"}, {'-', "minus"}, {'*', "times"}, {'/', "slash"}, {'=', "eq"}, {'<', "lt"}, {'>', "gt"}};

// GoogleTest takes letters, digits and '_' only. Operators become words, so that "1+2" and "1-2" stay apart
// to a reader; the index keeps names unique where texts differ in nothing else ("(1+2" and "1+2)").
inline std::string CaseName(std::size_t index, const std::string& text, std::size_t maxLength = 40) {
    std::string words;
    std::string part;
    const auto endPart = [&] {
        if (part.empty())
            return;
        if (!words.empty())
            words += '_';
        words += part;
        part.clear();
    };
    for (const char c : text) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
            part += c;
            continue;
        }
        endPart();
        for (const auto& [symbol, word] : OperatorWords) {
            if (c == symbol)
                part = word;
        }
        endPart();
    }
    endPart();
    if (words.size() > maxLength)
        words.resize(maxLength);
    while (!words.empty() && words.back() == '_')
        words.pop_back();
    return words.empty() ? std::to_string(index) : std::to_string(index) + '_' + words;
}
