/*
 * Separates an option's name from its value, whether they share a word or the value follows as the
 * next argument.
 */
#include "option_word.h"

OptionWord SplitOptionWord(const std::string& word) {
    const auto equals = word.find('=');
    // Splits at the first equals sign: --filter=a=b gives --filter and a=b.
    if (word.rfind("--", 0) != 0 || equals == std::string::npos) return {word, std::nullopt};
    return {word.substr(0, equals), word.substr(equals + 1)};
}

bool TakeOptionValue(const OptionWord& option, const std::vector<std::string>& args,
                     std::size_t& index, std::string& value, std::string& error) {
    if (option.inlineValue) {
        value = *option.inlineValue;
        return true;
    }
    if (index + 1 >= args.size()) {
        error = option.name + " needs a value";
        return false;
    }
    value = args[++index];
    return true;
}
