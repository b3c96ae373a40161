/*
 * Turns a button map into phrases for the hall's texts, looking key codes up in the table of named
 * keys.
 */
#include "input/button_words.h"

#include <vector>

#include "input/key_names.h"

namespace {

// The name of the key `code` as SDL writes it (the first of the names it has here).
std::string keyName(int code) {
    for (const NamedKey& k : namedKeys())
        if (k.code == code) return k.name;
    return "key " + std::to_string(code);
}

}  // namespace

std::string keyWords(const ButtonMap& map, int button) {
    std::string words;
    for (int code : map.keys[std::size_t(button)]) words += (words.empty() ? "[" : "/[") + keyName(code) + "]";
    return words;
}

bool ownKeysForButtons1And2(const ButtonMap& map) {
    const ButtonMap own;
    // Order and extra keys count too: Z with a second key beside it is no longer the hall's own.
    return map.keys[0] == own.keys[0] && map.keys[1] == own.keys[1];
}

std::string closingWords(const ButtonMap& map) {
    if (ownKeysForButtons1And2(map)) return "";
    std::vector<std::string> ways{"button 1", "button 2"};
    for (int b = 0; b < 2; ++b)
        if (std::string k = keyWords(map, b); !k.empty()) ways.push_back(std::move(k));
    std::string words = "Closes with " + ways[0];
    // Commas between the ways and "or" before the last: with no keys for either button it gives
    // "Closes with button 1 or button 2."
    for (std::size_t i = 1; i < ways.size(); ++i) words += (i + 1 == ways.size() ? " or " : ", ") + ways[i];
    return words + ".";
}
